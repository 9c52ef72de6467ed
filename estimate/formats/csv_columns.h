#pragma once

// The columns of the list's CSV files, found by their header names: any
// order, unknown columns ignored, a missing input column read as an empty
// text, as an empty box of the calculator window would be.

#include "estimate/formats/csv.h"
#include "estimate/list/list_row.h"
#include "estimate/offer/offer.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace estimate::csv {

enum class Column : std::uint8_t {
    Name,           // Позиция
    Shape,          // Форма
    Size,           // Размер: Текст2
    Height,         // Высота: Текст3
    Wall,           // Стенка: Текст4
    Radius,         // Радиус: Текст5
    Length,         // Длина: Текст6
    Count,          // Количество: Текст7
    Alloy,          // Сплав
    Decimals,       // Знаков
    TotalMetres,    // output: the length of all pipes in m
    Area,           // output: the lateral area in m², as the list shows it
    Mass,           // output: the mass in kg as the window shows it
    MassPerMetre,   // output: kg, as the list shows it
    MetresPerTonne, // output: as the list shows it
    Price,          // руб per the price basis; "Цена, руб/кг" of older files reads too
    PriceBasis,     // Цена за: кг, т, м, шт or руб/кг…; empty or missing: кг
    Coating,        // руб/м²
    Cost,           // output
    Error,          // output: why the row is no pipe, or a note on its cost
    // Read, never exported: the lateral area in mm² that older exports had,
    // filled where a file has it; and the list window's own columns, which a
    // spreadsheet saves from what was pasted from it.
    LateralArea, // output: the lateral area in mm² as the window shows it
    Section,     // Сечение: "Ø20×2", the shape and its dimensions
    Number,      // №: passed over
    // Масса заказа, кг: where a row gives no count, the fewest pieces that
    // make this mass ("500", "0,5 т") are its count.
    WantedMass,
};
inline constexpr std::size_t ColumnCount = 24;
inline constexpr std::size_t ExportedColumnCount = 20;

// The header names; the first ExportedColumnCount are the export's columns
// in this order.
std::string_view ColumnHeader(Column column);

// The header record of an export.
Record ExportHeader();

// Where each known column stands in a file, found by its name in the header
// record (blanks around a name and the case of its letters do not matter),
// or by the list window's title of the same column ("Длина, мм").
class ColumnMap {
public:
    explicit ColumnMap(const Record& header);

    std::optional<std::size_t> at(Column column) const {
        return columns_[static_cast<std::size_t>(column)];
    }
    // Whether a column gives a row anything of a pipe: a shape, a dimension,
    // a length, a count, an alloy or a section.
    bool readsPipes() const;
    // The header's names that no known column has, as the file wrote them.
    const std::vector<std::string>& unknown() const { return unknown_; }

private:
    std::array<std::optional<std::size_t>, ColumnCount> columns_;
    std::vector<std::string> unknown_;
};

// A record as a list's row. A shape or an alloy text that names nothing
// leaves the position without one, and the row keeps what it said, for the
// reason.
ListRow RowFromRecord(std::span<const std::string_view> fields, const ColumnMap& columns);
// The same into a row kept from the record before, whose texts keep their
// room: a long list then allocates nothing row after row.
void RowFromRecord(std::span<const std::string_view> fields, const ColumnMap& columns,
                   ListRow& row);

// The offer's totals as records of a file's columns, one a line: the label
// in the name's column and the amount, ungrouped, in the cost's, the rest
// empty; `width` is the record's number of fields.
std::vector<Record> TotalsRecords(const std::vector<OfferLine>& lines, const ColumnMap& columns,
                                  std::size_t width);

// Whether a record is one of those: the import passes over it.
bool IsTotalsRecord(std::span<const std::string_view> fields, const ColumnMap& columns);

// A position and its values as a record in the export's columns.
Record ExportRecord(const Position& position, const PositionValues& values);

// The texts of a record's outputs that are made for it alone.
struct OutputTexts {
    std::string metres;
    std::string area; // m²
    std::string massPerMetre;
    std::string metresPerTonne;
    std::string cost;
    std::string error;
};

// Sets the output fields of a record in the file's own columns to views of
// the values' texts and of `texts`, which must outlive them; a column that
// the file does not have gets nothing. Where the file has a column of wanted
// masses, the count is an output too: the one a mass gave.
void FillOutputs(Fields& fields, const ColumnMap& columns, const ListRow& row,
                 const PositionValues& values, OutputTexts& texts);

} // namespace estimate::csv
