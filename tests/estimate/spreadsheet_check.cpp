// The list's CSV export and the clipboard's HTML table as LibreOffice Calc
// reads them. `write FOLDER` writes list.csv and rows.html for a list of
// tricky rows, the table with the cells the list window copies (thousands
// grouped, money with two decimals); `check FOLDER` reads Calc's conversions
// of them, list.fods and rows.fods, and checks every cell: numbers where the
// window shows a number, with the window's value, and texts, unchanged,
// everywhere else.
// It also reads the list's cells as Calc gives them to other programs
// (pasted.txt: tab-separated, numbers with an English decimal point) the way
// the list window pastes them: every number is the window's. And the cut
// plan's export (cut.csv, cut.fods): its figures are numbers, its texts texts.

#include "calc/number_text.h"
#include "encoding/utf8.h"
#include "estimate/cut/cut_view.h"
#include "estimate/formats/clipboard_table.h"
#include "estimate/formats/csv_columns.h"
#include "estimate/formats/list_csv.h"
#include "estimate/formats/pasted_table.h"
#include "estimate/list/list_table.h"
#include "estimate/list/value_texts.h"
#include "pipe_row.h"
#include "tests/support/flat_spreadsheet.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

using estimate::csv::Column;

estimate::PositionList TrickyList() {
    std::vector<estimate::ListRow> rows = {
        estimate_test::PipeRow("Стойка; \"левая\"\nвторой этаж", calc::ShapeKind::Round,
                               {"20", "", "2", "", "1000", "1"}, "2", 32),
        estimate_test::PipeRow("0123", calc::ShapeKind::Square, {"40", "", "2", "3", "6000", "10"},
                               "3", 0),
        estimate_test::PipeRow("Рама", calc::ShapeKind::Rectangular,
                               {"60,5", "40", "3", "1", "6000", "5"}, "4", 64),
        estimate_test::PipeRow("Профиль", calc::ShapeKind::GivenArea,
                               {"113,1", "", "", "", "6000", "2"}, "1", 2),
        estimate_test::PipeRow("Много", calc::ShapeKind::Round,
                               {"500", "", "10", "", "90000000", "100000000"}, "0", 5),
        estimate_test::PipeRow("Ошибка", calc::ShapeKind::Round, {"20", "", "11", "", "1000", "1"},
                               "2", 0),
    };
    // Names a spreadsheet would run as formulas, and names that are numbers.
    for (const char* name : {"=1+2", "=HYPERLINK(\"http://example.com/\"&A1;\"click\")",
                             "+7 (495) 000-00-00", "-1+1", "@SUM(A1:A2)", "-", "-5", "-1,5"})
        rows.push_back(estimate_test::PipeRow(name, calc::ShapeKind::Round,
                                              {"20", "", "2", "", "1000", "1"}, "2", 0));
    rows[0].position.price = "350,5";
    rows[0].position.coatingPerSquareMetre = "120";
    rows[2].position.price = "410";
    rows[2].position.priceBasis = estimate::PriceBasis::Metre;
    rows[3].position.price = "1000";
    rows[3].position.priceBasis = estimate::PriceBasis::Tonne;
    rows[4].position.price = "5000";
    rows[4].position.priceBasis = estimate::PriceBasis::Piece;
    estimate::PositionList list;
    list.assign(std::move(rows));
    return list;
}

bool IsNumberColumn(Column column) {
    switch (column) {
    case Column::Size:
    case Column::Height:
    case Column::Wall:
    case Column::Radius:
    case Column::Length:
    case Column::Count:
    case Column::Decimals:
    case Column::TotalMetres:
    case Column::MassPerMetre:
    case Column::MetresPerTonne:
    case Column::Area:
    case Column::LateralArea:
    case Column::Mass:
    case Column::Price:
    case Column::Coating:
    case Column::Cost:
        return true;
    default:
        return false;
    }
}

// What each cell must read as, and whether it is a number.
using Table = std::vector<estimate::ClipboardRow>;

