/*
 * Describes the list's columns and turns a row's position and computed values into the text of
 * each cell, so every face of the list shows the same texts. Column traits sit in a table indexed
 * by the ListColumn value. On top of CellText, it sorts rows by a column, gives the totals row,
 * refuses typed texts a column cannot read, warns when a comma was likely meant for thousands, and
 * words how totals are rounded.
 */
#include "estimate/list/list_table.h"

#include "calc/count_text.h"
#include "calc/number_text.h"
#include "estimate/formats/pasted_table.h"
#include "estimate/list/mass_order.h"
#include "estimate/list/section_text.h"
#include "estimate/list/value_texts.h"

#include <algorithm>
#include <array>
#include <optional>

namespace estimate {
namespace {

// A number column's texts are numbers: the clipboard flags them, and SortedRows compares them as
// values.
struct ColumnTraits {
    std::string_view title;
    bool number;
    std::string_view description;
};

// An entry's place in the array is its column's enum value, so the entries follow ListColumn's
// order.
constexpr std::array<ColumnTraits, ListColumnCount> Columns = {{
    {"№", true, "Номер позиции в смете"},
    {"Позиция", false, "Название позиции: любой текст"},
    {"Сечение", false,
     "Сечение трубы в миллиметрах: Ø диаметр×стенка, □ сторона×стенка R радиус, ▭ "
     "ширина×высота×стенка R радиус, F площадь сечения"},
    {"Сплав", false, "Марка сплава, по плотности которой считается масса (ГОСТ 4784-97)"},
    {"Длина, мм", true, "Длина одной трубы"},
    {"Кол-во, шт", true, "Число труб в позиции"},
    {TotalMetresTitle, true, "Длина всех труб позиции в метрах"},
    {"S бок, м²", true, "Наружная боковая поверхность всех труб позиции"},
    {"Масса, кг", true, "Масса всех труб позиции"},
    {"Масса 1 м, кг", true,
     "Масса одного метра трубы: масса всех труб позиции, делённая на их длину, без "
     "округлений в пути"},
    {"Метров в тонне", true,
     "Сколько метров трубы весит тонну: 1000 кг, делённые на неокруглённую массу одного метра"},
    {"Знаков", true, "Знаков после запятой в массе и поверхности позиции"},
    {"Цена, руб", true, "Цена металла в рублях за единицу из столбца «Цена за»"},
    {"Цена за", false, "За что цена: кг или т массы, м длины всех труб или шт — одну трубу"},
    {"Покрытие, руб/м²", true, "Цена покрытия за квадратный метр боковой поверхности"},
    {"Стоимость, руб", true,
     "Стоимость позиции в рублях с копейками: масса, длина или число труб по цене металла "
     "и поверхность по цене покрытия"},
    {"S бок, мм²", true,
     "Наружная боковая поверхность всех труб позиции, как её показывает окно калькулятора"},
}};

const ColumnTraits& TraitsOf(ListColumn column) {
    return Columns[static_cast<std::size_t>(column)];
}

// An empty or unreadable decimals text counts as 0.
double DecimalsOf(const Position& position) {
    return calc::NumberFromText(position.decimals).value_or(0.0);
}

} // namespace

std::string_view ColumnTitle(ListColumn column) {
    return TraitsOf(column).title;
}

std::string_view ColumnDescription(ListColumn column) {
    return TraitsOf(column).description;
}

bool IsNumberColumn(ListColumn column) {
    return TraitsOf(column).number;
}

// Returns the row indices in the new order and changes nothing. A number column compares the
// values read after Ungrouped; any other column compares the texts as std::string does. Rows with
// no key go last either way, and stable_sort keeps ties in list order: lengths "6000", "", "1200"
// give rows 2, 0, 1 ascending and 0, 2, 1 descending.
std::vector<std::size_t> SortedRows(const PositionList& list, ListColumn column, bool descending) {
    struct Key {
        std::size_t row;
        std::string text;
        std::optional<double> number;
    };
    const bool numbers = IsNumberColumn(column);
    std::vector<Key> keys;
    keys.reserve(list.size());
    for (std::size_t row = 0; row < list.size(); ++row) {
        std::string text = CellText(list, row, column);
        const std::optional<double> number =
            numbers ? calc::NumberFromText(Ungrouped(text)) : std::optional<double>();
        keys.push_back({row, std::move(text), number});
    }
    // A number column's key is missing whenever its text reads as no number, not only when the
    // text is empty.
    const auto empty = [numbers](const Key& key) {
        return numbers ? !key.number.has_value() : key.text.empty();
    };
    const auto before = [&](const Key& a, const Key& b) {
        // A keyed row comes before an unkeyed one, and two unkeyed rows are equal; this keeps the
        // order strict and puts blanks last in both directions.
        if (empty(a) || empty(b))
            return !empty(a) && empty(b);
        if (numbers)
            return descending ? *b.number < *a.number : *a.number < *b.number;
        return descending ? b.text < a.text : a.text < b.text;
    };
    std::stable_sort(keys.begin(), keys.end(), before);
    std::vector<std::size_t> rows;
    rows.reserve(keys.size());
    for (const Key& key : keys)
        rows.push_back(key.row);
    return rows;
}

std::string CellText(const PositionList& list, std::size_t row, ListColumn column) {
    const ListRow& item = list.row(row);
    const Position& position = item.position;
    const PositionValues& values = list.values(row);
    switch (column) {
    case ListColumn::Number:
        // The number is the one-based place, not a stored value, so it changes when rows are
        // sorted or moved.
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
    case ListColumn::TotalMetres:
        return Grouped(MetresText(values));
    case ListColumn::Area:
        return Grouped(SquareMetresText(values));
    case ListColumn::Mass:
        return Grouped(ShownMassText(position, values));
    case ListColumn::MassPerMetre:
        // The per-metre and per-tonne values are shown to the row's own decimals.
        return Grouped(ShownText(values.massPerMetre, DecimalsOf(position)));
    case ListColumn::MetresPerTonne:
        return Grouped(ShownText(values.metresPerTonne, DecimalsOf(position)));
    case ListColumn::Decimals:
        return position.decimals;
    case ListColumn::Price:
        return position.price;
    case ListColumn::PriceBasis:
        return PriceBasisUnitText(item);
    case ListColumn::Coating:
        return position.coatingPerSquareMetre;
    case ListColumn::Cost:
        // No cost gives an empty cell.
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
        // "Итого, позиций: 5, с ошибками: 1"; the error count is left out when it is 0.
        std::string text = "Итого, позиций: " + calc::TextFromCount(totals.validCount);
        if (totals.invalidCount > 0)
            text += ", с ошибками: " + calc::TextFromCount(totals.invalidCount);
        return text;
    }
    case ListColumn::TotalMetres:
        return list.totalsTexts().metres;
    case ListColumn::Area:
        return list.totalsTexts().areaSquareMetres;
    case ListColumn::Mass:
        return list.totalsTexts().mass;
    case ListColumn::Cost:
        return list.totalsTexts().cost;
    case ListColumn::LateralArea:
        return list.totalsTexts().lateralArea;
    // Columns without a total give an empty cell.
    default:
        return {};
    }
}

