#pragma once

// What the calculation sheet (Расчётный лист) says, as texts, before any of
// it is placed on a page: one row per position with the calculator window's
// digits, the totals, the notes under the table and the sections to draw.

#include "calc/pipe.h"
#include "calc/pipe_evaluation.h"
#include "estimate/position_list.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace estimate {

inline constexpr std::string_view SheetTitle = "Расчётный лист";
inline constexpr std::string_view SheetSubtitle =
    "Масса и наружная боковая поверхность алюминиевых труб";
inline constexpr std::string_view SheetDrawingsHeading = "Сечения";

struct SheetRow {
    std::string number;
    std::string name;
    std::string section; // "Ø20×2"
    std::string alloy;
    std::string length;
    std::string count;
    std::string lateralArea; // m², all pipes; "—" for a given area
    std::string mass;        // kg, all pipes
    std::string cost;        // руб; empty without prices
    std::string fault;       // why the position is no pipe; it then shows no values
};

// A valid position's cross-section, for its drawing.
struct SheetSection {
    std::size_t row;
    calc::ShapeKind shape;
    calc::PipeGeometry geometry;
};

struct SheetDate {
    int year;
    int month;
    int day;
};

struct SheetContent {
    std::string date; // dd.mm.yyyy
    std::vector<SheetRow> rows;
    SheetRow totals;    // the sums of the valid positions, in the value columns
    bool costs = false; // some position has a price: the sheet shows costs
    std::vector<std::string> notes;
    std::vector<SheetSection> sections;
};

// The rows' texts are the list's own cells, and the totals the list's:
// sums of the unrounded values of the valid positions, rounded once.
SheetContent SheetContentOf(const PositionList& list, SheetDate date);

// The lines around the table and the drawings.
std::string SheetDateLine(const SheetContent& content); // "Дата: 07.03.2025"
std::string SheetFooter(const SheetContent& content);   // "Расчётный лист от …"
std::string SheetPageNumber(std::size_t page, std::size_t pages); // "стр. 2 из 5"
std::string SheetDrawingCaption(const SheetRow& row);             // "№ 3   Ø20×2"
std::string SheetDrawingName(const SheetRow& row); // "Стойка · 1560 (АМг6)"

} // namespace estimate