// The export's records without its header.
Table CsvTable(const estimate::PositionList& list) {
    Table table;
    const std::string csv = estimate::ExportCsv(list);
    estimate::csv::Reader reader = estimate::csv::ReaderOf(csv);
    estimate::csv::Record record;
    reader.next(record);
    while (reader.next(record)) {
        estimate::ClipboardRow& row = table.emplace_back();
        for (std::size_t c = 0; c < record.size(); ++c)
            row.push_back({record[c], IsNumberColumn(static_cast<Column>(c))});
    }
    return table;
}

// The rows as the list window copies them, without the titles.
Table CopiedTable(const estimate::PositionList& list) {
    Table table;
    for (std::size_t r = 0; r < list.size(); ++r) {
        estimate::ClipboardRow& row = table.emplace_back();
        for (std::size_t c = 0; c < estimate::ListColumnCount; ++c) {
            const auto column = static_cast<estimate::ListColumn>(c);
            row.push_back({estimate::CellText(list, r, column), estimate::IsNumberColumn(column)});
        }
    }
    return table;
}

// The plan of the tricky list on 6000 mm bars, two on the rack, and 3000 mm
// ones: fractions of a millimetre, masses and money.
estimate::CutPlan TrickyCut(const estimate::PositionList& list) {
    estimate::CutSettings settings;
    settings.stock = {{"6000", "2"}, {"3000", ""}};
    settings.kerf = "2,5";
    return estimate::PlanListCuts(list, settings);
}

bool WriteFile(const QString& path, const std::string& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write(bytes.data(), static_cast<qint64>(bytes.size())) ==
               static_cast<qint64>(bytes.size());
}

int Write(const QString& folder) {
    const estimate::PositionList list = TrickyList();
    if (!WriteFile(folder + "/list.csv", estimate::ExportCsv(list)) ||
        !WriteFile(folder + "/rows.html", estimate::HtmlTable(CopiedTable(list), 0)) ||
        !WriteFile(folder + "/cut.csv", estimate::CutPlanCsv(TrickyCut(list)))) {
        std::fputs("cannot write the files\n", stderr);
        return 1;
    }
    return 0;
}

using Cell = test_support::SpreadsheetCell;

// The first table's cells, row by row.
std::optional<std::vector<std::vector<Cell>>> ReadCells(const QString& path) {
    std::optional<std::vector<test_support::SpreadsheetTable>> tables =
        test_support::ReadFlatSpreadsheet(path);
    if (!tables || tables->empty())
        return std::nullopt;
    return std::move(tables->front().rows);
}

// CSV cannot mark a field as text: Calc reads a name of digits as a number.
// The clipboard's table marks its texts, so there every text stays one.
enum class Texts { LookingLikeNumbersBecomeNumbers, StayTexts };

bool LooksLikeANumber(const std::string& text) {
    return calc::NumberFromText(text).has_value();
}

// The export marks a text that would run as a formula with a quote in front;
// Calc may show the text with the quote or take the quote as its mark.
std::string Unmarked(const std::string& text) {
    return text.starts_with('\'') ? text.substr(1) : text;
}

int Compare(const char* what, const std::vector<std::vector<Cell>>& cells, const Table& records,
            std::size_t firstRow, Texts texts) {
    int faults = 0;
    int numbers = 0;
    for (std::size_t r = 0; r < records.size(); ++r) {
        for (std::size_t c = 0; c < records[r].size(); ++c) {
            const std::string& expected = records[r][c].text;
            const bool inSheet = firstRow + r < cells.size() && c < cells[firstRow + r].size();
            const Cell cell = inSheet ? cells[firstRow + r][c] : Cell{};
            const auto fault = [&](const std::string& why) {
                std::fprintf(stderr, "%s, row %zu, column %zu (\"%s\"): %s\n", what, r + 1, c + 1,
                             expected.c_str(), why.c_str());
                ++faults;
            };
            if (cell.formula) {
                fault("a formula: \"" + cell.text + "\"");
            } else if (expected.empty()) {
                if (cell.number || !cell.text.empty())
                    fault("not empty: \"" + cell.text + "\"");
            } else if (records[r][c].number) {
                const std::optional<double> value = test_support::SpreadsheetValue(cell);
                const double wanted = *calc::NumberFromText(estimate::Ungrouped(expected));
                if (!cell.number || !value ||
                    std::fabs(*value - wanted) > std::fabs(wanted) * 1e-15)
                    fault("not the number; Calc has \"" + cell.text + "\" = " + cell.value);
                ++numbers;
            } else if (texts == Texts::LookingLikeNumbersBecomeNumbers &&
                       LooksLikeANumber(expected)) {
                continue;
            } else if (cell.number || (cell.text != expected && cell.text != Unmarked(expected))) {
                fault("not the text; Calc has \"" + cell.text + "\"");
            }
        }
    }
    std::printf("%s: %d numbers and the texts read as the window shows them\n", what, numbers);
    std::fflush(stdout);
    return faults;
}

