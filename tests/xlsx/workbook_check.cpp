// The list's workbooks as LibreOffice Calc reads them. `write FOLDER` writes
// book0.xlsx … book2.xlsx of a varied list (every shape and price basis, rows
// that are no pipe, 0 to 15 decimals, long and formula-like names), each with
// another markup and НДС, the first with its cut plan, in the locale the
// environment gives (the test runs it under a Russian one, in which a
// careless writer puts "0,645" into the file). `check FOLDER` reads Calc's
// conversions of them, FOLDER/MODE/bookN.fods, and checks every cell against
// the workbook the core makes: each number a number with this program's
// value and shown with its digits, each formula's value this program's
// figure, each text the same text.

#include "calc/number_text.h"
#include "estimate/formats/list_workbook.h"
#include "pipe_row.h"
#include "tests/support/flat_spreadsheet.h"
#include "xlsx/workbook_file.h"

#include <QFile>
#include <QString>
#include <array>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using estimate::WorkbookCell;

constexpr estimate::SheetDate Date = {2026, 3, 7};
constexpr std::int64_t Created = 1772841600; // 2026-03-07 00:00 UTC

estimate::PositionList VariedList() {
    using calc::ShapeKind;
    using estimate::PriceBasis;
    using estimate_test::PipeRow;
    std::vector<estimate::ListRow> rows = {
        PipeRow("Стойка; \"левая\"\nвторой этаж", ShapeKind::Round,
                {"20", "", "2", "", "1000", "3"}, "2", 32),
        PipeRow("0123", ShapeKind::Square, {"40", "", "2", "3", "6000", "10"}, "3", 0),
        PipeRow("Рама", ShapeKind::Rectangular, {"60,5", "40", "3", "1", "6000", "5"}, "4", 64),
        PipeRow("Профиль", ShapeKind::GivenArea, {"113,1", "", "", "", "6000", "2"}, "1", 2),
        PipeRow("Много", ShapeKind::Round, {"500", "", "10", "", "90000000", "100000"}, "0", 5),
        PipeRow("Толстая стенка", ShapeKind::Round, {"20", "", "11", "", "1000", "1"}, "2", 0),
        PipeRow("Без сплава", ShapeKind::Round, {"20", "", "2", "", "1000", "1"}, "2"),
        PipeRow(std::string(300, 'x') + " конец", ShapeKind::Round,
                {"25,4", "", "1,5", "", "2500", "4"}, "3", 7),
        PipeRow("Упр\x01символ", ShapeKind::Round, {"20", "", "2", "", "1000", "1"}, "2", 0),
    };
    rows[0].position.price = "350,5";
    rows[0].position.coatingPerSquareMetre = "120";
    rows[1].position.price = "410";
    rows[1].position.priceBasis = PriceBasis::Metre;
    rows[2].position.price = "404250";
    rows[2].position.priceBasis = PriceBasis::Tonne;
    rows[3].position.price = "5000";
    rows[3].position.priceBasis = PriceBasis::Piece;
    rows[4].position.price = "385,5";
    rows[6].position.alloy.reset();
    // Names a spreadsheet would run as formulas, and names that are numbers.
    for (const char* name : {"=1+2", "+7 (495) 000-00-00", "-1+1", "@SUM(A1:A2)", "-5", "1,5"})
        rows.push_back(PipeRow(name, ShapeKind::Round, {"20", "", "2", "", "1000", "1"}, "2", 0));
    // Every number of decimals the window offers, on a small pipe whose
    // values then reach the smallest texts.
    for (int decimals = 0; decimals <= 15; ++decimals) {
        rows.push_back(PipeRow("Знаков " + std::to_string(decimals), ShapeKind::Round,
                               {"1", "", "0,1", "", "1", "1"}, std::to_string(decimals), 3));
        rows.back().position.price = "0,37";
    }
    estimate::PositionList list;
    list.assign(std::move(rows));
    return list;
}

struct Book {
    const char* vatRate;
    const char* markup;
    bool cut;
};
constexpr std::array<Book, 3> Books = {{
    {"22", "5", true},
    {"0", "", false},
    {"20", "-3,5", false},
}};

estimate::Workbook BookContent(const estimate::PositionList& list, const Book& book) {
    estimate::Offer offer;
    offer.customer = "ООО «Ромашка»";
    offer.supplier = "ООО «Алюминий»";
    offer.note = "Доставка до склада заказчика";
    offer.vatRate = book.vatRate;
    offer.markup = book.markup;
    estimate::CutSettings settings;
    settings.stock = {{"6000", "2"}, {"3000", ""}};
    settings.kerf = "2,5";
    const estimate::CutPlan plan = estimate::PlanListCuts(list, settings);
    const estimate::ListWorkbookCut cut{plan, settings};
    return estimate::ListWorkbook(list, offer, Date, Created, book.cut ? &cut : nullptr);
}

