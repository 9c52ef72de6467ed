/*
 * Pins the settings file format byte by byte. Save cases compare every byte a save leaves in a
 * given starting file, and load cases compare the values read from patched, cut or foreign bytes.
 * Most cases start from TypicalRun() and TypicalRunFile() and change a few records through
 * Patched, whose positions count from 1. Texts longer than their record are cut in place and kept
 * whole in an extension block after the last text, which a load uses only while its CRC-32 still
 * matches the fixed records. FaultDevice wrappers count write calls, fail writes after a budget
 * and refuse large reads.
 */
#include "settings/crc32.h"
#include "settings/settings_codec.h"
#include "settings/settings_layout.h"
#include "settings_test_support.h"
#include "tests/support/fault_device.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <array>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

using settings::InputText;
using settings::SettingsValues;
using namespace settings_test;

// Turns each case's name field into its gtest row name, so names must be unique and hold only
// letters, digits and underscores.
template <typename Case> std::string RowName(const testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

// Takes the values by copy and changes only the copy, so cases can build on one shared base such
// as TypicalRun() without changing it.
SettingsValues With(SettingsValues values, const std::function<void(SettingsValues&)>& change) {
    change(values);
    return values;
}

// A typical run with the list hidden and a length too long for its record.
SettingsValues BlockRun() {
    // Seven characters are one more than the six a text record holds, so a save needs the block,
    // and the list flag in record 201 differs from the typical run as well.
    return With(TypicalRun(), [](auto& v) {
        v.text(InputText::Length) = "6000000";
        v.alloyListHidden = 1;
    });
}

// What a save of BlockRun() writes into an empty file, the extension block
// written out byte by byte: the marker, the CRC-32 of bytes 1-256 followed by
// the counted texts, and the six texts, each after its 4-byte count.
QByteArray BlockFile() {
    // Record 151 holds the length cut to its first six characters, record 201 the hidden list, and
    // the block starts at 257, right after the count text at 251.
    return Patched(TypicalRunFile(), {{151, "08000600363030303030"},
                                      {201, "02000100"},
                                      {257, "56454d4c4f45585429c8fc55"
                                            "020000003430"
                                            "020000003230"
                                            "0100000032"
                                            "03000000312c35"
                                            "0700000036303030303030"
                                            "020000003130"}});
}

// ---------------------------------------------------------------------------
// The bytes that a save leaves in the file.

struct SaveCase {
    // Lets gtest print a failing case by its name instead of dumping its bytes.
    friend void PrintTo(const SaveCase& row, std::ostream* out) { *out << row.name; }
    std::string name;
    // The file's bytes before the save; empty stands for a file that does not exist yet.
    QByteArray before;
    SettingsValues values;
    QByteArray after; // every byte of the file after the save
};

class SaveBytesTest : public testing::TestWithParam<SaveCase> {};

// Comparing hex with a space between bytes makes a failure show which byte differs.
TEST_P(SaveBytesTest, WritesExactlyTheseBytes) {
    EXPECT_EQ(WriteBytes(GetParam().before, GetParam().values).toHex(' '),
              GetParam().after.toHex(' '));
}

std::vector<SaveCase> SaveCases() {
    // Three hundred bytes, longer than the typical file, so every byte a save does not write stays
    // visibly 0xAA.
    const QByteArray filledWithAa(300, '\xAA');
    // A file whose decimals record at 161 differs from the typical run, used to show that a save
    // without a decimals value leaves those bytes alone.
    const QByteArray typicalWithThreeDecimals =
        Patched(TypicalRunFile(), {{161, "0000000000000840"}});
    return {
        {"TypicalRunIntoAnEmptyFile", {}, TypicalRun(), TypicalRunFile()},
        // Records 201 and 251 extend the file over the gaps and the decimals.
        {"FirstStartStateIntoAnEmptyFile", {}, SettingsValues{}, FirstSaveFile()},
        {"HiddenList",
         {},
         With(TypicalRun(), [](auto& v) { v.alloyListHidden = 1; }),
         Patched(TypicalRunFile(), {{201, "02000100"}})},
        {"DecimalsTwoAndAHalf",
         {},
         With(TypicalRun(), [](auto& v) { v.decimals = 2.5; }),
         Patched(TypicalRunFile(), {{161, "0000000000000440"}})},
        {"DecimalsSeven",
         {},
         With(TypicalRun(), [](auto& v) { v.decimals = 7.0; }),
         Patched(TypicalRunFile(), {{161, "0000000000001c40"}})},
        {"SixByteTextFillsItsRoom",
         {},
         With(TypicalRun(), [](auto& v) { v.text(InputText::MainDimension) = "123,56"; }),
         Patched(TypicalRunFile(), {{111, "080006003132332c3536"}})},
        {"CyrillicTextInTheCodePage",
         {},
         With(TypicalRun(), [](auto& v) { v.text(InputText::Count) = QString::fromUtf8("АМг"); }),
         Patched(TypicalRunFile(), {{251, "08000300c0cce3"}})},
        {"EmptyRecordOverwritesWhatTheFileHeld", Patched(TypicalRunFile(), {{1, "ffff"}}),
         TypicalRun(), TypicalRunFile()},
        {"GapsAndTailKeepTheirBytes", filledWithAa, TypicalRun(),
         Patched(filledWithAa, TypicalRunRecords)},
        {"ShorterLastTextLeavesTheOldEndBehind",
         Patched(TypicalRunFile(), {{251, "0800040031323334"}}), TypicalRun(),
         Patched(TypicalRunFile(), {{257, "3334"}})},
        {"DecimalsThatAreNoNumberKeepTheFileBytes", typicalWithThreeDecimals,
         With(TypicalRun(),
              [](auto& v) {
                  // With no decimals the save keeps bytes 161 onwards as they were; the new alloy
                  // position shows that the rest of the save still happens.
                  v.decimals.reset();
                  v.alloyPosition = 7;
              }),
         Patched(typicalWithThreeDecimals, {{51, "02000700"}})},
        // The record holds what the code page makes of the text; the block
        // keeps it whole, in UTF-8 with the flag in its count.
        {"TextOutsideTheCodePageGoesWholeToTheBlock",
         {},
         With(TypicalRun(), [](auto& v) { v.text(InputText::Count) = QString::fromUtf8("日本"); }),
         Patched(TypicalRunFile(), {{251, "080002003f3f"},
                                    {257, "56454d4c4f455854d46b474c"
                                          "020000003430"
                                          "020000003230"
                                          "0100000032"
                                          "03000000312c35"
                                          "0400000036303030"
                                          "06000080e697a5e69cac"}})},
        {"DecimalsThatAreNoNumberStayZeroInANewFile",
         {},
         With(SettingsValues{}, [](auto& v) { v.decimals.reset(); }),
         FirstSaveFile()},
    };
}

// The prefix Saves is shared with the other save suites; gtest tells them apart by the suite
// class.
INSTANTIATE_TEST_SUITE_P(Saves, SaveBytesTest, testing::ValuesIn(SaveCases()), RowName<SaveCase>);

// However many records and blocks a save lays into the file, they reach it in
// one write call, so that a save cut short leaves no mix of two runs.
class OneWriteTest : public testing::TestWithParam<SaveCase> {};

TEST_P(OneWriteTest, WritesTheWholeImageInOneCall) {
    // The buffer writes straight into this array, so after the save it holds the whole file.
    QByteArray bytes = GetParam().before;
    FaultDevice<QBuffer> device(&bytes);
    device.open(QIODevice::ReadWrite);
    QString error;
    ASSERT_TRUE(settings::WriteSettings(device, GetParam().values, error)) << error.toStdString();
    device.close();

    // A save split over several writes could stop halfway and leave records of two runs side by
    // side.
    EXPECT_EQ(device.writeCalls(), 1);
    EXPECT_EQ(bytes.toHex(' '), GetParam().after.toHex(' '));
}

std::vector<SaveCase> OneWriteCases() {
    // Runs every byte-exact save case again and adds two in which a block is written or
    // overwritten.
    std::vector<SaveCase> cases = SaveCases();
    cases.push_back({"LongTextWithItsBlock", {}, BlockRun(), BlockFile()});
    // The old block stays but loses its marker; the end of the long text
    // stays in its record's room.
    cases.push_back(
        {"ShortTextsAfterABlock", BlockFile(), TypicalRun(),
         Patched(BlockFile(),
                 {{151, "0800040036303030"}, {201, "02000000"}, {257, "0000000000000000"}})});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Saves, OneWriteTest, testing::ValuesIn(OneWriteCases()),
                         RowName<SaveCase>);

// Saving over a file's own bytes must give them back unchanged, also for a ten-character length,
// which puts a block behind the last text.
TEST(SaveBytes, SavingTheSameStateTwiceGivesTheSameBytes) {
    const SettingsValues longTexts =
        With(TypicalRun(), [](auto& v) { v.text(InputText::Length) = "1234567890"; });
    for (const SettingsValues& values : {SettingsValues{}, TypicalRun(), longTexts}) {
        const QByteArray once = WriteBytes({}, values);
        EXPECT_EQ(WriteBytes(once, values).toHex(' '), once.toHex(' '));
    }
}

// ---------------------------------------------------------------------------
// What a load makes of the file's bytes, damaged or foreign ones included.

struct LoadCase {
    // Same printing as the save cases, by the row's name.
    friend void PrintTo(const LoadCase& row, std::ostream* out) { *out << row.name; }
    std::string name;
    QByteArray file;
    SettingsValues values;
};

class LoadBytesTest : public testing::TestWithParam<LoadCase> {};

TEST_P(LoadBytesTest, ReadsTheseValues) {
    // The values are compared as a whole, so a field the load leaves at its default must match the
    // default too.
    EXPECT_EQ(ReadBytes(GetParam().file), GetParam().values);
}

std::vector<LoadCase> LoadCases() {
    const SettingsValues typical = TypicalRun();
    const QByteArray file = TypicalRunFile();
    // Captures the typical values by reference; each call copies them through With before changing
    // them.
    const auto typicalWith = [&](const std::function<void(SettingsValues&)>& change) {
        return With(typical, change);
    };
    return {
        {"EmptyFileGivesFirstStart", {}, SettingsValues{}},
        {"TypicalRun", file, typical},
        {"HiddenList", Patched(file, {{201, "02000100"}}),
         typicalWith([](auto& v) { v.alloyListHidden = 1; })},
        {"SixByteText", Patched(file, {{111, "08000600313233343536"}}),
         typicalWith([](auto& v) { v.text(InputText::MainDimension) = "123456"; })},
        {"CyrillicText", Patched(file, {{251, "08000300c0cce3"}}),
         typicalWith([](auto& v) { v.text(InputText::Count) = QString::fromUtf8("АМг"); })},
        {"LastAlloyPosition", Patched(file, {{51, "02005100"}}),
         typicalWith([](auto& v) { v.alloyPosition = 81; })},
        {"LastShapeKind", Patched(file, {{101, "110003"}}),
         typicalWith([](auto& v) { v.shapeKind = 3; })},
        // A text that another writer let run into the next record reads with
        // its whole count, as every reader of the layout reads it.
        {"TextRunIntoTheNextRecordReadsItsCount",
         Patched(file, {{111, "0800070031323334353637"}, {121, "080002003230"}}),
         typicalWith([](auto& v) { v.text(InputText::MainDimension) = "123456\x08"; })},

        {"ExtensionBlockAfterTheLastText", BlockFile(), BlockRun()},

        {"AlloyPositionWithTextTag", Patched(file, {{51, "0800"}}),
         typicalWith([](auto& v) { v.alloyPosition = 0; })},
        {"AlloyPositionBeyondTheCatalogue", Patched(file, {{51, "02005200"}}),
         typicalWith([](auto& v) { v.alloyPosition = 0; })},
        {"AlloyPositionNegative", Patched(file, {{51, "0200ffff"}}),
         typicalWith([](auto& v) { v.alloyPosition = 0; })},
        {"ShapeKindBeyondTheFourShapes", Patched(file, {{101, "110004"}}),
         typicalWith([](auto& v) { v.shapeKind = 0; })},
        {"ShapeKindWithIntegerTag", Patched(file, {{101, "0200"}}),
         typicalWith([](auto& v) { v.shapeKind = 0; })},
        {"TextWithIntegerTag", Patched(file, {{141, "0200"}}),
         typicalWith([](auto& v) { v.text(InputText::CornerRadius) = ""; })},
        {"TextWithUnknownTag", Patched(file, {{121, "ffff"}}),
         typicalWith([](auto& v) { v.text(InputText::Height) = ""; })},
        {"TextCountRunsPastTheEnd", Patched(file, {{251, "0800ff00"}}),
         typicalWith([](auto& v) { v.text(InputText::Count) = ""; })},
        {"ListFlagWithByteTag", Patched(file, {{201, "110001"}}),
         typicalWith([](auto& v) { v.alloyListHidden = 0; })},
        {"DecimalsNotANumber", Patched(file, {{161, "000000000000f87f"}}),
         typicalWith([](auto& v) { v.decimals = 0.0; })},
        {"DecimalsInfinite", Patched(file, {{161, "000000000000f0ff"}}),
         typicalWith([](auto& v) { v.decimals = 0.0; })},
        {"FileEndsInsideTheDecimals", file.left(164), typicalWith([](auto& v) {
             // Cutting after byte 164 ends the file inside the decimals record at 161, so the
             // decimals read as 0.0, the count text at 251 is missing and reads empty, and the
             // records before it still load.
             v.decimals = 0.0;
             v.text(InputText::Count) = "";
         })},
        {"FileEndsInsideATextCount", file.left(112),
         With(SettingsValues{},
              [](auto& v) {
                  // Cutting after byte 112 ends inside the count of the text at 111, so only the
                  // alloy record at 51 and the shape record at 101 load, and every text keeps its
                  // first-start value.
                  v.alloyPosition = 5;
                  v.shapeKind = 2;
              })},
        {"FileEndsAfterATag", file.left(52), SettingsValues{}},
    };
}

// One test per load case, named after the case.
INSTANTIATE_TEST_SUITE_P(Loads, LoadBytesTest, testing::ValuesIn(LoadCases()), RowName<LoadCase>);

// ---------------------------------------------------------------------------
// Texts longer than their record: cut in place, whole in the extension block.

struct LongTextCase {
    friend void PrintTo(const LongTextCase& row, std::ostream* out) { *out << row.name; }
    std::string name;
    InputText input;
    int position;
    int room;
    const char* inPlaceTagAndCount;
};

class LongTextTest : public testing::TestWithParam<LongTextCase> {
protected:
    // Adds digits 0 to 9 over and over until the text is one longer than its room: for room 6 that
    // gives "0123456", for room 65535 a text of 65536 characters.
    QString LongText() const {
        QString text;
        for (int i = 0; text.size() <= GetParam().room; ++i)
            text += QString::number(i % 10);
        return text;
    }
    // The typical run with only the case's text replaced, so every other record stays as
    // TypicalRunFile holds it.
    SettingsValues WithText(const QString& text) const {
        SettingsValues values = TypicalRun();
        values.text(GetParam().input) = text;
        return values;
    }
};

// The round trip into an empty file must give back the text whole, which only the block can hold.
TEST_P(LongTextTest, ComesBackWhole) {
    const SettingsValues values = WithText(LongText());
    EXPECT_EQ(ReadBytes(WriteBytes({}, values)), values);
}

// A reader of the fixed layout finds the text's first bytes and every other
// record as if the text had been typed that short.
TEST_P(LongTextTest, FixedRecordsHoldTheCutTextAndNothingSpills) {
    // The first room characters, the part that fits in place.
    const QString cut = LongText().left(GetParam().room);
    const QByteArray withCutText = WriteBytes({}, WithText(cut));
    const QByteArray withLongText = WriteBytes({}, WithText(LongText()));

    // The long save is bigger by the block that follows the last text.
    EXPECT_GT(withLongText.size(), withCutText.size());
    // The whole cut-text file is a prefix of the long one, so a reader of the fixed layout sees
    // the same records in both.
    EXPECT_EQ(withLongText.left(withCutText.size()).toHex(' '), withCutText.toHex(' '));
    // Positions count from 1 and mid from 0; the four bytes are the record's tag and count, with
    // the count no larger than the room.
    EXPECT_EQ(withLongText.mid(GetParam().position - 1, 4).toHex(), GetParam().inPlaceTagAndCount);
}

// The five dimension texts lie ten bytes apart from 111 to 151 and hold six characters each; the
// count text is last and can grow up to 65535 characters in place.
INSTANTIATE_TEST_SUITE_P(
    TextRecords, LongTextTest,
    testing::Values(LongTextCase{"MainDimension", InputText::MainDimension, 111, 6, "08000600"},
                    LongTextCase{"Height", InputText::Height, 121, 6, "08000600"},
                    LongTextCase{"Wall", InputText::Wall, 131, 6, "08000600"},
                    LongTextCase{"CornerRadius", InputText::CornerRadius, 141, 6, "08000600"},
                    LongTextCase{"Length", InputText::Length, 151, 6, "08000600"},
                    LongTextCase{"CountBeyondTheLargestCount", InputText::Count, 251, 65535,
                                 "0800ffff"}),
    RowName<LongTextCase>);

// A count text up to the largest unsigned 16-bit count stays whole in its
// record, as other readers of the file find it, with no block behind it.
TEST(LongTexts, CountTextBeyondTheSignedCountsStaysInPlace) {
    // 40000 is above 32767, the largest signed 16-bit count, and below 65535, the largest unsigned
    // one.
    const SettingsValues values =
        With(TypicalRun(), [](auto& v) { v.text(InputText::Count) = QString(40000, '7'); });
    const QByteArray file = WriteBytes({}, values);

    // 250 bytes before the count record, its 4 bytes of tag and count and its 40000 characters,
    // with nothing after them.
    EXPECT_EQ(file.size(), 250 + 4 + 40000);
    EXPECT_EQ(file.mid(250, 4).toHex(), "0800409c");
    EXPECT_EQ(ReadBytes(file), values);
}

// All six texts overflow at once: the ten-character texts exceed their six-character rooms and the
// count text, three Cyrillic letters before 70000 digits, exceeds 65535.
TEST(LongTexts, AllTextsLongAtOnceComeBackWhole) {
    SettingsValues values = TypicalRun();
    for (QString& text : values.inputTexts)
        text = "1234567,89";
    values.text(InputText::Count) = QString::fromUtf8("АМг") + QString(70000, '7');
    EXPECT_EQ(ReadBytes(WriteBytes({}, values)), values);
}

// Texts that windows-1251 cannot hold come back exactly as they were typed.
struct ExactTextCase {
    friend void PrintTo(const ExactTextCase& row, std::ostream* out) { *out << row.name; }
    std::string name;
    InputText input;
    const char* utf8;
};

class ExactTextTest : public testing::TestWithParam<ExactTextCase> {};

// Saves into an empty file and over the typical file, whose records already hold other texts, and
// both must read back the typed text exactly.
TEST_P(ExactTextTest, ComesBackExactly) {
    const SettingsValues values = With(TypicalRun(), [](auto& v) {
        v.text(GetParam().input) = QString::fromUtf8(GetParam().utf8);
    });
    EXPECT_EQ(ReadBytes(WriteBytes({}, values)), values);
    EXPECT_EQ(ReadBytes(WriteBytes(TypicalRunFile(), values)), values);
}

// The cases cover Cyrillic and Japanese in one text, a character that needs a surrogate pair and a
// byte order mark at the start, which a load must keep.
INSTANTIATE_TEST_SUITE_P(
    Texts, ExactTextTest,
    testing::Values(ExactTextCase{"JapaneseInTheCount", InputText::Count, "日本"},
                    ExactTextCase{"GreekAmongDigits", InputText::Wall, "α=1,5"},
                    ExactTextCase{"CharacterBeyondSixteenBits", InputText::Length, "1😀"},
                    ExactTextCase{"ByteOrderMarkFirst", InputText::Height,
                                  "\xEF\xBB\xBF"
                                  "12"},
                    ExactTextCase{"CyrillicAndJapaneseLongText", InputText::MainDimension,
                                  "Ширина 日本 1234,5"}),
    RowName<ExactTextCase>);

// Only a block written with the very fixed records before it is trusted.
struct BlockCase {
    // Printed by name like the other cases.
    friend void PrintTo(const BlockCase& row, std::ostream* out) { *out << row.name; }
    std::string name;
    std::function<QByteArray(QByteArray)> change; // of the file after the save
    std::function<void(SettingsValues&)> expect;  // of the values with the cut texts
    // True when the load is expected to take the long text from the block.
    bool blockTrusted;
};

class ExtensionBlockTest : public testing::TestWithParam<BlockCase> {};

// The long text has eight characters, so the record holds "123456" and the block "12345678"; a
// trusted block gives the long values, otherwise the cut ones, and either way the case's expect
// change is applied on top.
TEST_P(ExtensionBlockTest, IsUsedOnlyWithTheRecordsItWasWrittenWith) {
    const SettingsValues longValues =
        With(TypicalRun(), [](auto& v) { v.text(InputText::MainDimension) = "12345678"; });
    const SettingsValues cutValues =
        With(TypicalRun(), [](auto& v) { v.text(InputText::MainDimension) = "123456"; });

    // The change works on the bytes of the finished save, as another writer or damage would.
    const QByteArray file = GetParam().change(WriteBytes({}, longValues));
    EXPECT_EQ(ReadBytes(file),
              With(GetParam().blockTrusted ? longValues : cutValues, GetParam().expect));
}

// The block of the file above starts at byte 257, right after the text at 251.
constexpr int BlockPosition = 257;
// 257 plus 8 bytes of marker and 4 of checksum gives 269, where the count of the first text in the
// block starts; its first text byte is at 273.
constexpr int FirstBlockCount = BlockPosition + 12;

// Keeps the expected values as they are, for damage that only affects the block.
const auto Unchanged = [](SettingsValues&) {};

INSTANTIATE_TEST_SUITE_P(
    Blocks, ExtensionBlockTest,
    testing::Values(BlockCase{"UntouchedFile", [](QByteArray f) { return f; }, Unchanged, true},
                    BlockCase{"AnotherWriterChangedTheAlloy",
                              [](QByteArray f) {
                                  // Another writer's alloy position no longer matches the
                                  // checksum, so the cut texts load along with the new alloy.
                                  return Patched(f, {{51, "02000700"}});
                              },
                              [](auto& v) { v.alloyPosition = 7; }, false},
                    BlockCase{"AnotherWriterWroteAShortText",
                              [](QByteArray f) {
                                  // The short text written in place must win over the long one the
                                  // block still holds.
                                  return Patched(f, {{111, "0800010039"}});
                              },
                              [](auto& v) { v.text(InputText::MainDimension) = "9"; }, false},
                    BlockCase{"ByteChangedInAGap",
                              [](QByteArray f) {
                                  // Byte 60 lies in a gap that no value uses, yet the checksum
                                  // covers every byte from 1 to 256.
                                  return Patched(f, {{60, "01"}});
                              },
                              Unchanged, false},
                    BlockCase{"DamagedTextInTheBlock",
                              [](QByteArray f) {
                                  // Changes the first character of the long text inside the block.
                                  return Patched(f, {{FirstBlockCount + 4, "39"}});
                              },
                              Unchanged, false},
                    BlockCase{"DamagedMarker",
                              [](QByteArray f) {
                                  // A block whose marker is changed is not a block.
                                  return Patched(f, {{BlockPosition, "00"}});
                              },
                              Unchanged, false},
                    BlockCase{"BlockCountRunsPastTheEnd",
                              [](QByteArray f) {
                                  // A count that points past the end of the file must not be read.
                                  return Patched(f, {{FirstBlockCount, "f0ffffff"}});
                              },
                              Unchanged, false},
                    BlockCase{"BlockCutShort", [](QByteArray f) { return f.left(f.size() - 1); },
                              Unchanged, false}),
    RowName<BlockCase>);

// Blocks with a valid checksum that this program never writes: a text beyond
// the block's limit, or bytes flagged as UTF-8 that are not.
struct ForeignBlockCase {
    friend void PrintTo(const ForeignBlockCase& row, std::ostream* out) { *out << row.name; }
    std::string name;
    std::uint32_t lengthCount; // count of the length text, flag included
    QByteArray lengthBytes;
    // True when the load should take the length text from the block.
    bool blockTrusted;
};

class ForeignBlockTest : public testing::TestWithParam<ForeignBlockCase> {};

// The block is built by hand with a correct checksum, so only the limits of the format decide
// whether the load uses it.
TEST_P(ForeignBlockTest, IsTrustedOnlyWithinTheLimitsOfTheFormat) {
    // Bytes 1 to 256 of BlockFile, everything before the block, with the length cut to "600000" in
    // its record.
    const QByteArray records = BlockFile().left(BlockPosition - 1);
    QByteArray payload;
    // The same six texts as BlockFile's block except the length, which comes from the case.
    const std::array<std::pair<std::uint32_t, QByteArray>, settings::InputTextCount> texts = {{
        {2, "40"},
        {2, "20"},
        {1, "2"},
        {3, "1,5"},
        {GetParam().lengthCount, GetParam().lengthBytes},
        {2, "10"},
    }};
    // Each text is laid down as its 4-byte little-endian count followed by its bytes.
    for (const auto& [count, bytes] : texts) {
        QByteArray stored(4, '\0');
        qToLittleEndian(count, stored.data());
        payload += stored + bytes;
    }
    // The checksum covers the records first and the counted texts after them, in that order.
    settings::Crc32 checksum;
    checksum.add(records);
    checksum.add(payload);
    QByteArray stored(4, '\0');
    qToLittleEndian(checksum.value(), stored.data());

    // Marker, checksum and counted texts follow right after the records, where a save puts the
    // block.
    const SettingsValues loaded = ReadBytes(records + "VEMLOEXT" + stored + payload);
    // A trusted block gives the length bytes read as UTF-8; otherwise the load falls back to the
    // cut text in record 151.
    if (GetParam().blockTrusted)
        EXPECT_EQ(loaded.text(InputText::Length).toUtf8(),
                  QString(GetParam().lengthBytes).toUtf8());
    else
        EXPECT_EQ(loaded.text(InputText::Length), "600000");
}

constexpr std::uint32_t Limit = settings::layout::ExtensionTextLimit;
constexpr std::uint32_t Utf8 = settings::layout::ExtensionUtf8Flag;

// Limit with the UTF-8 flag is still within the limit, so the flag does not count towards the
// length; flagged bytes that are no UTF-8, or a character cut after two of its bytes, make the
// block untrusted.
INSTANTIATE_TEST_SUITE_P(
    Blocks, ForeignBlockTest,
    testing::Values(
        ForeignBlockCase{"TextAtTheLimit", Limit, QByteArray(Limit, '7'), true},
        ForeignBlockCase{"TextBeyondTheLimit", Limit + 1, QByteArray(Limit + 1, '7'), false},
        ForeignBlockCase{"Utf8TextAtTheLimit", Limit | Utf8, QByteArray(Limit, '7'), true},
        ForeignBlockCase{"FlaggedBytesThatAreNoUtf8", 2 | Utf8, "\xFF\xFE", false},
        ForeignBlockCase{"FlaggedCharacterCutInTwo", 2 | Utf8, "\xE6\x97", false}),
    RowName<ForeignBlockCase>);

// A damaged block count in a huge file is caught before anything is read or
// allocated: the file is sparse, so it takes no room on the disk.
struct HugeFileCase {
    friend void PrintTo(const HugeFileCase& row, std::ostream* out) { *out << row.name; }
    std::string name;
    const char* firstCount;
};

class HugeFileTest : public testing::TestWithParam<HugeFileCase> {};

// BlockFile with a damaged first block count, grown to six gigabytes so that even a huge count
// could seem to fit in the file.
TEST_P(HugeFileTest, DamagedCountIsIgnoredWithoutReadingIt) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("Vemlo.abc");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const QByteArray damaged = Patched(BlockFile(), {{FirstBlockCount, GetParam().firstCount}});
        ASSERT_EQ(file.write(damaged), damaged.size());
        // The shift is done in qint64 because 6 << 30 does not fit in a 32-bit int.
        ASSERT_TRUE(file.resize(qint64(6) << 30));
    }
    FaultDevice<QFile> file(path);
    // Unbuffered, so each read the load makes reaches the device with its own size and is counted
    // as it is.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
    // With reads above Limit refused and the largest read checked below, a load that sized a read
    // by the damaged count fails the test.
    file.refuseReadsAbove(Limit);

    // The block is ignored, so the length falls back to its cut text while the hidden list flag
    // from record 201 still loads.
    EXPECT_EQ(settings::ReadSettings(file),
              With(BlockRun(), [](auto& v) { v.text(InputText::Length) = "600000"; }));
    EXPECT_LE(file.largestRead(), Limit);
}

