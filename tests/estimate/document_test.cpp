#include "alloys/alloy_lookup.h"
#include "estimate/document.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

using Row = estimate::ListRow;

Row Square() {
    Row row;
    row.position.name = "Стойка \"левая\"; 2-й этаж\nсклад";
    row.position.shape = calc::ShapeKind::Square;
    row.position.inputs = {"40", "", "2", "3", "6000", "10"};
    row.position.alloy = 32;
    row.position.decimals = "3";
    row.position.pricePerKilogram = "350";
    row.position.coatingPerSquareMetre = "120,5";
    return row;
}

// Every kind of row the list can hold: a pipe, a row without shape or alloy,
// and rows whose shape and alloy texts named nothing.
std::vector<Row> EveryKindOfRow() {
    Row nothing;
    nothing.position.shape.reset();
    nothing.position.alloy.reset();
    Row unknown;
    unknown.position.shape.reset();
    unknown.unknownShape = "овальная";
    unknown.position.alloy.reset();
    unknown.unknownAlloy = "Сталь 20";
    Row lastAlloy = Square();
    lastAlloy.position.alloy = 81;
    return {Square(), nothing, unknown, lastAlloy};
}

TEST(Document, KeepsEveryRowThroughAFile) {
    const std::vector<Row> rows = EveryKindOfRow();
    const estimate::DocumentReading reading = estimate::ReadDocument(estimate::DocumentBytes(rows));
    EXPECT_EQ(reading.error, "");
    ASSERT_EQ(reading.rows.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(reading.rows[i].position, rows[i].position) << i;
        EXPECT_EQ(reading.rows[i].unknownShape, rows[i].unknownShape) << i;
        EXPECT_EQ(reading.rows[i].unknownAlloy, rows[i].unknownAlloy) << i;
    }
}

TEST(Document, MorePositionsThanTheListHasRoomForAreRefused) {
    const std::vector<Row> rows = EveryKindOfRow();
    const std::string bytes = estimate::DocumentBytes(rows);
    const estimate::DocumentReading over = estimate::ReadDocument(bytes, rows.size() - 1);
    EXPECT_TRUE(over.rows.empty());
    EXPECT_EQ(over.error, "В смете может быть не больше 1000000 позиций");
    EXPECT_EQ(estimate::ReadDocument(bytes, rows.size()).rows.size(), rows.size());
}

TEST(Document, StoresTheAlloyAsPositionAndDesignationNeverAsDensity) {
    const std::string bytes = estimate::DocumentBytes(std::vector{Square()});
    EXPECT_TRUE(bytes.find("\"position\": 32") != std::string::npos);
    EXPECT_TRUE(bytes.find("\"designation\": \"1560 (АМг6)\"") != std::string::npos);
    EXPECT_EQ(bytes.find("2,64"), std::string::npos);
    EXPECT_EQ(bytes.find("2.64"), std::string::npos);
}

// The cut plan's settings go with the list, as typed; a document written
// before they were (or by hand without them) reads with the defaults, field
// by field.
TEST(Document, KeepsTheCutPlansSettings) {
    estimate::CutSettings cut;
    cut.stock = {{"6000", "4"}, {"3000,5", ""}};
    cut.kerf = "2,5";
    cut.trim = "10";
    cut.minOffcut = "";
    const estimate::DocumentReading reading =
        estimate::ReadDocument(estimate::DocumentBytes(EveryKindOfRow(), cut));
    EXPECT_EQ(reading.error, "");
    EXPECT_EQ(reading.cut, cut);
    EXPECT_EQ(reading.rows.size(), EveryKindOfRow().size());

    EXPECT_EQ(
        estimate::ReadDocument(R"({"format": "Vemlo Смета", "version": 1, "positions": []})").cut,
        estimate::CutSettings{});
    estimate::CutSettings kerfOnly;
    kerfOnly.kerf = "4";
    EXPECT_EQ(
        estimate::ReadDocument(
            R"({"format": "Vemlo Смета", "version": 1, "positions": [], "cut": {"kerf": "4"}})")
            .cut,
        kerfOnly);
}

// A document of one position, with the position's fields replaced.
std::string WithPosition(const std::string& fields) {
    return R"({"format": "Vemlo Смета", "version": 1, "positions": [{)" + fields + "}]}";
}

struct DamagedCase {
    const char* name;
    std::string bytes;
    std::string error;

    friend void PrintTo(const DamagedCase& row, std::ostream* os) { *os << row.name; }
};

