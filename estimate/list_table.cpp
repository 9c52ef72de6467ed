/*
 * Gives the list table its column titles and number flags, the text of each cell and of the totals
 * row, and the check made before an edit is taken. Cell texts are either the position's texts as
 * typed or the values PositionList computed once per row. Totals come from the list's prepared
 * texts, so showing a cell computes nothing anew. Column traits sit in an array indexed by
 * ListColumn, which must keep the enum's order.
 */
#include "estimate/list_table.h"

#include "calc/count_text.h"
#include "calc/number_text.h"
#include "estimate/section_text.h"
#include "estimate/value_texts.h"

#include <array>

namespace estimate {
namespace {

struct ColumnTraits {
    std::string_view title;
    bool number;
};

// One entry per ListColumn, in its order; the flag marks the columns whose text is a number.
constexpr std::array<ColumnTraits, ListColumnCount> Columns = {{
    {"№", true},
    {"Позиция", false},
    {"Сечение", false},
    {"Сплав", false},
    {"Длина, мм", true},
    {"Кол-во, шт", true},
    {"S бок, м²", true},
    {"Масса, кг", true},
    {"Знаков", true},
    {"Цена, руб/кг", true},
    {"Покрытие, руб/м²", true},
    {"Стоимость, руб", true},
    {"S бок, мм²", true},
}};

const ColumnTraits& TraitsOf(ListColumn column) {
    return Columns[static_cast<std::size_t>(column)];
}

// The window's digits, or more of them where they would leave fewer than
// two significant ones.
std::string MassText(const Position& position, const PositionValues& values) {
    if (!values.valid())
        return {};
    // A decimals text that is no number counts as zero decimals.
    const double decimals = calc::NumberFromText(position.decimals).value_or(0.0);
    const double shown = ShownDecimals(values.pipe.mass, decimals);
    // Example: with decimals "0" and a mass of 0.31 kg, ShownDecimals gives 2 − 1 − (−1) = 2, so
    // the mass is rounded anew to "0,31" instead of using the window's "0".
    return shown == decimals ? values.massText : RoundedText(values.pipe.mass, shown);
}

} // namespace

std::string_view ColumnTitle(ListColumn column) {
    return TraitsOf(column).title;
}

bool IsNumberColumn(ListColumn column) {
    return TraitsOf(column).number;
}

std::string CellText(const PositionList& list, std::size_t row, ListColumn column) {
    const ListRow& item = list.row(row);
    const Position& position = item.position;
    const PositionValues& values = list.values(row);
    switch (column) {
    case ListColumn::Number:
        // The number is the row's index counted from one, so it changes when rows move.
        return calc::TextFromCount(row + 1);
    case ListColumn::Name:
        return position.name;
    case ListColumn::Section:
        return SectionText(position);
    case ListColumn::Alloy:
        return AlloyText(item);
    case ListColumn::Length:
        return position.input(calc::PipeInput::Length);
    case ListColumn::Count:
        return position.input(calc::PipeInput::Count);
    case ListColumn::Area:
        return Grouped(SquareMetresText(values));
    case ListColumn::Mass:
        return Grouped(MassText(position, values));
    case ListColumn::Decimals:
        return position.decimals;
    case ListColumn::Price:
        return position.pricePerKilogram;
    case ListColumn::Coating:
        return position.coatingPerSquareMetre;
    case ListColumn::Cost:
        // A row without a cost shows a blank cell, not "0,00".
        return values.cost ? Grouped(MoneyText(*values.cost)) : std::string();
    case ListColumn::LateralArea:
        return Grouped(values.lateralAreaText);
    }
    return {};
}

std::string TotalsCellText(const PositionList& list, ListColumn column) {
    const Totals& totals = list.totals();
    switch (column) {
    case ListColumn::Name: {
        std::string text = "Итого, позиций: " + calc::TextFromCount(totals.validCount);
        // The error count appears only when some row is invalid.
        if (totals.invalidCount > 0)
            text += ", с ошибками: " + calc::TextFromCount(totals.invalidCount);
        return text;
    }
    case ListColumn::Area:
        return list.totalsTexts().areaSquareMetres;
    case ListColumn::Mass:
        return list.totalsTexts().mass;
    case ListColumn::Cost:
        return list.totalsTexts().cost;
    case ListColumn::LateralArea:
        return list.totalsTexts().lateralArea;
    // Columns without a total, such as length and count, stay blank in the totals row.
    default:
        return {};
    }
}

// Returns why a typed text would be refused, or an empty text to accept it. The position itself is
// left unchanged.
std::string EditRefusal(const Position& position, ListColumn column, std::string_view text) {
    // Checks the text after turning its decimal point into a comma. An empty text is accepted,
    // since it leaves a value missing rather than wrong. The refusal quotes the text as typed.
    const auto notANumber = [](std::string number) -> std::string {
        const std::string typed = number;
        calc::MakeDecimalComma(number);
        if (number.empty() || calc::NumberFromText(number))
            return {};
        return "«" + typed + "» — не число";
    };
    switch (column) {
    case ListColumn::Section: {
        // The section is split on a copy, just as the edit will split it. Extra numbers are joined
        // into the last dimension, so "20×2×5" for a round pipe leaves the wall "2×5" and is
        // refused.
        Position edited = position;
        SetSectionFromEditText(edited, text);
        for (const calc::PipeInput input : calc::AllPipeInputs) {
            if (std::string why = notANumber(edited.input(input)); !why.empty())
                return why;
        }
        return {};
    }
    case ListColumn::Length:
    case ListColumn::Count:
    case ListColumn::Decimals:
    case ListColumn::Price:
    case ListColumn::Coating:
        return notANumber(std::string(text));
    default:
        return {};
    }
}

// The decimals named are totalsDecimals, the most that any valid row rounds to.
std::string TotalsRuleText(const PositionList& list) {
    return "Масса и площадь — суммы неокруглённых значений, округлённые один раз (знаков "
           "после запятой: " +
           calc::TextFromNumber(list.totalsDecimals()) +
           ", у массы — не меньше двух значащих цифр); стоимость — сумма стоимостей строк, "
           "каждая округлена до копеек.";
}

} // namespace estimate
