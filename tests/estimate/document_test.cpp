/*
 * Checks how a cost list, its offer header and its cut settings go to bytes and back:
 * DocumentBytes writes a document, and ReadDocument must return rows, header and settings equal to
 * what went in. Older documents are read too, with defaults for what they lacked, and are written
 * again in the current form. Damaged bytes are refused whole, with a message that names the fault
 * and no rows kept. Square() and EveryKindOfRow() supply the rows, and WithPosition builds
 * one-position documents for the damaged and missing-field cases.
 */
#include "alloys/alloy_lookup.h"
#include "estimate/formats/document.h"
#include "estimate/list/position.h"
#include "estimate/list/value_texts.h"
#include "estimate/offer/charge.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <ostream>
#include <string>
#include <string_view>

namespace {

using Row = estimate::ListRow;

// A square pipe whose name holds a quote, a semicolon and a line break, and whose coating uses a
// decimal comma. Writing must escape these and reading must restore them exactly.
Row Square() {
    Row row;
    row.position.name = "Стойка \"левая\"; 2-й этаж\nсклад";
    row.position.shape = calc::ShapeKind::Square;
    row.position.inputs = {"40", "", "2", "3", "6000", "10"};
    row.position.alloy = 32;
    row.position.decimals = "3";
    row.position.price = "350";
    row.position.coatingPerSquareMetre = "120,5";
    return row;
}

// Every kind of row the list can hold: a pipe, a row without shape or alloy,
// rows whose shape and alloy texts named nothing, and a row whose mass from
// a CSV file made no count.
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
    // 81 goes through the round trip here, while 82 is refused below as beyond the catalogue, so
    // this row tests the top of the range.
    lastAlloy.position.alloy = 81;
    std::vector<Row> rows = {Square(), nothing, unknown, lastAlloy};
    // One row for each price basis, so every basis the writer knows goes through a file.
    for (const estimate::PriceBasis basis : estimate::AllPriceBases) {
        Row priced = Square();
        priced.position.priceBasis = basis;
        rows.push_back(priced);
    }
    Row unknownBasis = Square();
    unknownBasis.position.priceBasis.reset();
    unknownBasis.unknownPriceBasis = "пуд";
    rows.push_back(unknownBasis);
    Row noCountOfMass = Square();
    // A cleared count together with a negative wanted mass: the document must keep such a row, and
    // its mass text, as they are.
    noCountOfMass.position.input(calc::PipeInput::Count).clear();
    noCountOfMass.wantedMass = "-0,5 т";
    rows.push_back(noCountOfMass);
    return rows;
}

TEST(Document, KeepsEveryRowThroughAFile) {
    const std::vector<Row> rows = EveryKindOfRow();
    const estimate::DocumentReading reading =
        estimate::ReadDocument(estimate::DocumentBytes({.rows = rows}));
    EXPECT_EQ(reading.error, "");
    ASSERT_EQ(reading.document.rows.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Streaming i names the first row that differs.
        EXPECT_EQ(reading.document.rows[i], rows[i]) << i;
    }
}

TEST(Document, KeepsTheOffersHeaderThroughAFile) {
    estimate::Offer offer;
    offer.customer = "ООО \"Ромашка\"\nг. Самара";
    offer.order = "Заказ № 17";
    offer.supplier = "ИП Иванов";
    offer.note = "Доставка за счёт покупателя";
    // A zero rate, a negative markup with a decimal comma and both VAT switches on: each must come
    // back equal, not replaced by a default.
    offer.vatRate = "0";
    offer.markup = "-7,5";
    offer.number = "КП-017";
    offer.bik = "044525225";
    offer.vatIncluded = true;
    offer.vatByLines = true;
    const estimate::DocumentReading reading =
        estimate::ReadDocument(estimate::DocumentBytes({.rows = EveryKindOfRow(), .offer = offer}));
    // The header and the rows travel through one file without disturbing each other.
    EXPECT_EQ(reading.error, "");
    EXPECT_EQ(reading.document.offer, offer);
    EXPECT_EQ(reading.document.rows.size(), EveryKindOfRow().size());
}

