#include "ui/sheet/sheet_content.h"

#include "alloys/alloy_catalogue.h"
#include "calc/number_text.h"
#include "encoding/utf8.h"
#include "estimate/csv_columns.h"
#include "estimate/section_text.h"

#include <cmath>
#include <optional>
#include <set>
#include <string>

namespace ui::sheet {
namespace {

const QString NotApplicable = QStringLiteral("—");

QString Text(const std::string& utf8) {
    return encoding::FromUtf8(utf8);
}

QString Number(double value) {
    return Text(calc::TextFromNumber(value));
}

QString AlloyText(const ::estimate::Position& position) {
    if (!position.alloy || *position.alloy >= alloys::AlloyCount)
        return NotApplicable;
    return encoding::FromUtf8(alloys::AlloyCatalogue[*position.alloy].listText);
}

SheetRow RowOf(std::size_t index, const ::estimate::Position& position,
               const ::estimate::PositionValues& values) {
    SheetRow row;
    row.number = Text(std::to_string(index + 1));
    row.name = Text(position.name);
    row.section = Text(::estimate::SectionText(position));
    row.alloy = AlloyText(position);
    row.length = Text(position.input(calc::PipeInput::Length));
    row.count = Text(position.input(calc::PipeInput::Count));
    if (!values.valid()) {
        row.fault = Text(::estimate::PositionFaultText(position, values));
        return row;
    }
    row.lateralArea = values.lateralAreaText.empty() ? NotApplicable : Text(values.lateralAreaText);
    row.mass = Text(values.massText);
    if (values.cost)
        row.cost = Text(::estimate::csv::CostText(*values.cost));
    return row;
}

// The decimals text of the valid position that shows the most decimals.
class FinestDecimals {
public:
    void add(const std::string& decimals) {
        const std::optional<double> count = calc::NumberFromText(decimals);
        if (count && (!count_ || *count > *count_)) {
            count_ = count;
            text_ = decimals;
        }
    }

    QString round(double value) const {
        return Number(calc::RoundToDecimals(value, text_).value_or(value));
    }
    QString text() const { return Text(text_); }

private:
    std::optional<double> count_;
    std::string text_ = "0";
};

QString AlloysNote(const std::set<std::size_t>& used) {
    QString note = QStringLiteral("Плотности сплавов по ГОСТ 4784-97:");
    QString separator = QStringLiteral(" ");
    for (const std::size_t position : used) {
        const alloys::Alloy& alloy = alloys::AlloyCatalogue[position];
        note += separator + Text(std::string(alloy.listText)) + " — " +
                Text(std::string(alloy.densityText)) + " г/см³";
        separator = QStringLiteral("; ");
    }
    return note + ".";
}

} // namespace

SheetContent ContentOf(const std::vector<::estimate::Position>& positions, const QDate& date) {
    SheetContent content;
    content.date = date.toString(QStringLiteral("dd.MM.yyyy"));
    content.rows.reserve(positions.size());

    ::estimate::Totals totals;
    std::optional<double> lateralArea; // mm², all valid positions that have one
    FinestDecimals decimals;
    std::set<std::size_t> alloysUsed;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const ::estimate::Position& position = positions[i];
        const ::estimate::PositionValues values = ::estimate::EvaluatePosition(position);
        content.rows.push_back(RowOf(i, position, values));
        totals.add(values);
        if (!values.valid())
            continue;
        content.sections.push_back({i, *position.shape, values.pipe.geometry});
        content.costs = content.costs || values.cost.has_value();
        if (!std::isnan(values.pipe.lateralArea))
            lateralArea = lateralArea.value_or(0.0) + values.pipe.lateralArea;
        decimals.add(position.decimals);
        alloysUsed.insert(*position.alloy);
    }

    content.totals.name = QStringLiteral("Итого");
    content.totals.lateralArea = lateralArea ? decimals.round(*lateralArea) : NotApplicable;
    content.totals.mass = decimals.round(totals.mass);
    if (totals.cost)
        content.totals.cost = Text(::estimate::csv::CostText(*totals.cost));

    content.notes.push_back(
        "Позиций: " + Text(std::to_string(positions.size())) +
        (totals.invalidCount == 0
             ? QString()
             : ", из них без расчёта: " + Text(std::to_string(totals.invalidCount)) +
                   " (в итоги не входят)") +
        ". Итоги сложены из неокруглённых значений и округлены один раз (знаков после запятой: " +
        decimals.text() + ").");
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