INSTANTIATE_TEST_SUITE_P(Blocks, HugeFileTest,
                         testing::Values(HugeFileCase{"FourGigabytesFlagged", "f0ffffff"},
                                         HugeFileCase{"TwoGigabytes", "f0ffff7f"},
                                         HugeFileCase{"JustBeyondTheLimit", "01001000"}),
                         RowName<HugeFileCase>);

// A state saved over a file whose first save wrote a block.
struct SecondSaveCase {
    friend void PrintTo(const SecondSaveCase& row, std::ostream* out) { *out << row.name; }
    std::string name;
    SettingsValues values;
};

class SecondSaveTest : public testing::TestWithParam<SecondSaveCase> {};

// Whatever the second save stores, the block of the first one never comes
// back, least of all when the fixed records come out as they were.
TEST_P(SecondSaveTest, OverridesTheBlockOfALongerSave) {
    // Seven characters in the wall text make the first save write a block.
    const SettingsValues longValues =
        With(TypicalRun(), [](auto& v) { v.text(InputText::Wall) = "1234567"; });
    const QByteArray first = WriteBytes({}, longValues);
    const QByteArray second = WriteBytes(first, GetParam().values);

    // The second save's values must load, not the long wall text of the old block; with
    // SameTextCutToItsRoom the fixed records match the first save's exactly, so only the cleared
    // marker keeps the old block out.
    EXPECT_EQ(ReadBytes(second), GetParam().values);
    // A save never makes the file shorter, so the old block's bytes stay behind it.
    EXPECT_GE(second.size(), first.size());
}