std::optional<std::string> EditRefusal(const Position& position, ListColumn column,
                                       std::string_view text) {
    // An empty text is never refused; `thousands` decides how digit grouping is treated.
    const auto notANumber = [](std::string_view typed,
                               calc::Thousands thousands) -> std::optional<std::string> {
        if (typed.empty() || calc::TypedNumber(typed, thousands))
            return std::nullopt;
        return calc::NotANumberText({}, typed);
    };
    switch (column) {
    case ListColumn::Section: {
        // The text is applied to a copy, and each pipe input the section gives is checked with
        // thousands refused, unlike the length or price columns.
        Position edited = position;
        SetSectionFromEditText(edited, text);
        for (const calc::PipeInput input : calc::AllPipeInputs) {
            if (auto why = notANumber(edited.input(input), calc::Thousands::Refused))
                return why;
        }
        return std::nullopt;
    }
    case ListColumn::Length:
    case ListColumn::Count:
    case ListColumn::Price:
    case ListColumn::Coating:
        // Read as a pasted number is: "385 000" is a number.
        return notANumber(text, calc::Thousands::Dropped);
    case ListColumn::Decimals:
        return notANumber(text, calc::Thousands::Refused);
    // A text that PriceBasisFromText cannot read is refused, and the message names the four units.
    case ListColumn::PriceBasis:
        if (PriceBasisFromText(text))
            return std::nullopt;
        return "«" + std::string(text) + "» — не единица цены: кг, т, м или шт";
    // The name, alloy and computed columns are not checked here.
    default:
        return std::nullopt;
    }
}

// Only length, price and coating are checked. After a point becomes the comma, a text with exactly
// three digits after its first comma that still reads as a number gets the note: "1.500" becomes
// "1,500", so it is noted as read with a fractional part.
std::string DecimalCommaNote(ListColumn column, std::string_view text) {
    constexpr std::size_t ThousandDigits = 3;
    if (column != ListColumn::Length && column != ListColumn::Price &&
        column != ListColumn::Coating)
        return {};
    const std::string read = PastedNumberText(text);
    std::string typed(text);
    calc::MakeDecimalComma(typed);
    const std::size_t comma = typed.find(',');
    const bool digitsAfter = comma != std::string::npos &&
                             typed.size() - comma - 1 == ThousandDigits &&
                             std::all_of(typed.begin() + static_cast<std::ptrdiff_t>(comma) + 1,
                                         typed.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!digitsAfter || !calc::NumberFromText(read))
        return {};
    return "«" + std::string(text) + "» прочитано как " + Grouped(read) +
           ": запятая отделяет дробную часть, не тысячи";
}

std::string TotalsRuleText(const PositionList& list) {
    // The decimals come from list.totalsDecimals, written as a number text.
    return "Масса и площадь — суммы неокруглённых значений, округлённые один раз (знаков "
           "после запятой: " +
           calc::TextFromNumber(list.totalsDecimals()) +
           ", у массы — не меньше двух значащих цифр); стоимость — сумма стоимостей строк, "
           "каждая округлена до копеек.";
}

} // namespace estimate