// A rate that is no number is the user's text: it is kept, and the totals
// name it (offer.h), rather than the whole list being refused.
TEST(Document, TakesARateThatIsNoNumberAsTyped) {
    const estimate::DocumentReading reading = estimate::ReadDocument(
        R"({"format": "Vemlo Смета", "version": 2, "offer": {"vat": "двадцать"}, "positions": []})");
    EXPECT_EQ(reading.error, "");
    EXPECT_EQ(reading.document.offer.vatRate, "двадцать");
    EXPECT_EQ(reading.document.offer.customer, "");
    // A header without a rate has the rate of its day, not a new list's.
    EXPECT_EQ(estimate::ReadDocument(
                  R"({"format": "Vemlo Смета", "version": 2, "offer": {}, "positions": []})")
                  .document.offer.vatRate,
              "20");
}

// A document the previous version wrote, kept as it wrote it.
TEST(Document, ReadsAVersionOneDocumentWithTheDefaultHeader) {
    // Opened in binary mode so the bytes reach ReadDocument unchanged. A missing file leaves the
    // text empty, which is refused as not a cost list, so the ASSERT stops the test.
    std::ifstream file(std::string(DOCUMENTS_DIR) + "/version-1.json", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), {}};
    const estimate::DocumentReading reading = estimate::ReadDocument(bytes);
    ASSERT_EQ(reading.error, "");
    // At the rate of its day, which a new list would not take.
    estimate::Offer stored;
    stored.vatRate = "20";
    // A file without a header must give a default Offer in every field except the rate, which
    // reads as 20.
    EXPECT_EQ(reading.document.offer, stored);
    ASSERT_EQ(reading.document.rows.size(), 2u);
    // The first row is Square() with a plain name, so the file's first position must carry every
    // other value of Square().
    Row square = Square();
    square.position.name = "Стойка";
    EXPECT_EQ(reading.document.rows[0].position, square.position);
    EXPECT_EQ(reading.document.rows[1].position.name, "Поручень");
    EXPECT_EQ(reading.document.rows[1].position.alloy, std::nullopt);
    EXPECT_EQ(reading.document.rows[1].position.input(calc::PipeInput::Count), "4");
}

// A document as the program wrote it before a price had a basis: every
// value reads as it was, and the prices are per kg.
constexpr std::string_view VersionOneDocument =
    R"doc({"format": "Vemlo Смета", "version": 1, "positions": [
    {"name": "Стойка", "shape": "квадратная", "size": "40", "height": "", "wall": "2", "radius": "3", "length": "6000", "count": "10", "alloy": {"position": 32, "designation": "1560 (АМг6)"}, "decimals": "3", "price": "350", "coating": "120,5"},
    {"name": "Профиль", "shape": "площадь", "size": "113,1", "height": "", "wall": "", "radius": "", "length": "3000", "count": "2", "alloy": {"position": 15, "designation": "1310 (АД31)"}, "decimals": "1", "price": "", "coating": ""},
    {"name": "Без формы", "shape": null, "size": "20", "height": "", "wall": "2", "radius": "", "length": "1000", "count": "1", "alloy": null, "decimals": "2", "price": "410,5", "coating": ""}
]}
)doc";