// Cases that keep the wall record as it was, change the last text's length either way, or write
// another block.
INSTANTIATE_TEST_SUITE_P(
    Saves, SecondSaveTest,
    testing::Values(
        SecondSaveCase{"SameTextCutToItsRoom",
                       With(TypicalRun(), [](auto& v) { v.text(InputText::Wall) = "123456"; })},
        SecondSaveCase{"LongerCountText",
                       With(TypicalRun(), [](auto& v) { v.text(InputText::Count) = "100"; })},
        SecondSaveCase{"ShorterCountText",
                       With(TypicalRun(), [](auto& v) { v.text(InputText::Count) = "1"; })},
        SecondSaveCase{"AnotherLongText",
                       With(TypicalRun(), [](auto& v) { v.text(InputText::Wall) = "7654321"; })}),
    RowName<SecondSaveCase>);

// The first save writes a block for a seven-character wall text; the second saves the typical run
// over it.
TEST(ExtensionBlock, ShortSaveZeroesTheMarkerRightAfterTheLastText) {
    const SettingsValues longValues =
        With(TypicalRun(), [](auto& v) { v.text(InputText::Wall) = "1234567"; });
    const QByteArray second = WriteBytes(WriteBytes({}, longValues), TypicalRun());

    // The room after the short text keeps the end of the cut one.
    EXPECT_EQ(second.left(TypicalRunFile().size()).toHex(' '),
              Patched(TypicalRunFile(), {{136, "3233343536"}}).toHex(' '));
    // The marker's bytes right after the last text are zero, so the old block's bytes behind them
    // no longer read as a block.
    EXPECT_EQ(second.mid(BlockPosition - 1, settings::layout::ExtensionMagicSize),
              QByteArray(settings::layout::ExtensionMagicSize, '\0'));
}

