#include "estimate/formats/list_csv.h"
#include "estimate/list/section_text.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using Row = estimate::ListRow;

Row Pipe(std::string name, calc::ShapeKind shape, std::array<std::string, 6> inputs,
         std::optional<std::size_t> alloy) {
    Row row;
    row.position.name = std::move(name);
    row.position.shape = shape;
    row.position.inputs = std::move(inputs);
    row.position.alloy = alloy;
    row.position.decimals = "2";
    return row;
}

estimate::PositionList Listed(std::vector<Row> rows) {
    estimate::PositionList list;
    list.assign(std::move(rows));
    return list;
}

TEST(ExportCsv, WritesTheHeaderAndTheWindowsTexts) {
    Row priced =
        Pipe("Труба; \"круглая\"", calc::ShapeKind::Round, {"20", "", "2", "", "1000", "1"}, 32);
    priced.position.price = "300";
    const std::string csv = estimate::ExportCsv(Listed({priced}));
    EXPECT_EQ(csv, "\xEF\xBB\xBFПозиция;Форма;Размер;Высота;Стенка;Радиус;Длина;Количество;Сплав;"
                   "Знаков;Длина всего, м;S бок, м²;Масса, кг;Масса 1 м, кг;Метров в тонне;Цена, "
                   "руб;Цена за;Покрытие, руб/м²;Стоимость, руб;Ошибка\r\n"
                   "\"Труба; \"\"круглая\"\"\";круглая;20;;2;;1000;1;1560 (АМг6);2;1;0,06283185;"
                   "0,3;0,3;3349,22;300;кг;;90,00;\r\n");
}

// The offer's totals follow the rows as a spreadsheet reads them, and an
// import of the file passes over them: the list comes back as it was.
TEST(ExportCsv, CarriesTheOffersTotalsWhichTheImportPassesOver) {
    Row priced = Pipe("Итого", calc::ShapeKind::Round, {"20", "", "2", "", "1000", "1"}, 32);
    priced.position.price = "300";
    const estimate::PositionList list = Listed({priced});
    estimate::Offer offer;
    offer.markup = "10";
    const std::string csv = estimate::ExportCsv(list, &offer);
    // 0,3 kg · 330,00 = 99,00; 22 % of it 21,78.
    const std::string empty(13, ';');
    for (const std::string& line : {"\r\nИтого без НДС;" + empty + ";;;;99,00;\r\n",
                                    "\r\nНДС 22 %;" + empty + ";;;;21,78;\r\n",
                                    "\r\nВсего с НДС;" + empty + ";;;;120,78;\r\n"})
        EXPECT_NE(csv.find(line), std::string::npos) << line;
    const estimate::CsvImport import = estimate::ImportCsv(estimate::csv::ReaderOf(csv));
    ASSERT_FALSE(import.error.has_value());
    ASSERT_EQ(import.rows.size(), 1u); // a position named «Итого» stays one
    EXPECT_EQ(import.rows[0].position, priced.position);
    EXPECT_EQ(estimate::ExportCsv(Listed(import.rows)), estimate::ExportCsv(list));
}

// Every basis of a price, and a text that names none, go out and come back
// as they were; the cost follows the basis.
TEST(ExportCsv, ImportsEveryPriceBasisBack) {
    std::vector<Row> rows;
    for (const estimate::PriceBasis basis : estimate::AllPriceBases) {
        Row row = Pipe("", calc::ShapeKind::Round, {"20", "", "2", "", "6000", "10"}, 15);
        row.position.price = "720";
        row.position.priceBasis = basis;
        rows.push_back(row);
    }
    Row unknown = rows.front();
    unknown.position.priceBasis.reset();
    unknown.unknownPriceBasis = "пуд";
    rows.push_back(unknown);
    const estimate::PositionList list = Listed(rows);
    const std::string csv = estimate::ExportCsv(list);
    // 18,39 kg, 0,01839 t (as shown), 60 m, 10 pipes at 720 руб.
    for (const char* line : {";кг;;13240,80;", ";т;;13,24;", ";м;;43200,00;", ";шт;;7200,00;",
                             ";пуд;;;Цена за «пуд»: нет такой единицы, есть кг, т, м и шт"})
        EXPECT_NE(csv.find(line), std::string::npos) << line;

    const estimate::CsvImport import = estimate::ImportCsv(estimate::csv::ReaderOf(csv));
    ASSERT_FALSE(import.error.has_value());
    ASSERT_EQ(import.rows.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(import.rows[i].position, rows[i].position) << i;
        EXPECT_EQ(import.rows[i].unknownPriceBasis, rows[i].unknownPriceBasis) << i;
    }
}

