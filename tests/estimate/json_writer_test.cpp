// The writer puts every separator itself: after the first member or item of
// each object and array, never after a key, never at the top; a line break
// stands in a separator's space, or before a closing bracket.

#include "estimate/formats/json_writer.h"

#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

using estimate::JsonWriter;

// name labels the case in test output and in the test's name; write drives the writer, and written
// is what it must append.
struct WriterCase {
    const char* name;
    JsonWriter::Spacing spacing;
    std::function<void(JsonWriter&)> write;
    std::string written;

    friend void PrintTo(const WriterCase& row, std::ostream* os) { *os << row.name; }
};

class JsonWriterTest : public testing::TestWithParam<WriterCase> {};

TEST_P(JsonWriterTest, WritesTheSeparators) {
    // The output text starts with a marker, so the check also shows that the writer appends and
    // leaves earlier bytes in place.
    std::string out = "<";
    JsonWriter json(out, GetParam().spacing);
    GetParam().write(json);
    EXPECT_EQ(out, "<" + GetParam().written);
}

constexpr auto Compact = JsonWriter::Spacing::Compact;
constexpr auto Spaced = JsonWriter::Spacing::Spaced;

void Nested(JsonWriter& json) {
    json.beginObject().key("a").count(1).key("b").beginArray();
    // number takes text with a decimal comma and writes it with a dot; an empty text is written as
    // null.
    json.string("x").number("2,5").number("").boolean(false).null();
    json.beginObject().endObject().beginArray().endArray();
    json.endArray().key("c").boolean(true).endObject();
}

INSTANTIATE_TEST_SUITE_P(
    Documents, JsonWriterTest,
    testing::Values(
        WriterCase{"CompactNested", Compact, Nested,
                   R"({"a":1,"b":["x",2.5,null,false,null,{},[]],"c":true})"},
        WriterCase{"SpacedNested", Spaced, Nested,
                   R"({"a": 1, "b": ["x", 2.5, null, false, null, {}, []], "c": true})"},
        WriterCase{"TopLevelValuesHaveNoSeparator", Spaced,
                   [](JsonWriter& json) { json.string("a").count(2); }, R"("a"2)"},
        WriterCase{
            "KeysAndTextsEscaped", Compact,
            [](JsonWriter& json) { json.beginObject().key("\"k\"").string("a\\b\n").endObject(); },
            R"({"\"k\"":"a\\b\u000a"})"},
        WriterCase{"ItemsOnLinesOfTheirOwn", Spaced,
                   [](JsonWriter& json) {
                       // A lineBreak after the first member turns the separator's space into a
                       // line break: the comma stays and the space goes.
                       json.beginObject().key("a").count(1).lineBreak().key("b").beginArray();
                       for (int i = 0; i < 2; ++i)
                           json.lineBreak("  ").beginObject().key("c").null().endObject();
                       // A line break before a closing bracket writes no comma. The next member
                       // goes back to the spaced separator.
                       json.lineBreak().endArray().key("d").count(2).endObject();
                   },
                   "{\"a\": 1,\n\"b\": [\n  {\"c\": null},\n  {\"c\": null}\n], \"d\": 2}"},
        WriterCase{"EmptyArrayOnLines", Spaced,
                   [](JsonWriter& json) { json.beginArray().lineBreak().endArray(); }, "[\n]"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
