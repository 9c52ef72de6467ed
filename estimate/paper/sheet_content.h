#pragma once

// What the calculation sheet (Расчётный лист) says, as texts, before any of
// it is placed on a page: one row per position with the calculator window's
// digits, the totals, the notes under the table and the sections to draw;
// as an offer, the header above the table, the customer's prices in the rows
// and the amounts with НДС under the totals (estimate/offer/offer.h).

#include "calc/pipe.h"
#include "calc/pipe_evaluation.h"
#include "estimate/list/position_list.h"
#include "estimate/offer/offer.h"
#include "estimate/paper/paper_text.h"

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
    std::string price;       // the customer's, with the markup; empty without one
    std::string priceBasis;  // what the price is for, beside it; empty: the column's title says
    std::string coating;     // руб/м², the customer's
    std::string cost;        // руб, the customer's; empty without prices
    std::string fault;       // why the position is no pipe; it then shows no values
};

// A cross-section to draw once for the valid positions that share it: the
// same shape and dimensions.
struct SheetSection {
    std::size_t row; // the first of them
    calc::ShapeKind shape;
    calc::PipeGeometry geometry;
    std::vector<std::size_t> rows; // all of them, ascending
};

enum class SheetParts : std::uint8_t { TableAndDrawings, TableOnly };

struct SheetDate {
    int year;
    int month;
    int day;
};

struct SheetContent {
    std::string date; // dd.mm.yyyy
    std::vector<SheetRow> rows;
    SheetRow totals;                 // the sums of the valid positions, in the value columns
    bool costs = false;              // some position has a price: the sheet shows prices and costs
    bool coatings = false;           // some position has a coating price
    std::vector<std::string> header; // the offer's filled fields, above the table
    std::vector<OfferLine> offerLines; // under the totals
    std::vector<std::string> notes;
    std::vector<SheetSection> sections;
};

// "07.03.2025"
std::string SheetDateText(SheetDate date);

// The rows' texts are the list's own cells, and the totals the list's:
// sums of the unrounded values of the valid positions, rounded once.
SheetContent SheetContentOf(const PositionList& list, SheetDate date, const Offer& offer = {},
                            SheetParts parts = SheetParts::TableAndDrawings);

// The sheet's texts as the renderer lays them out: its table with the
// columns it shows, a price beside what it is for.
PaperTexts SheetPaperOf(const SheetContent& content);

// The lines around the table and the drawings.
std::string SheetDateLine(const SheetContent& content); // "Дата: 07.03.2025"
std::string SheetFooter(const SheetContent& content);   // "Расчётный лист от …"
std::string SheetPageNumber(std::size_t page, std::size_t pages); // "стр. 2 из 5"
// "№ 1–3, 7   Ø20×2": the positions that share the section.
std::string SheetDrawingCaption(const SheetContent& content, const SheetSection& section);
// "Стойка · 1560 (АМг6)"; the distinct ones, "; " between, for several rows.
std::string SheetDrawingName(const SheetContent& content, const SheetSection& section);

} // namespace estimate
