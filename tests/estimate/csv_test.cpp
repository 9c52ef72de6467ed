#include "estimate/formats/csv.h"
#include "tests/support/utf16_bytes.h"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;
using estimate::csv::Reader;
using estimate::csv::Record;

// Every record of the bytes, or the error's line and text.
struct Reading {
    std::vector<Record> records;
    std::vector<std::size_t> lines; // where each record begins
    std::size_t errorLine = 0;
    std::string error;
};

void KeepError(const Reader& reader, Reading& reading) {
    if (reader.error()) {
        reading.errorLine = reader.error()->line;
        reading.error = reader.error()->message;
    }
}

Reading ReadAll(Reader reader) {
    Reading reading;
    Record record;
    while (reader.next(record)) {
        reading.records.push_back(record);
        reading.lines.push_back(reader.line());
    }
    KeepError(reader, reading);
    return reading;
}

// Records read as views; where the reader gives a record's raw bytes, its
// fields are views into them, in order, parted by single separators.
Reading ReadViews(Reader reader) {
    Reading reading;
    estimate::csv::RecordView view;
    while (reader.next(view)) {
        if (view.raw) {
            const char* at = view.raw->data();
            for (const std::string_view field : view.fields) {
                EXPECT_EQ(field.data(), at);
                at = field.data() + field.size() + 1;
            }
            EXPECT_EQ(at, view.raw->data() + view.raw->size() + 1);
        }
        reading.records.emplace_back(view.fields.begin(), view.fields.end());
        reading.lines.push_back(reader.line());
    }
    KeepError(reader, reading);
    return reading;
}

// What skip() makes of the bytes: as many records, and the same error.
Reading SkipAll(Reader reader) {
    Reading reading;
    while (reader.skip())
        reading.records.emplace_back();
    KeepError(reader, reading);
    return reading;
}

// What a check of the whole input finds: no records counted, the same error.
Reading CheckAll(Reader reader) {
    Reading reading;
    const bool read = reader.skipToEnd();
    EXPECT_EQ(read, !reader.error());
    KeepError(reader, reading);
    return reading;
}

// The same bytes handed over one at a time, so that every state of the
// reader meets the end of a piece.
Reader ByteByByte(const std::string& bytes) {
    return Reader([&bytes, at = std::size_t{0}]() mutable {
        return at < bytes.size() ? std::string_view(bytes).substr(at++, 1) : std::string_view();
    });
}

std::string Written(const std::vector<Record>& records) {
    std::string out;
    for (const Record& record : records)
        estimate::csv::AppendRecord(out, record);
    return out;
}

struct FieldCase {
    const char* name;
    Record record;
    std::string written; // without the line end

    friend void PrintTo(const FieldCase& row, std::ostream* os) { *os << row.name; }
};

class CsvFieldTest : public testing::TestWithParam<FieldCase> {};