TEST(Document, ReadsAVersionOneDocumentUnchanged) {
    const estimate::DocumentReading reading = estimate::ReadDocument(VersionOneDocument);
    ASSERT_EQ(reading.error, "");
    ASSERT_EQ(reading.document.rows.size(), 3u);
    estimate::Position square;
    square.name = "Стойка";
    square.shape = calc::ShapeKind::Square;
    square.inputs = {"40", "", "2", "3", "6000", "10"};
    square.alloy = 32;
    square.decimals = "3";
    square.price = "350";
    square.coatingPerSquareMetre = "120,5";
    // Only this row's basis is set; the other two rows keep whatever basis a new Position has.
    square.priceBasis = estimate::PriceBasis::Kilogram;
    estimate::Position profile;
    profile.name = "Профиль";
    // The shape text «площадь» reads as GivenArea, and its empty wall and radius stay empty texts.
    profile.shape = calc::ShapeKind::GivenArea;
    profile.inputs = {"113,1", "", "", "", "3000", "2"};
    profile.alloy = 15;
    profile.decimals = "1";
    estimate::Position shapeless;
    shapeless.name = "Без формы";
    // A null shape and a null alloy read as no value, not as the first entry of either list.
    shapeless.shape.reset();
    shapeless.inputs = {"20", "", "2", "", "1000", "1"};
    shapeless.alloy.reset();
    shapeless.decimals = "2";
    shapeless.price = "410,5";
    EXPECT_EQ(reading.document.rows[0].position, square);
    EXPECT_EQ(reading.document.rows[1].position, profile);
    EXPECT_EQ(reading.document.rows[2].position, shapeless);
    // Every shape and alloy text here either named a known entry or was null, so no row keeps
    // unknown text.
    for (const Row& row : reading.document.rows) {
        EXPECT_EQ(row.unknownShape, "");
        EXPECT_EQ(row.unknownAlloy, "");
        EXPECT_EQ(row.unknownPriceBasis, "");
    }
    // Its cost is the mass at 350 руб/кг, as it was.
    const estimate::PositionValues values = estimate::EvaluatePosition(square);
    ASSERT_TRUE(values.valid());
    // The cost adds two charges: the shown mass text at 350 and the square-metre text at 120,5.
    // ChargedAmount returns an optional, which is dereferenced here because both texts are
    // numbers.
    EXPECT_EQ(values.cost,
              *estimate::ChargedAmount(estimate::ShownMassText(square, values), "350") +
                  *estimate::ChargedAmount(estimate::SquareMetresText(values), "120,5"));
    // Written again, it is a document of this version with the basis given.
    const std::string bytes = estimate::DocumentBytes({.rows = reading.document.rows});
    // Written back, the document takes the current form: the version field becomes 3, and the
    // price basis is written out, here as «кг».
    EXPECT_NE(bytes.find("\"version\": 3"), std::string::npos);
    EXPECT_NE(bytes.find("\"priceBasis\": \"кг\""), std::string::npos);
}

TEST(Document, MorePositionsThanTheListHasRoomForAreRefused) {
    const std::vector<Row> rows = EveryKindOfRow();
    const std::string bytes = estimate::DocumentBytes({.rows = rows});
    // The second argument caps the number of positions. One fewer than the rows makes the reader
    // refuse the whole document; a cap equal to the count reads them all.
    const estimate::DocumentReading over = estimate::ReadDocument(bytes, rows.size() - 1);
    EXPECT_TRUE(over.document.rows.empty());
    EXPECT_EQ(over.error, "В смете может быть не больше 1000000 позиций");
    EXPECT_EQ(estimate::ReadDocument(bytes, rows.size()).document.rows.size(), rows.size());
}

TEST(Document, StoresTheAlloyAsPositionAndDesignationNeverAsDensity) {
    const std::string bytes = estimate::DocumentBytes({.rows = {Square()}});
    EXPECT_TRUE(bytes.find("\"position\": 32") != std::string::npos);
    EXPECT_TRUE(bytes.find("\"designation\": \"1560 (АМг6)\"") != std::string::npos);
    // Neither the comma nor the dot spelling of 2,64 may appear anywhere in the bytes.
    EXPECT_EQ(bytes.find("2,64"), std::string::npos);
    EXPECT_EQ(bytes.find("2.64"), std::string::npos);
}

