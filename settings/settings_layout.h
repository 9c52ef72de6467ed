#pragma once

// The layout of the settings file "Vemlo.abc".
//
// The file is a fixed set of records at 1-based byte positions. Every record
// but the decimals is a tagged value: a 2-byte little-endian tag (an OLE
// Automation variant type) and the data the tag calls for. The decimals are a
// raw little-endian double. Other programs write the same layout, so the
// positions, tags and sizes below are a format shared with them and must never
// change.
//
// The fixed layout gives the five dimension texts only 6 bytes each. Longer
// texts are cut to 6 bytes in place, and the whole texts go into an extension
// block that follows the text at 251 and that only this program reads (see
// ExtensionMagic below), and so do the texts that the records' code page
// cannot hold.

#include "alloys/alloy_catalogue.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace settings::layout {

// Tags of the tagged values.
inline constexpr std::uint16_t TagEmpty = 0;
inline constexpr std::uint16_t TagInt16 = 2;
inline constexpr std::uint16_t TagText = 8;
inline constexpr std::uint16_t TagByte = 17;

inline constexpr int TagSize = 2;
inline constexpr int Int16Size = 2;
inline constexpr int ByteSize = 1;
inline constexpr int TextCountSize = 2;
inline constexpr int DoubleSize = 8;

// Record positions, counted from 1 for the first byte of the file.
inline constexpr int EmptyPosition = 1;
inline constexpr int AlloyPositionPosition = 51;
inline constexpr int ShapeKindPosition = 101;
inline constexpr int MainDimensionPosition = 111;
inline constexpr int HeightPosition = 121;
inline constexpr int WallPosition = 131;
inline constexpr int CornerRadiusPosition = 141;
inline constexpr int LengthPosition = 151;
inline constexpr int DecimalsPosition = 161;
inline constexpr int AlloyListHiddenPosition = 201;
inline constexpr int CountPosition = 251;

// Room for the bytes of a text, after its tag and count, before the next
// record begins: the dimension texts lie 10 bytes apart.
inline constexpr int DimensionTextRoom =
    HeightPosition - MainDimensionPosition - TagSize - TextCountSize;
// The text at 251 is the last record and takes in place any text whose
// length its unsigned 16-bit count can give.
inline constexpr int LastTextRoom = 65535;

inline constexpr int LastShapeKind = 3;
inline constexpr int LastAlloyPosition = static_cast<int>(alloys::AlloyCount) - 1;

enum class Encoding { Empty, Int16, Byte, Text, Double };

// Which value of SettingsValues a record holds.
enum class Field {
    Nothing,
    AlloyPosition,
    ShapeKind,
    MainDimension,
    Height,
    Wall,
    CornerRadius,
    Length,
    Count,
    Decimals,
    AlloyListHidden,
};

struct Record {
    int position;
    Encoding encoding;
    Field field;
    int minValue; // Int16 and Byte records: the values this program writes;
    int maxValue; // anything else stored there is damage and reads as empty
    int room;     // Text records: the bytes of text that fit in place
};

inline constexpr int Int16Min = -32768;
inline constexpr int Int16Max = 32767;

// Every record, in the order in which the load reads them and the save writes
// them. The order matters to the save: when the file grows, later records
// extend it over the gaps left by earlier ones.
inline constexpr std::array<Record, 11> Records = {{
    {AlloyPositionPosition, Encoding::Int16, Field::AlloyPosition, 0, LastAlloyPosition, 0},
    {ShapeKindPosition, Encoding::Byte, Field::ShapeKind, 0, LastShapeKind, 0},
    {MainDimensionPosition, Encoding::Text, Field::MainDimension, 0, 0, DimensionTextRoom},
    {HeightPosition, Encoding::Text, Field::Height, 0, 0, DimensionTextRoom},
    {WallPosition, Encoding::Text, Field::Wall, 0, 0, DimensionTextRoom},
    {CornerRadiusPosition, Encoding::Text, Field::CornerRadius, 0, 0, DimensionTextRoom},
    {LengthPosition, Encoding::Text, Field::Length, 0, 0, DimensionTextRoom},
    {CountPosition, Encoding::Text, Field::Count, 0, 0, LastTextRoom},
    {DecimalsPosition, Encoding::Double, Field::Decimals, 0, 0, 0},
    {AlloyListHiddenPosition, Encoding::Int16, Field::AlloyListHidden, Int16Min, Int16Max, 0},
    {EmptyPosition, Encoding::Empty, Field::Nothing, 0, 0, 0},
}};

// The extension block stands right after the last byte of the text at 251:
//   magic (8 bytes) | CRC-32 (4 bytes, little-endian) |
//   six texts in the order of Records, each a 4-byte little-endian count and
//   the text's bytes.
// The CRC-32 covers bytes 1 up to the end of the text at 251, followed by the
// six counted texts. A block whose checksum does not match belongs to a file
// that someone else has rewritten since, or is damaged, and is ignored.
//
// A text is in windows-1251 like the records. One that windows-1251 cannot
// hold whole (its records show "?" in place of what it lacks) is in UTF-8
// instead, with ExtensionUtf8Flag set in its count; the count's other bits
// give the number of bytes. No text in the block is longer than
// ExtensionTextLimit bytes, so a damaged count is caught before the load
// reads anything, and the flag bit, beyond any real count, leaves every
// windows-1251 text's count as blocks have always held it.
inline constexpr std::string_view ExtensionMagic = "VEMLOEXT";
inline constexpr int ExtensionMagicSize = static_cast<int>(ExtensionMagic.size());
inline constexpr int ExtensionChecksumSize = 4;
inline constexpr int ExtensionTextCountSize = 4;
inline constexpr std::uint32_t ExtensionUtf8Flag = 0x80000000u;
inline constexpr std::uint32_t ExtensionTextLimit = 1u << 20;

} // namespace settings::layout