TEST_P(CsvFieldTest, IsWrittenAsSpreadsheetsWriteItAndReadBack) {
    const FieldCase& row = GetParam();
    const std::string bytes = Written({row.record});
    EXPECT_EQ(bytes, row.written + "\r\n");
    for (Reader reader : {estimate::csv::ReaderOf(bytes), ByteByByte(bytes)}) {
        const Reading reading = ReadAll(std::move(reader));
        EXPECT_EQ(reading.error, "");
        ASSERT_EQ(reading.records.size(), 1u);
        EXPECT_EQ(reading.records[0], row.record);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fields, CsvFieldTest,
    testing::Values(
        FieldCase{"Plain", {"20", "2,5", "1560 (АМг6)"}, "20;2,5;1560 (АМг6)"},
        FieldCase{"Separator", {"a;b", "c"}, "\"a;b\";c"},
        FieldCase{"Quotes", {"Труба \"Ø20\"", "x"}, "\"Труба \"\"Ø20\"\"\";x"},
        FieldCase{"LineBreaks", {"две\r\nстроки", "одна\nещё"}, "\"две\r\nстроки\";\"одна\nещё\""},
        FieldCase{"EmptyFields", {"", "", ""}, ";;"}, FieldCase{"OnlyAQuote", {"\""}, "\"\"\"\""},
        FieldCase{"BlanksKept", {" 20 ", " \t"}, " 20 ; \t"}),
    [](const auto& info) { return std::string(info.param.name); });

// A text that a spreadsheet would take for a formula goes out with a quote in
// front (OWASP's advice against CSV injection), inside the field's quotes
// where it has them, and from the raw bytes of a record read as from its
// fields; numbers, signed ones too, stay as they are.
class CsvFormulaTest : public testing::TestWithParam<FieldCase> {};

TEST_P(CsvFormulaTest, IsWrittenAsText) {
    const FieldCase& row = GetParam();
    EXPECT_EQ(Written({row.record}), row.written + "\r\n");
    // The same record read from a file as it stands, copied through raw.
    std::string input;
    for (const std::string& field : row.record)
        input += (input.empty() ? "" : ";") + field;
    input += "\r\n";
    Reader reader = estimate::csv::ReaderOf(input);
    estimate::csv::RecordView read;
    ASSERT_TRUE(reader.next(read));
    if (Record(read.fields.begin(), read.fields.end()) == row.record && read.raw) {
        std::string raw;
        estimate::csv::AppendRecord(raw, *read.raw, {});
        EXPECT_EQ(raw, row.written + "\r\n");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fields, CsvFormulaTest,
    testing::Values(FieldCase{"Equals", {"=1+2", "x"}, "'=1+2;x"},
                    FieldCase{"Plus", {"+7 495", "x"}, "'+7 495;x"},
                    FieldCase{"Minus", {"-1+1"}, "'-1+1"},
                    FieldCase{"At", {"@SUM(A1)"}, "'@SUM(A1)"}, FieldCase{"Tab", {"\t=1"}, "'\t=1"},
                    FieldCase{"CarriageReturn", {"\r=1"}, "\"'\r=1\""},
                    FieldCase{"QuotedFormula",
                              {"=HYPERLINK(\"http://x\";\"y\")"},
                              "\"'=HYPERLINK(\"\"http://x\"\";\"\"y\"\")\""},
                    FieldCase{"LaterFieldOnly", {"20", "=A1"}, "20;'=A1"},
                    FieldCase{
                        "NegativeNumbers", {"-5", "-1,5", "+2", "-1,5E3"}, "-5;-1,5;+2;-1,5E3"},
                    FieldCase{"FormulaCharactersInside", {"a=b", "1-2"}, "a=b;1-2"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CsvWriter, CommaNeedsNoQuotes) {
    // Numbers keep their decimal comma unquoted: only ';' separates fields.
    EXPECT_EQ(Written({{"2,5", "62831,85"}}), "2,5;62831,85\r\n");
}

struct InputCase {
    const char* name;
    std::string bytes;
    std::vector<Record> records;

    friend void PrintTo(const InputCase& row, std::ostream* os) { *os << row.name; }
};

class CsvInputTest : public testing::TestWithParam<InputCase> {};

TEST_P(CsvInputTest, ReadsTheRecords) {
    for (Reader reader :
         {estimate::csv::ReaderOf(GetParam().bytes), ByteByByte(GetParam().bytes)}) {
        const Reading reading = ReadAll(std::move(reader));
        EXPECT_EQ(reading.error, "");
        EXPECT_EQ(reading.records, GetParam().records);
    }
    for (Reader reader :
         {estimate::csv::ReaderOf(GetParam().bytes), ByteByByte(GetParam().bytes)}) {
        const Reading skipped = SkipAll(std::move(reader));
        EXPECT_EQ(skipped.error, "");
        EXPECT_EQ(skipped.records.size(), GetParam().records.size());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, CsvInputTest,
    testing::Values(
        InputCase{"ByteOrderMarkAndCrLf",
                  "\xEF\xBB\xBFФорма;Размер\r\nкруглая;20\r\n",
                  {{"Форма", "Размер"}, {"круглая", "20"}}},
        InputCase{
            "NoMarkAndLf", "Форма;Размер\nкруглая;20\n", {{"Форма", "Размер"}, {"круглая", "20"}}},
        InputCase{"NoFinalLineEnd", "a;b\r\nc;d", {{"a", "b"}, {"c", "d"}}},
        InputCase{"BlankLinesAreNoRecords", "a\r\n\r\n\nb\r\n\r\n", {{"a"}, {"b"}}},
        InputCase{"TrailingSeparator", "a;\r\n", {{"a", ""}}},
        InputCase{"QuotedEmptyFieldIsARecord", "\"\"\r\n", {{""}}},
        InputCase{"LoneCarriageReturnEndsALine", "a\rb\r", {{"a"}, {"b"}}},
        InputCase{"QuoteInsideAnUnquotedField", "12\"3;x\r\n", {{"12\"3", "x"}}},
        InputCase{"TextAfterAClosingQuote", "\"ab\"c;d\r\n", {{"abc", "d"}}},
        InputCase{"QuotesAfterTextAfterAClosingQuote", "\"a\"b\"\"c;d\r\n", {{"ab\"\"c", "d"}}},
        InputCase{"Windows1251",
                  "\xd4\xee\xf0\xec\xe0;\xd1\xef\xeb\xe0\xe2\r\n\xea\xf0\xf3\xe3\xeb\xe0\xff;"
                  "\xc0\xcc\xe3\x36\r\n",
                  {{"Форма", "Сплав"}, {"круглая", "АМг6"}}},
        InputCase{"Windows1251AfterAsciiLines",
                  "a;b\r\n1;\xc0\xcc\xe3\x36\r\n",
                  {{"a", "b"}, {"1", "АМг6"}}},
        InputCase{"Utf16LittleEndian",
                  Utf16Bytes(u"Форма;Имя\r\nкруглая;\"а;б\"\r\n", std::endian::little),
                  {{"Форма", "Имя"}, {"круглая", "а;б"}}},
        InputCase{"Utf16BigEndian",
                  Utf16Bytes(u"Форма;Размер\nкруглая;20", std::endian::big),
                  {{"Форма", "Размер"}, {"круглая", "20"}}},
        InputCase{
            "Utf16SurrogatePair", Utf16Bytes(u"Труба 🔧\r\n", std::endian::little), {{"Труба 🔧"}}},
        // What is no UTF-16 is read as the replacement character, which shows
        // that something stood there.
        InputCase{"Utf16LoneSurrogateAndOddByte",
                  Utf16Bytes(u"a\xD800;b\r\nc", std::endian::little) + "\x41",
                  {{"a\uFFFD", "b"}, {"c\uFFFD"}}},
        InputCase{"Empty", "", {}}, InputCase{"OnlyTheMark", "\xEF\xBB\xBF", {}}),
    [](const auto& info) { return std::string(info.param.name); });

std::string Repeated(std::string_view text, std::size_t times) {
    std::string repeated;
    for (std::size_t i = 0; i < times; ++i)
        repeated += text;
    return repeated;
}

struct MalformedCase {
    const char* name;
    std::string bytes;
    std::size_t records; // read before the error
    std::size_t line;
    std::string error;

    friend void PrintTo(const MalformedCase& row, std::ostream* os) { *os << row.name; }
};

class CsvMalformedTest : public testing::TestWithParam<MalformedCase> {};

TEST_P(CsvMalformedTest, IsRefusedWithItsLine) {
    for (const auto read : {ReadAll, SkipAll, CheckAll}) {
        for (Reader reader :
             {estimate::csv::ReaderOf(GetParam().bytes), ByteByByte(GetParam().bytes)}) {
            const Reading reading = read(std::move(reader));
            if (read != CheckAll) {
                EXPECT_EQ(reading.records.size(), GetParam().records);
            }
            EXPECT_EQ(reading.errorLine, GetParam().line);
            EXPECT_EQ(reading.error, GetParam().error);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, CsvMalformedTest,
    testing::Values(MalformedCase{"UnterminatedQuote", "a;b\r\nc;\"d\r\ne\r\nf", 1, 2,
                                  "Кавычка не закрыта до конца файла"},
                    MalformedCase{"NulByte", "a;b\r\nc\r\nd\0e\r\n"s, 2, 3,
                                  "Файл не является CSV: двоичные данные"},
                    MalformedCase{"ControlCharacterInQuotes", "\"a\x01\"\r\n", 0, 1,
                                  "Файл не является CSV: двоичные данные"},
                    MalformedCase{"PngPicture", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR"s, 1, 2,
                                  "Файл не является CSV: двоичные данные"},
                    MalformedCase{"ControlCharacterAfterManyLines",
                                  Repeated("ab;cd\r\n", 699) + "a\x02\r\n", 699, 700,
                                  "Файл не является CSV: двоичные данные"}),
    [](const auto& info) { return std::string(info.param.name); });

// Whatever the bytes say, the whole text and the text handed over a byte at a
// time read alike, as views too, skip() finds as many records and the
// same error as next(), and skipToEnd() the same error; raw bytes are given
// only where they are what writing gives.
void ExpectReadsAlike(const std::string& bytes) {
    SCOPED_TRACE(testing::PrintToString(bytes));
    const Reading whole = ReadAll(estimate::csv::ReaderOf(bytes));
    for (const Reading& other :
         {ReadAll(ByteByByte(bytes)), SkipAll(estimate::csv::ReaderOf(bytes)),
          SkipAll(ByteByByte(bytes))}) {
        EXPECT_EQ(other.records.size(), whole.records.size());
        EXPECT_EQ(other.errorLine, whole.errorLine);
        EXPECT_EQ(other.error, whole.error);
    }
    for (const Reading& checked :
         {CheckAll(estimate::csv::ReaderOf(bytes)), CheckAll(ByteByByte(bytes))}) {
        EXPECT_EQ(checked.errorLine, whole.errorLine);
        EXPECT_EQ(checked.error, whole.error);
    }
    EXPECT_EQ(ReadAll(ByteByByte(bytes)).records, whole.records);
    for (const Reading& views :
         {ReadViews(estimate::csv::ReaderOf(bytes)), ReadViews(ByteByByte(bytes))}) {
        EXPECT_EQ(views.records, whole.records);
        EXPECT_EQ(views.lines, whole.lines);
        EXPECT_EQ(views.errorLine, whole.errorLine);
        EXPECT_EQ(views.error, whole.error);
    }

    Reader reader = estimate::csv::ReaderOf(bytes);
    estimate::csv::RecordView view;
    while (reader.next(view)) {
        if (!view.raw)
            continue;
        std::string raw;
        estimate::csv::AppendRecord(raw, *view.raw, {});
        EXPECT_EQ(raw, Written({Record(view.fields.begin(), view.fields.end())}));
    }
}

std::string RandomBytes(std::mt19937& random, std::string_view alphabet, std::size_t longest) {
    std::string bytes;
    for (std::size_t length = random() % longest; bytes.size() < length;)
        bytes += alphabet[random() % alphabet.size()];
    return bytes;
}

// Short texts of the bytes that matter to the reader.
TEST(CsvReader, ReadsAnyBytesAlikeInAnyPiecesAndWhenSkipping) {
    std::mt19937 random(13);
    for (int round = 0; round < 5000; ++round)
        ExpectReadsAlike(RandomBytes(random, "aa;;\"\"\r\n\n\t \xd0\xb0\x01", 20));
}

// Longer texts, mostly plain records, which a whole text holds in one piece
// and a byte-at-a-time text never: the quick path for whole records against
// the byte-by-byte one.
TEST(CsvReader, ReadsLongPlainRecordsAlikeInAnyPieces) {
    std::mt19937 random(17);
    const std::string alphabet = std::string(40, 'a') + std::string(8, ';') + "\r\n\r\n\n" +
                                 "\xd0\xb0\xd0\xb0\xd1\x8f" + "\"\t\x01\xd0" + "0123456789,";
    for (int round = 0; round < 3000; ++round)
        ExpectReadsAlike(RandomBytes(random, alphabet, 200));
}

TEST(CsvReader, CountsLinesInsideQuotedFields) {
    Reader reader = estimate::csv::ReaderOf("\"a\nb\";c\r\nd\r\n\r\ne\r\n");
    Record record;
    std::vector<std::size_t> lines;
    while (reader.next(record))
        lines.push_back(reader.line());
    EXPECT_EQ(lines, (std::vector<std::size_t>{1, 3, 5}));
}

} // namespace