class DamagedDocumentTest : public testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedDocumentTest, IsRefusedWhole) {
    const estimate::DocumentReading reading = estimate::ReadDocument(GetParam().bytes);
    EXPECT_EQ(reading.error, GetParam().error);
    EXPECT_TRUE(reading.rows.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Documents, DamagedDocumentTest,
    testing::Values(
        DamagedCase{"Empty", "", "Файл не является сметой"},
        DamagedCase{"CutShort", R"({"format": "Vemlo Смета", "version": 1, "positions": [{"na)",
                    "Файл не является сметой"},
        DamagedCase{"Csv", "Позиция;Форма\r\n", "Файл не является сметой"},
        DamagedCase{"ForeignJson", R"({"version": 1, "positions": []})", "Файл не является сметой"},
        DamagedCase{"NewerVersion", R"({"format": "Vemlo Смета", "version": 2, "positions": []})",
                    "Смета записана более новой версией программы"},
        DamagedCase{"VersionAsText",
                    R"({"format": "Vemlo Смета", "version": "1", "positions": []})",
                    "У сметы неверный номер версии"},
        DamagedCase{"NoPositions", R"({"format": "Vemlo Смета", "version": 1})",
                    "В смете нет списка позиций"},
        DamagedCase{"CutNotAnObject",
                    R"({"format": "Vemlo Смета", "version": 1, "positions": [], "cut": 6000})",
                    "В смете настройки раскроя записаны не так"},
        DamagedCase{"CutStockLengthAsNumber",
                    R"({"format": "Vemlo Смета", "version": 1, "positions": [],)"
                    R"( "cut": {"stock": [{"length": 6000}]}})",
                    "В смете настройки раскроя записаны не так"},
        DamagedCase{"PositionNotAnObject",
                    R"({"format": "Vemlo Смета", "version": 1, "positions": [{}, 7]})",
                    "Позиция 2 записана не так"},
        DamagedCase{"NumberForAText", WithPosition(R"("size": 20)"),
                    "Позиция 1: поле «size» не текст"},
        DamagedCase{"ShapeNotAText", WithPosition(R"("shape": 0)"),
                    "Позиция 1: форма сечения не текст"},
        DamagedCase{"AlloyAsDensity", WithPosition(R"("alloy": 2.64)"),
                    "Позиция 1: сплав записан не так"},
        DamagedCase{"AlloyWithoutDesignation", WithPosition(R"("alloy": {"position": 3})"),
                    "Позиция 1: у сплава нет обозначения"},
        DamagedCase{"AlloyBeyondTheCatalogue",
                    WithPosition(R"("alloy": {"position": 82, "designation": "АМг6"})"),
                    "Позиция 1: номер сплава в каталоге неверен"},
        DamagedCase{"HugeAlloyPosition",
                    WithPosition(R"("alloy": {"position": 1e300, "designation": "АМг6"})"),
                    "Позиция 1: номер сплава в каталоге неверен"},
        DamagedCase{"NegativeAlloyPosition",
                    WithPosition(R"("alloy": {"position": -7, "designation": "АМг6"})"),
                    "Позиция 1: номер сплава в каталоге неверен"},
        DamagedCase{"FractionalAlloy",
                    WithPosition(R"("alloy": {"position": 1.5, "designation": "АМг6"})"),
                    "Позиция 1: номер сплава в каталоге неверен"},
        DamagedCase{"AlloyOfAnotherCatalogue",
                    WithPosition(R"j("alloy": {"position": 0, "designation": "1560 (АМг6)"})j"),
                    "Позиция 1: сплав №0 в каталоге не «1560 (АМг6)»"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Document, MissingFieldsReadAsEmptyTexts) {
    const estimate::DocumentReading reading = estimate::ReadDocument(
        WithPosition(R"("shape": "круглая", "size": "20", "alloy": {"designation": "амг6"})"));
    ASSERT_EQ(reading.error, "");
    ASSERT_EQ(reading.rows.size(), 1u);
    const estimate::Position& position = reading.rows[0].position;
    EXPECT_EQ(position.shape, calc::ShapeKind::Round);
    EXPECT_EQ(position.input(calc::PipeInput::MainDimension), "20");
    EXPECT_EQ(position.input(calc::PipeInput::Wall), "");
    EXPECT_EQ(position.alloy, alloys::FindAlloy("АМг6 (1560)")); // the entry that lists it first
    EXPECT_EQ(position.decimals, "");
}

} // namespace
