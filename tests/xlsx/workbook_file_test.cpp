#include "estimate/formats/workbook.h"
#include "xlsx/workbook_file.h"

#include <clocale>
#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace {

// Numbers with fractions, a formula with its value, and texts.
estimate::Workbook SmallWorkbook() {
    estimate::Workbook workbook;
    workbook.created = 1767225600; // 2026-01-01 00:00 UTC
    estimate::WorkbookSheet sheet;
    sheet.name = "Смета";
    sheet.rows.push_back({estimate::TextCell("Смета", estimate::CellLook::Title)});
    sheet.rows.push_back({estimate::TextCell("Масса, кг", estimate::CellLook::ColumnTitle)});
    sheet.rows.push_back({estimate::NumberCell("0,645")});
    sheet.rows.push_back({estimate::NumberCell("20\u202F898,60")});
    sheet.rows.push_back(
        {estimate::FormulaCell("SUM(A3:A4)", "20\u202F899,245", estimate::CellLook::Total)});
    sheet.titleRow = 1;
    estimate::FitColumns(sheet);
    workbook.sheets.push_back(sheet);
    return workbook;
}

std::string Written(const char* locale) {
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    EXPECT_NE(std::setlocale(LC_ALL, locale), nullptr) << locale;
    const xlsx::WorkbookFile file = xlsx::WorkbookFileOf(SmallWorkbook());
    std::setlocale(LC_ALL, previous.c_str());
    EXPECT_TRUE(file.ok()) << file.error;
    return file.bytes;
}

// The library writes numbers through the C library's locale: under a Russian
// one, unguarded, "0,645" goes into the file and a spreadsheet reads 0. The
// same workbook makes the same bytes whatever the locale and whenever.
TEST(WorkbookFileTest, IsTheSameInEveryLocaleAndAtEveryTime) {
    const std::string inC = Written("C");
    ASSERT_TRUE(inC.starts_with("PK\x03\x04"));
    EXPECT_TRUE(Written("ru_RU.UTF-8") == inC);
    EXPECT_TRUE(Written("de_DE.UTF-8") == inC);
    // The zip's own times come from the workbook's, not the clock.
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    EXPECT_TRUE(Written("C") == inC);
    // The process's locale is left as it was.
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
}

TEST(WorkbookFileTest, RefusesWhatNoSpreadsheetHoldsWithAReason) {
    estimate::Workbook workbook = SmallWorkbook();
    workbook.sheets.push_back(workbook.sheets[0]); // two sheets of one name
    const xlsx::WorkbookFile file = xlsx::WorkbookFileOf(workbook);
    EXPECT_FALSE(file.ok());
    EXPECT_TRUE(file.bytes.empty());
    EXPECT_TRUE(file.error.starts_with("не удалось составить файл XLSX: ")) << file.error;
}

} // namespace