// The cut plan's settings go with the list, as typed; a document written
// before they were (or by hand without them) reads with the defaults, field
// by field.
TEST(Document, KeepsTheCutPlansSettings) {
    estimate::CutSettings cut;
    // The second stock entry has an empty count, and minOffcut is empty. Empty texts must survive
    // as empty rather than turn into defaults.
    cut.stock = {{"6000", "4"}, {"3000,5", ""}};
    cut.kerf = "2,5";
    cut.trim = "10";
    cut.minOffcut = "";
    const estimate::DocumentReading reading =
        estimate::ReadDocument(estimate::DocumentBytes({.rows = EveryKindOfRow(), .cut = cut}));
    EXPECT_EQ(reading.error, "");
    EXPECT_EQ(reading.document.cut, cut);
    EXPECT_EQ(reading.document.rows.size(), EveryKindOfRow().size());

    // A document with no cut member at all reads with default settings.
    EXPECT_EQ(estimate::ReadDocument(R"({"format": "Vemlo Смета", "version": 1, "positions": []})")
                  .document.cut,
              estimate::CutSettings{});
    estimate::CutSettings kerfOnly;
    // A cut object holding only a kerf keeps the default for every other field.
    kerfOnly.kerf = "4";
    EXPECT_EQ(
        estimate::ReadDocument(
            R"({"format": "Vemlo Смета", "version": 1, "positions": [], "cut": {"kerf": "4"}})")
            .document.cut,
        kerfOnly);
}

// A document of one position, with the position's fields replaced.
std::string WithPosition(const std::string& fields) {
    // fields is pasted between the braces as raw JSON members, so it must be valid JSON text; the
    // document's version field is 1.
    return R"({"format": "Vemlo Смета", "version": 1, "positions": [{)" + fields + "}]}";
}

// name labels the case in test output and becomes the test's name suffix, so it must be a valid
// identifier. error is the exact message expected.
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
    // Whatever the fault, no position read before it may remain.
    EXPECT_TRUE(reading.document.rows.empty());
}

// The alloy cases show that a position number must be a whole number inside the catalogue, however
// the JSON spells it, and must match the designation written with it. A wrong JSON type in a
// header, setting or position field refuses the whole file.
INSTANTIATE_TEST_SUITE_P(
    Documents, DamagedDocumentTest,
    testing::Values(
        DamagedCase{"Empty", "", "Файл не является сметой"},
        DamagedCase{"CutShort", R"({"format": "Vemlo Смета", "version": 1, "positions": [{"na)",
                    "Файл не является сметой"},
        DamagedCase{"Csv", "Позиция;Форма\r\n", "Файл не является сметой"},
        DamagedCase{"ForeignJson", R"({"version": 1, "positions": []})", "Файл не является сметой"},
        DamagedCase{"NewerVersion", R"({"format": "Vemlo Смета", "version": 4, "positions": []})",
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
        DamagedCase{"OfferNotAnObject",
                    R"({"format": "Vemlo Смета", "version": 2, "offer": "ООО", "positions": []})",
                    "Реквизиты сметы записаны не так"},
        DamagedCase{
            "OfferRateAsNumber",
            R"({"format": "Vemlo Смета", "version": 2, "offer": {"vat": 20}, "positions": []})",
            "Реквизиты сметы записаны не так"},
        DamagedCase{"OfferSwitchAsText",
                    R"({"format": "Vemlo Смета", "version": 3, "offer": {"vatIncluded": "да"},)"
                    R"( "positions": []})",
                    "Реквизиты сметы записаны не так"},
        DamagedCase{"NumberForAText", WithPosition(R"("size": 20)"),
                    "Позиция 1: поле «size» не текст"},
        DamagedCase{"ShapeNotAText", WithPosition(R"("shape": 0)"),
                    "Позиция 1: форма сечения не текст"},
        DamagedCase{"PriceBasisNotAText", WithPosition(R"("priceBasis": 1000)"),
                    "Позиция 1: поле «priceBasis» не текст"},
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
    ASSERT_EQ(reading.document.rows.size(), 1u);
    const estimate::Position& position = reading.document.rows[0].position;
    EXPECT_EQ(position.shape, calc::ShapeKind::Round);
    EXPECT_EQ(position.input(calc::PipeInput::MainDimension), "20");
    EXPECT_EQ(position.input(calc::PipeInput::Wall), "");
    EXPECT_EQ(position.alloy, alloys::FindAlloy("АМг6 (1560)")); // the entry that lists it first
    // Missing decimals read as empty text, not as a default number of decimals.
    EXPECT_EQ(position.decimals, "");
}

} // namespace