// ---------------------------------------------------------------------------
// Saves that fail part of the way.

TEST(FailingSave, EveryFailureIsReportedAndLeavesALoadableFile) {
    // Nine characters in the length put a block into the save, so the write covers records and
    // block together.
    const SettingsValues values =
        With(TypicalRun(), [](auto& v) { v.text(InputText::Length) = "123456789"; });
    // A successful save over the same typical file tells how many bytes a full save writes.
    QByteArray complete = TypicalRunFile();
    FaultDevice<QBuffer> unlimited(&complete);
    unlimited.open(QIODevice::ReadWrite);
    QString error;
    ASSERT_TRUE(settings::WriteSettings(unlimited, values, error));
    unlimited.close();

    // Lets through each byte count from none to one short of the full save, so a failure hits
    // every point of the write.
    for (qint64 budget = 0; budget < unlimited.bytesWritten(); ++budget) {
        QByteArray bytes = TypicalRunFile();
        FaultDevice<QBuffer> device(&bytes);
        // The device takes budget bytes and fails the writes after them.
        device.failWritesAfter(budget);
        device.open(QIODevice::ReadWrite);
        // Cleared so each run must report its own error.
        error.clear();
        EXPECT_FALSE(settings::WriteSettings(device, values, error)) << "budget " << budget;
        EXPECT_FALSE(error.isEmpty()) << "budget " << budget;
        device.close();
        // The result is not compared, because the file may hold any mix; the load must only get
        // through it.
        ReadBytes(bytes); // whatever the failure left, the load copes with it
    }
}

} // namespace
