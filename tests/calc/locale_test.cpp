#include "calc/number_text.h"
#include "calc/pipe.h"

#include <clocale>
#include <gtest/gtest.h>
#include <locale>
#include <string>
#include <vector>

namespace {

// Everything the core turns into text or numbers, gathered in one list so two
// runs under different regional settings can be compared whole.
std::vector<std::string> sampleOutputs() {
    std::vector<std::string> out;
    for (const char* text : {"2,7", "1,5E+16", ",5", "2.5", "0,000123456"}) {
        const auto value = calc::NumberFromText(text);
        out.push_back(value ? calc::TextFromNumber(*value) : "fails");
    }
    for (const double value : {2.0 / 3.0, 1234567890123456.0, 0.0000123456, -1.5})
        out.push_back(calc::TextFromNumber(value));
    out.push_back(calc::TextFromNumber(*calc::RoundToDecimals(2.675, "2")));
    const auto results =
        calc::ComputePipe({calc::ShapeKind::Square, 2.7, "40", "", "2", "3", "6000", "10", "3"});
    out.push_back(*results.lateralArea);
    out.push_back(results.mass);
    return out;
}

class CommaDecimalLocale : public testing::Test {
protected:
    void TearDown() override {
        std::setlocale(LC_ALL, "C");
        std::locale::global(std::locale::classic());
    }
};

TEST_F(CommaDecimalLocale, ChangesNoTextAndNoValue) {
    const std::vector<std::string> underC = sampleOutputs();
    ASSERT_EQ(underC[0], "2,7");

    // The C library and the C++ streams both switch to a decimal comma and
    // digit grouping here; the core must notice neither.
    ASSERT_NE(std::setlocale(LC_ALL, "ru_RU.UTF-8"), nullptr)
        << "the ru_RU.UTF-8 locale is not installed";
    std::locale::global(std::locale("ru_RU.UTF-8"));
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");

    EXPECT_EQ(sampleOutputs(), underC);
}

} // namespace
