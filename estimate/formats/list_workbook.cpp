#include "estimate/formats/list_workbook.h"

#include "estimate/cut/cut_view.h"
#include "estimate/formats/csv_columns.h"
#include "estimate/list/list_table.h"

#include <array>
#include <cmath>

namespace estimate {
namespace {

// The list's columns in the order the list window shows them; the lateral
// area in mm² and the decimals are the window's working columns, not the
// customer's.
constexpr std::array PositionColumns = {
    ListColumn::Number,     ListColumn::Name,         ListColumn::Section,        ListColumn::Alloy,
    ListColumn::Length,     ListColumn::Count,        ListColumn::TotalMetres,    ListColumn::Area,
    ListColumn::Mass,       ListColumn::MassPerMetre, ListColumn::MetresPerTonne, ListColumn::Price,
    ListColumn::PriceBasis, ListColumn::Coating,      ListColumn::Cost,
};

// Columns a position without a price or coating leaves empty in every row.
bool Shown(ListColumn column, const SheetContent& content) {
    switch (column) {
    case ListColumn::Price:
    case ListColumn::PriceBasis:
    case ListColumn::Cost:
        return content.costs;
    case ListColumn::Coating:
        return content.coatings;
    default:
        return true;
    }
}

bool Money(ListColumn column) {
    return column == ListColumn::Price || column == ListColumn::Coating ||
           column == ListColumn::Cost;
}

// A cell of a position: the list's own text, with the customer's prices; a
// row that is no pipe shows what was typed of it, and why, never a price.
WorkbookCell PositionCell(const PositionList& list, std::size_t row, ListColumn column,
                          const Offer& offer) {
    if (Money(column) || column == ListColumn::PriceBasis) {
        if (!list.values(row).valid())
            return {};
        if (column == ListColumn::Cost)
            return NumberCell(OfferCostText(list, row, offer));
        if (Money(column))
            return NumberCell(OfferPriceText(list, row, offer, column));
    }
    const std::string text = CellText(list, row, column);
    return IsNumberColumn(column) ? NumberCell(text) : TextCell(text);
}

// Whether a viewer's own sum of `terms` amounts to the kopeck, totalling
// `total`, shows this program's figure: its rounding errors, at most
// terms × 2^-53 of the total, stay under half a kopeck. Past that the
// figure is written as a value, not a formula.
bool SumsToTheKopeck(std::size_t terms, double total) {
    constexpr double LargestTermsTimesTotal = 4.5e13;
    return static_cast<double>(terms) * std::fabs(total) < LargestTermsTimesTotal;
}

WorkbookRow LineRow(std::string_view text, CellLook look = CellLook::Line) {
    return {TextCell(text, look)};
}

class ListSheet {
public:
    ListSheet(const PositionList& list, const Offer& offer, SheetDate date)
        : list_(list), offer_(offer),
          content_(SheetContentOf(list, date, offer, SheetParts::TableOnly)) {
        for (const ListColumn column : PositionColumns) {
            if (Shown(column, content_))
                columns_.push_back(column);
        }
        for (std::size_t row = 0; row < list.size() && !faults_; ++row)
            faults_ = !list.faultText(row).empty();
    }

    WorkbookSheet make() {
        sheet_.name = ListSheetName;
        sheet_.rows.push_back(LineRow(ListSheetName, CellLook::Title));
        sheet_.rows.push_back(LineRow(SheetDateLine(content_)));
        for (const std::string& line : content_.header)
            sheet_.rows.push_back(LineRow(line));
        sheet_.rows.emplace_back();
        addTable();
        addOfferLines();
        sheet_.rows.emplace_back();
        for (const std::string& note : content_.notes)
            sheet_.rows.push_back(LineRow(note));
        FitColumns(sheet_);
        return std::move(sheet_);
    }

private:
    void addTable() {
        sheet_.titleRow = sheet_.rows.size();
        WorkbookRow& titles = sheet_.rows.emplace_back();
        for (const ListColumn column : columns_)
            titles.push_back(TextCell(ColumnTitle(column), CellLook::ColumnTitle));
        if (faults_)
            titles.push_back(
                TextCell(csv::ColumnHeader(csv::Column::Error), CellLook::ColumnTitle));

        firstPosition_ = sheet_.rows.size();
        for (std::size_t row = 0; row < list_.size(); ++row) {
            WorkbookRow& cells = sheet_.rows.emplace_back();
            for (const ListColumn column : columns_)
                cells.push_back(PositionCell(list_, row, column, offer_));
            if (faults_)
                cells.push_back(TextCell(list_.faultText(row)));
        }

        totalsRow_ = sheet_.rows.size();
        WorkbookRow& totals = sheet_.rows.emplace_back();
        for (const ListColumn column : columns_) {
            if (column == ListColumn::Cost)
                totals.push_back(costTotal());
            else if (column == ListColumn::Name)
                totals.push_back(TextCell(TotalsCellText(list_, column), CellLook::Total));
            else
                totals.push_back(NumberCell(TotalsCellText(list_, column), CellLook::Total));
        }
    }