// A spreadsheet's basis may be the price's unit, in any case, with blanks.
TEST(ImportCsv, ReadsTheBasisByItsUnitOrThePricesUnit) {
    const estimate::CsvImport import = estimate::ImportCsv(estimate::csv::ReaderOf(
        "Позиция;Форма;Размер;Стенка;Длина;Количество;Сплав;Знаков;Цена, руб;Цена за\n"
        "а;круглая;20;2;1000;1;АД31;2;300;руб/т\n"
        "б;круглая;20;2;1000;1;АД31;2;300; Руб/М \n"
        "в;круглая;20;2;1000;1;АД31;2;300;ШТ\n"
        "г;круглая;20;2;1000;1;АД31;2;300;\n"));
    ASSERT_FALSE(import.error.has_value());
    ASSERT_EQ(import.rows.size(), 4u);
    using estimate::PriceBasis;
    const PriceBasis expected[] = {PriceBasis::Tonne, PriceBasis::Metre, PriceBasis::Piece,
                                   PriceBasis::Kilogram};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(import.rows[i].position.priceBasis, expected[i]) << i;
}

TEST(ExportCsv, ImportsBackAsTheSameRowsWithTheirReasons) {
    Row unknown = Pipe("?", calc::ShapeKind::Round, {"20", "", "2", "", "1000", "1"}, std::nullopt);
    unknown.position.shape.reset();
    unknown.unknownShape = "овальная";
    unknown.unknownAlloy = "Сталь 20";
    const estimate::PositionList list =
        Listed({Pipe("a", calc::ShapeKind::Rectangular, {"60", "40", "3", "1", "6000", "5"}, 2),
                Pipe("b", calc::ShapeKind::Round, {"20", "", "11", "", "1000", "1"}, 0), unknown});
    const std::string csv = estimate::ExportCsv(list);
    EXPECT_NE(csv.find(";Стенка больше половины диаметра\r\n"), std::string::npos);
    EXPECT_NE(csv.find(";овальная;"), std::string::npos);

    const estimate::CsvImport import = estimate::ImportCsv(estimate::csv::ReaderOf(csv));
    ASSERT_FALSE(import.error.has_value());
    ASSERT_EQ(import.rows.size(), list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(import.rows[i].position, list.row(i).position) << i;
        EXPECT_EQ(import.rows[i].unknownShape, list.row(i).unknownShape) << i;
        EXPECT_EQ(import.rows[i].unknownAlloy, list.row(i).unknownAlloy) << i;
    }
    EXPECT_EQ(Listed(import.rows).faultText(2), "Неизвестная форма сечения «овальная»");
}

// A document can hold any character in a name; the export stays a text file
// that the import reads back, with U+FFFD for what no text file holds.
TEST(ExportCsv, ControlCharactersInNamesImportBackAsReplacements) {
    Row odd = Pipe(std::string("a\0b"
                               "\x01"
                               "c\x1F\x7F\td\r\ne",
                               12),
                   calc::ShapeKind::Round, {"20", "", "2", "", "1000", "1"}, 0);
    odd.unknownAlloy = "\x02";
    const estimate::CsvImport import =
        estimate::ImportCsv(estimate::csv::ReaderOf(estimate::ExportCsv(Listed({odd}))));
    ASSERT_FALSE(import.error.has_value()) << import.error->message;
    ASSERT_EQ(import.rows.size(), 1u);
    EXPECT_EQ(import.rows[0].position.name, "a\uFFFDb\uFFFDc\uFFFD\uFFFD\td\r\ne");
    EXPECT_EQ(import.rows[0].unknownAlloy, "\uFFFD");
}

