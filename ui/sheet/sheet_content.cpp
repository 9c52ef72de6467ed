/*
 * Turns a position list into the sheet's texts. ContentOf builds one SheetRow per position through
 * RowOf, and in the same pass collects each valid position's section, whether any has a cost,
 * their summed lateral area and the set of alloys used. The mass and cost totals come from the
 * list's own totals texts, while the lateral area total is summed here and rounded once with
 * Rounded. The notes follow: a summary of counts and rounding, the alloy densities when any alloy
 * was used, π and the inner radius rule, and a legend.
 */
#include "ui/sheet/sheet_content.h"

#include "alloys/alloy_catalogue.h"
#include "calc/number_text.h"
#include "encoding/utf8.h"
#include "estimate/csv_columns.h"
#include "estimate/position_list.h"
#include "estimate/section_text.h"

#include <cmath>
#include <optional>
#include <set>
#include <string>

namespace ui::sheet {
namespace {

const QString NotApplicable = QStringLiteral("—");

QString Number(double value) {
    return encoding::FromUtf8(calc::TextFromNumber(value));
}

QString AlloyText(const ::estimate::Position& position) {
    // An absent alloy, or an index past the catalogue, shows the dash instead of reading out of
    // range.
    if (!position.alloy || *position.alloy >= alloys::AlloyCount)
        return NotApplicable;
    return encoding::FromUtf8(alloys::AlloyCatalogue[*position.alloy].listText);
}

SheetRow RowOf(const ::estimate::PositionList& list, std::size_t index) {
    const ::estimate::Position& position = list.row(index).position;
    const ::estimate::PositionValues& values = list.values(index);
    SheetRow row;
    // Rows are numbered from 1, so index 0 shows as "1".
    row.number = encoding::FromUtf8(std::to_string(index + 1));
    row.name = encoding::FromUtf8(position.name);
    row.section = encoding::FromUtf8(::estimate::SectionText(position));
    row.alloy = AlloyText(position);
    row.length = encoding::FromUtf8(position.input(calc::PipeInput::Length));
    row.count = encoding::FromUtf8(position.input(calc::PipeInput::Count));
    // An invalid position keeps its describing columns but shows only its fault; lateral area,
    // mass and cost stay empty.
    if (!values.valid()) {
        row.fault = encoding::FromUtf8(list.faultText(index));
        return row;
    }
    row.lateralArea =
        values.lateralAreaText.empty() ? NotApplicable : encoding::FromUtf8(values.lateralAreaText);
    row.mass = encoding::FromUtf8(values.massText);
    // Without a price the cost stays an empty string.
    if (values.cost)
        row.cost = encoding::FromUtf8(::estimate::csv::CostText(*values.cost));
    return row;
}

// As the list rounds its totals: once, to the most decimals of a valid row.
QString Rounded(double value, double decimals) {
    // Falls back to the unrounded value when RoundToDecimals gives no result.
    return Number(calc::RoundToDecimals(value, calc::TextFromNumber(decimals)).value_or(value));
}

QString OrNotApplicable(const std::string& text) {
    return text.empty() ? NotApplicable : encoding::FromUtf8(text);
}

QString AlloysNote(const std::set<std::size_t>& used) {
    QString note = QStringLiteral("Плотности сплавов по ГОСТ 4784-97:");
    QString separator = QStringLiteral(" ");
    // A std::set yields ascending indices, so each alloy appears once, in catalogue order; the
    // first is preceded by a space and every later one by "; ".
    for (const std::size_t position : used) {
        const alloys::Alloy& alloy = alloys::AlloyCatalogue[position];
        note += separator + encoding::FromUtf8(std::string(alloy.listText)) + " — " +
                encoding::FromUtf8(std::string(alloy.densityText)) + " г/см³";
        separator = QStringLiteral("; ");
    }
    return note + ".";
}

} // namespace

SheetContent ContentOf(const ::estimate::PositionList& list, const QDate& date) {
    SheetContent content;
    content.date = date.toString(QStringLiteral("dd.MM.yyyy"));
    content.rows.reserve(list.size());

    // Stays empty until some valid position has a non-NaN area, so the totals show the dash rather
    // than 0 when none has one.
    std::optional<double> lateralArea; // mm², all valid positions that have one
    std::set<std::size_t> alloysUsed;
    for (std::size_t i = 0; i < list.size(); ++i) {
        content.rows.push_back(RowOf(list, i));
        const ::estimate::PositionValues& values = list.values(i);
        if (!values.valid())
            continue;
        const ::estimate::Position& position = list.row(i).position;
        content.sections.push_back({i, *position.shape, values.pipe.geometry});
        // Once any valid position has a cost this stays true.
        content.costs = content.costs || values.cost.has_value();
        if (!std::isnan(values.pipe.lateralArea))
            lateralArea = lateralArea.value_or(0.0) + values.pipe.lateralArea;
        alloysUsed.insert(*position.alloy);
    }

    const ::estimate::Totals& totals = list.totals();
    const ::estimate::TotalsTexts texts = ::estimate::TotalsTextsOf(totals, list.totalsDecimals());
    content.totals.name = QStringLiteral("Итого");
    content.totals.lateralArea =
        lateralArea ? Rounded(*lateralArea, list.totalsDecimals()) : NotApplicable;
    content.totals.mass = OrNotApplicable(texts.mass);
    content.totals.cost = encoding::FromUtf8(texts.cost);

    QString summary = "Позиций: " + encoding::FromUtf8(std::to_string(list.size()));
    // Positions without a calculation are mentioned only when there is at least one.
    if (totals.invalidCount > 0)
        summary +=
            ", из них без расчёта: " + encoding::FromUtf8(std::to_string(totals.invalidCount)) +
            " (в итоги не входят)";
    summary += ". Итоги сложены из неокруглённых значений и округлены один раз (знаков после "
               "запятой: " +
               Number(list.totalsDecimals()) + ")";
    if (lateralArea)
        summary += "; площадь наружной боковой поверхности всех позиций " +
                   encoding::FromUtf8(texts.areaSquareMetres) + " м²";
    content.notes.push_back(summary + ".");
    if (!alloysUsed.empty())
        content.notes.push_back(AlloysNote(alloysUsed));
    content.notes.push_back("Число π в расчёте: " + Number(calc::Pi) +
                            ". Внутренний радиус скругления r = R − t, но не менее " +
                            Number(calc::SmallestInnerCornerRadius) + " мм.");
    content.notes.push_back(QStringLiteral(
        "S бок — площадь наружной боковой поверхности, масса — масса всех труб позиции."));
    return content;
}

} // namespace ui::sheet