QString BookName(std::size_t at) {
    return QStringLiteral("book%1").arg(at);
}

int Write(const QString& folder) {
    // The locale of the environment, as the desktop program takes it.
    std::setlocale(LC_ALL, "");
    const estimate::PositionList list = VariedList();
    for (std::size_t at = 0; at < Books.size(); ++at) {
        const xlsx::WorkbookFile file = xlsx::WorkbookFileOf(BookContent(list, Books[at]));
        QFile out(folder + "/" + BookName(at) + ".xlsx");
        if (!file.ok() || !out.open(QIODevice::WriteOnly) ||
            out.write(file.bytes.data(), static_cast<qint64>(file.bytes.size())) !=
                static_cast<qint64>(file.bytes.size())) {
            std::fprintf(stderr, "cannot write book %zu: %s\n", at, file.error.c_str());
            return 1;
        }
    }
    return 0;
}

// A shown number without the blanks that group its thousands: Calc groups
// with a no-break space, this program with a narrow one.
std::string WithoutGroups(const std::string& text) {
    std::string out;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text.compare(at, 2, "\u00A0") == 0) {
            ++at;
        } else if (text.compare(at, 3, "\u202F") == 0) {
            at += 2;
        } else if (text[at] != ' ') {
            out += text[at];
        }
    }
    return out;
}

int CompareSheet(const std::string& where, const estimate::WorkbookSheet& sheet,
                 const test_support::SpreadsheetTable& table) {
    int faults = 0;
    if (table.name != sheet.name) {
        std::fprintf(stderr, "%s: the sheet is \"%s\", not \"%s\"\n", where.c_str(),
                     table.name.c_str(), sheet.name.c_str());
        return 1;
    }
    for (std::size_t r = 0; r < sheet.rows.size(); ++r) {
        for (std::size_t c = 0; c < sheet.rows[r].size(); ++c) {
            const WorkbookCell& expected = sheet.rows[r][c];
            const test_support::SpreadsheetCell read =
                r < table.rows.size() && c < table.rows[r].size() ? table.rows[r][c]
                                                                  : test_support::SpreadsheetCell{};
            const auto fault = [&](const std::string& why) {
                std::fprintf(stderr, "%s, %s (\"%s\"): %s\n", where.c_str(),
                             estimate::CellName(r, c).c_str(), expected.text.c_str(), why.c_str());
                ++faults;
            };
            const bool formula = expected.kind == WorkbookCell::Kind::Formula;
            switch (expected.kind) {
            case WorkbookCell::Kind::Empty:
                if (read.number || !read.text.empty())
                    fault("not empty: \"" + read.text + "\"");
                break;
            case WorkbookCell::Kind::Text:
                if (read.number || read.formula || read.text != expected.text)
                    fault("not the text: \"" + read.text + "\"");
                break;
            case WorkbookCell::Kind::Number:
            case WorkbookCell::Kind::Formula: {
                const std::optional<double> value = test_support::SpreadsheetValue(read);
                if (!read.number || read.formula != formula || !value ||
                    std::fabs(*value - expected.value) > std::fabs(expected.value) * 1e-15)
                    fault("not the number: \"" + read.text + "\" = " + read.value);
                else if (WithoutGroups(read.text) != WithoutGroups(expected.text))
                    fault("shown as \"" + read.text + "\"");
                break;
            }
            }
        }
    }
    return faults;
}

int Check(const QString& folder) {
    const estimate::PositionList list = VariedList();
    int faults = 0;
    int cells = 0;
    for (const char* mode : {"recalculated", "kept"}) {
        for (std::size_t at = 0; at < Books.size(); ++at) {
            const QString path = folder + "/" + mode + "/" + BookName(at) + ".fods";
            const auto tables = test_support::ReadFlatSpreadsheet(path);
            const estimate::Workbook workbook = BookContent(list, Books[at]);
            if (!tables || tables->size() != workbook.sheets.size()) {
                std::fprintf(stderr, "%s: not read, or not %zu sheets\n",
                             path.toLocal8Bit().constData(), workbook.sheets.size());
                ++faults;
                continue;
            }
            for (std::size_t sheet = 0; sheet < workbook.sheets.size(); ++sheet) {
                const std::string where = std::string(mode) + " book" + std::to_string(at) + " " +
                                          workbook.sheets[sheet].name;
                faults += CompareSheet(where, workbook.sheets[sheet], (*tables)[sheet]);
                for (const estimate::WorkbookRow& row : workbook.sheets[sheet].rows)
                    cells += static_cast<int>(row.size());
            }
        }
    }
    std::printf("%d cells read as this program wrote them, %d faults\n", cells, faults);
    return faults == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    return test_support::WriteOrCheck(argc, argv, "workbook_check", Write, Check);
}