// The quote that keeps a spreadsheet from running a name comes off again on
// import, and a name that begins with a quote of its own keeps it.
TEST(ExportCsv, NamesThatLookLikeFormulasImportBackUnchanged) {
    std::vector<Row> rows;
    for (const char* name : {"=1+2", "'=1+2", "''@x", "'", "'a", "-5", "-"})
        rows.push_back(Pipe(name, calc::ShapeKind::Round, {"20", "", "2", "", "1000", "1"}, 0));
    const std::string csv = estimate::ExportCsv(Listed(rows));
    EXPECT_NE(csv.find("\r\n'=1+2;"), std::string::npos);
    EXPECT_NE(csv.find("\r\n''=1+2;"), std::string::npos);
    EXPECT_NE(csv.find("\r\n-5;"), std::string::npos);
    const estimate::CsvImport import = estimate::ImportCsv(estimate::csv::ReaderOf(csv));
    ASSERT_EQ(import.rows.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(import.rows[i].position.name, rows[i].position.name);
}

TEST(ImportCsv, TakesColumnsInAnyOrderAndNothingOfAFileThatIsNoCsv) {
    const estimate::CsvImport fine = estimate::ImportCsv(estimate::csv::ReaderOf(
        "Длина;Сплав;Форма;Размер;Стенка;Количество;Знаков\n1000;амг6;0;20;2;1;2\n"));
    ASSERT_EQ(fine.rows.size(), 1u);
    EXPECT_EQ(Listed(fine.rows).values(0).massText, "0,3");

    const estimate::CsvImport broken = estimate::ImportCsv(
        estimate::csv::ReaderOf("Форма;Размер\r\nкруглая;20\r\nкруглая;\"30\r\n"));
    EXPECT_TRUE(broken.rows.empty());
    ASSERT_TRUE(broken.error.has_value());
    EXPECT_EQ(broken.error->line, 3u);

    const estimate::CsvImport empty = estimate::ImportCsv(estimate::csv::ReaderOf(""));
    EXPECT_TRUE(empty.rows.empty());
    EXPECT_FALSE(empty.error.has_value());
}

// Rows past the room the list has are refused at the first of them, and
// nothing of the file is taken; as many as there is room for are taken.
TEST(ImportCsv, RefusesRowsPastTheRoomOfTheList) {
    const std::string csv = "Форма;Размер\r\nкруглая;20\r\nкруглая;30\r\nкруглая;40\r\n";
    const estimate::CsvImport over = estimate::ImportCsv(estimate::csv::ReaderOf(csv), 2);
    EXPECT_TRUE(over.rows.empty());
    ASSERT_TRUE(over.error.has_value());
    EXPECT_EQ(over.error->line, 4u);
    EXPECT_EQ(over.error->message, "В смете может быть не больше 1000000 позиций");
    EXPECT_EQ(estimate::ImportCsv(estimate::csv::ReaderOf(csv), 3).rows.size(), 3u);
}

} // namespace