int ComparePasted(const QString& file, const Table& records) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        std::fputs("cannot read Calc's tab-separated text\n", stderr);
        return 1;
    }
    const QByteArray bytes = in.readAll();
    const std::vector<estimate::PastedRow> rows = estimate::ReadPastedTable(
        std::string_view(bytes.data(), static_cast<std::size_t>(bytes.size())));
    int faults = 0;
    int numbers = 0;
    for (std::size_t r = 0; r < records.size(); ++r) {
        for (std::size_t c = 0; c < records[r].size(); ++c) {
            const std::string& expected = records[r][c].text;
            const std::string pasted =
                r + 1 < rows.size() && c < rows[r + 1].size() ? rows[r + 1][c] : std::string();
            const auto fault = [&](const std::string& why) {
                std::fprintf(stderr, "pasted cells, row %zu, column %zu (\"%s\"): %s\n", r + 1,
                             c + 1, expected.c_str(), why.c_str());
                ++faults;
            };
            if (!expected.empty() && IsNumberColumn(static_cast<Column>(c))) {
                const std::optional<double> value =
                    calc::NumberFromText(estimate::PastedNumberText(pasted));
                const double wanted = *calc::NumberFromText(expected);
                if (!value || std::fabs(*value - wanted) > std::fabs(wanted) * 1e-15)
                    fault("not the number; Calc gave \"" + pasted + "\"");
                ++numbers;
            } else if (!LooksLikeANumber(expected) && pasted != expected &&
                       pasted != Unmarked(expected)) {
                fault("not the text; Calc gave \"" + pasted + "\"");
            }
        }
    }
    std::printf("pasted cells: %d numbers and the texts read as the window shows them\n", numbers);
    std::fflush(stdout);
    return faults;
}

// The plan's records without the header: every figure a number.
Table CutTable(const estimate::PositionList& list) {
    Table table;
    const std::vector<estimate::csv::Record> records = estimate::CutPlanRecords(TrickyCut(list));
    for (std::size_t r = 1; r < records.size(); ++r) {
        estimate::ClipboardRow& row = table.emplace_back();
        for (const std::string& field : records[r])
            row.push_back({field, LooksLikeANumber(field)});
    }
    return table;
}

int Check(const QString& folder) {
    const estimate::PositionList list = TrickyList();
    const auto csv = ReadCells(folder + "/list.fods");
    const auto html = ReadCells(folder + "/rows.fods");
    const auto cut = ReadCells(folder + "/cut.fods");
    if (!csv || !html || !cut) {
        std::fputs("cannot read Calc's conversions\n", stderr);
        return 1;
    }
    // The copied rows hold what Calc must read through: a grouped amount
    // with its two decimals ("1 500,40").
    const Table copied = CopiedTable(list);
    const bool grouped = std::ranges::any_of(copied, [](const estimate::ClipboardRow& row) {
        const std::string& cost = row[static_cast<std::size_t>(estimate::ListColumn::Cost)].text;
        return cost.find(estimate::GroupSeparator) != std::string::npos &&
               cost.find(',') + 3 == cost.size();
    });
    if (!grouped)
        std::fputs("the copied rows have no grouped amount with two decimals\n", stderr);
    const int faults =
        Compare("CSV export", *csv, CsvTable(list), 1, Texts::LookingLikeNumbersBecomeNumbers) +
        Compare("clipboard table", *html, copied, 0, Texts::StayTexts) + (grouped ? 0 : 1) +
        ComparePasted(folder + "/pasted.txt", CsvTable(list)) +
        Compare("cut plan", *cut, CutTable(list), 1, Texts::StayTexts);
    return faults == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    return test_support::WriteOrCheck(argc, argv, "spreadsheet_check", Write, Check);
}