    std::size_t costColumn() const {
        for (std::size_t at = 0; at < columns_.size(); ++at) {
            if (columns_[at] == ListColumn::Cost)
                return at;
        }
        return columns_.size();
    }

    // The sum of the amounts as printed, which is the offer's: a viewer's
    // own sum of the column gives it to the kopeck.
    WorkbookCell costTotal() const {
        const std::size_t column = costColumn();
        const WorkbookCell value = NumberCell(content_.totals.cost, CellLook::Total);
        if (list_.size() == 0 || value.kind != WorkbookCell::Kind::Number ||
            !SumsToTheKopeck(list_.size(), value.value))
            return value;
        return FormulaCell("SUM(" + CellName(firstPosition_, column) + ":" +
                               CellName(totalsRow_ - 1, column) + ")",
                           content_.totals.cost, CellLook::Total);
    }

    // "Итого без НДС", "НДС 22 %", "Всего с НДС" under the amounts, each
    // label beside its amount. The first is the table's sum, and the whole
    // amount the net and the НДС added up (or the first again, where the
    // prices include НДС), as formulas; the НДС is written as a value,
    // rounded to the kopeck by this program's rule.
    void addOfferLines() {
        const std::size_t column = costColumn();
        if (content_.offerLines.empty() || column == columns_.size() || column == 0)
            return;
        std::vector<std::string> summed;
        for (std::size_t at = 0; at < content_.offerLines.size(); ++at) {
            const OfferLine& line = content_.offerLines[at];
            WorkbookRow& row = sheet_.rows.emplace_back(column + 1);
            const bool last = at + 1 == content_.offerLines.size();
            const CellLook look = last ? CellLook::Strong : CellLook::Total;
            row[column - 1] = TextCell(line.label, look);
            const std::string here = CellName(sheet_.rows.size() - 1, column);
            if (line.amount.empty())
                continue;
            const bool totalIsFormula =
                sheet_.rows[totalsRow_][column].kind == WorkbookCell::Kind::Formula;
            if (at == 0 && totalIsFormula) {
                row[column] = FormulaCell(CellName(totalsRow_, column), line.amount, look);
            } else if (last && totalIsFormula &&
                       SumsToTheKopeck(summed.size(), NumberCell(line.amount).value)) {
                std::string formula;
                for (const std::string& name : summed)
                    formula += (formula.empty() ? "" : "+") + name;
                if (offer_.vatIncluded)
                    formula = summed.front();
                row[column] = FormulaCell(formula, line.amount, look);
            } else {
                row[column] = NumberCell(line.amount, look);
            }
            summed.push_back(here);
        }
    }

    const PositionList& list_;
    const Offer& offer_;
    const SheetContent content_;
    std::vector<ListColumn> columns_;
    bool faults_ = false;
    WorkbookSheet sheet_;
    std::size_t firstPosition_ = 0;
    std::size_t totalsRow_ = 0;
};

// The plan's records, as its CSV export has them, with every figure a
// number; the costs only where the customer may see them
// (CutCostsForCustomer).
WorkbookSheet CutSheet(const CutPlan& plan, const CutSettings& settings, bool listPrices) {
    WorkbookSheet sheet;
    sheet.name = CutSheetName;
    const CutPlanView view = CutPlanViewOf(plan, settings, listPrices);
    sheet.rows.push_back(LineRow(CutHeading, CellLook::Title));
    sheet.rows.push_back(LineRow(view.settings.empty() ? view.fault : view.settings));
    sheet.rows.emplace_back();
    const std::vector<csv::Record> records = CutPlanRecords(plan);
    sheet.titleRow = sheet.rows.size();
    for (std::size_t at = 0; at < records.size(); ++at) {
        WorkbookRow& row = sheet.rows.emplace_back();
        for (std::size_t column = 0; column < records[at].size(); ++column) {
            const CutFieldKind kind = CutRecordFieldKind(column);
            if (kind == CutFieldKind::Cost && !listPrices)
                continue;
            const std::string& field = records[at][column];
            if (at == 0)
                row.push_back(TextCell(field, CellLook::ColumnTitle));
            else
                row.push_back(kind == CutFieldKind::Text ? TextCell(field) : NumberCell(field));
        }
    }
    if (listPrices) {
        sheet.rows.emplace_back();
        for (const std::string& line : view.totals)
            sheet.rows.push_back(LineRow(line));
    }
    FitColumns(sheet);
    return sheet;
}

} // namespace

Workbook ListWorkbook(const PositionList& list, const Offer& offer, SheetDate date,
                      std::int64_t created, const ListWorkbookCut* cut) {
    Workbook workbook;
    workbook.created = created;
    workbook.sheets.push_back(ListSheet(list, offer, date).make());
    if (cut)
        workbook.sheets.push_back(CutSheet(cut->plan, cut->settings, CutCostsForCustomer(offer)));
    return workbook;
}

} // namespace estimate