namespace titles {

// What a spreadsheet saves of rows pasted from the list window, with a
// decimal point, reads back as the same pipes.
TEST(ImportCsv, ReadsTheWindowsOwnTitlesAndDecimalPoints) {
    const estimate::CsvImport import = estimate::ImportCsv(estimate::csv::ReaderOf(
        "№;Позиция;Сечение;Сплав;Длина, мм;Кол-во, шт;S бок, м²;Масса, кг;Знаков;Цена, руб/кг\n"
        "1;Стойка;▭60×40×2 R3;1560 (АМг6);6000;4;1,2;5;2;385.5\n"
        "2;Труба;Ø25.4×1.5;АД31;1000.5;1;;;2;\n"));
    ASSERT_FALSE(import.error.has_value());
    ASSERT_EQ(import.rows.size(), 2u);
    EXPECT_TRUE(import.unknownColumns.empty());
    const estimate::Position& first = import.rows[0].position;
    EXPECT_EQ(first.shape, calc::ShapeKind::Rectangular);
    EXPECT_EQ(estimate::SectionText(first), "▭60×40×2 R3");
    EXPECT_EQ(first.input(calc::PipeInput::Count), "4");
    EXPECT_EQ(first.price, "385,5");
    // The header of older files: the price is per kg.
    EXPECT_EQ(first.priceBasis, estimate::PriceBasis::Kilogram);
    const estimate::Position& second = import.rows[1].position;
    EXPECT_EQ(estimate::SectionText(second), "Ø25,4×1,5");
    EXPECT_EQ(second.input(calc::PipeInput::Length), "1000,5");
    EXPECT_TRUE(estimate::EvaluatePosition(second).valid());
    EXPECT_EQ(estimate::ImportSummary(import), "добавлено позиций: 2");
}

// An import never says only "добавлено позиций: 12" of rows it could not read.
TEST(ImportCsv, NamesTheColumnsItDidNotRecogniseAndTheRowsWithoutASection) {
    const estimate::CsvImport none =
        estimate::ImportCsv(estimate::csv::ReaderOf("Диаметр;Толщина\n20;2\n"));
    ASSERT_TRUE(none.error.has_value());
    EXPECT_TRUE(none.rows.empty());
    EXPECT_EQ(none.error->message,
              "ни один столбец не описывает трубу; не распознаны: «Диаметр», «Толщина»");

    const estimate::CsvImport some = estimate::ImportCsv(estimate::csv::ReaderOf(
        "Позиция;Форма;Диаметр;Длина\nа;круглая;20;1000\nб;круглая;20;1000\n"));
    ASSERT_FALSE(some.error.has_value());
    EXPECT_EQ(estimate::ImportSummary(some),
              "добавлено позиций: 2, из них без сечения: 2; не распознаны столбцы: «Диаметр»");
}

} // namespace titles

// A row may give the mass of its order in place of a count: the count is
// the fewest pieces that make it; a count given wins; a mass that makes no
// count is the row's reason, and the row counts in no total.
TEST(ImportCsv, AMassInPlaceOfACountGivesTheCount) {
    const struct {
        const char* name;
        const char* count;
        const char* mass;
        const char* countAfter;
        const char* reason;
    } cases[] = {
        // Ø20×2 at 2,7 g/cm³, 1 m: 0,30536 kg; 10 kg is 32,7 pieces.
        {"mass given", "", "10", "33", ""},
        {"tonnes", "", "0,01 т", "33", ""},
        {"decimal point and kg", "", "10.0 кг", "33", ""},
        {"count given wins", "2", "10", "2", ""},
        {"neither", "", "", "", "Не указано количество труб"},
        {"not a number", "", "много", "", "Масса заказа «много» — не число"},
        {"negative", "", "-1", "", "Масса заказа должна быть больше нуля: «-1»"},
        {"beyond range", "", "1E400", "", "Масса заказа вне диапазона чисел: «1E400»"},
    };
    std::string file =
        "Позиция;Форма;Размер;Стенка;Длина;Количество;Сплав;Знаков;Масса заказа, кг\n";
    for (const auto& c : cases)
        file += std::string(c.name) + ";круглая;20;2;1000;" + c.count + ";1010;2;" + c.mass + "\n";
    const estimate::CsvImport import = estimate::ImportCsv(estimate::csv::ReaderOf(file));
    ASSERT_FALSE(import.error.has_value());
    EXPECT_TRUE(import.unknownColumns.empty());
    const estimate::PositionList list = Listed(import.rows);
    ASSERT_EQ(list.size(), std::size(cases));
    std::size_t valid = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(list.row(i).position.input(calc::PipeInput::Count), cases[i].countAfter);
        EXPECT_EQ(list.faultText(i), cases[i].reason);
        valid += std::string_view(cases[i].reason).empty() ? 1 : 0;
    }
    EXPECT_EQ(list.totals().validCount, valid);

    // The column is no output: the export writes the count found.
    std::vector<Row> counted;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list.row(i).wantedMass.empty())
            counted.push_back(list.row(i));
    }
    const std::string exported = estimate::ExportCsv(Listed(counted));
    EXPECT_EQ(exported.substr(0, exported.find('\n')).find("Масса заказа"), std::string::npos);

    // A mass that made no count goes out with its row, which the import
    // then gives back with its reason.
    const estimate::CsvImport again =
        estimate::ImportCsv(estimate::csv::ReaderOf(estimate::ExportCsv(list)));
    ASSERT_FALSE(again.error.has_value());
    EXPECT_EQ(again.rows, import.rows);
}
