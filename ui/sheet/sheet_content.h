#pragma once

// What the sheet says, as texts, before any of it is placed on a page: one
// row per position with the calculator window's digits, the totals, the notes
// under the table and the sections to draw.

#include "calc/pipe.h"
#include "calc/pipe_evaluation.h"
#include "estimate/position_list.h"

#include <QDate>
#include <QString>
#include <cstddef>
#include <vector>

namespace ui::sheet {

struct SheetRow {
    QString number;
    QString name;
    QString section; // "Ø20×2"
    QString alloy;
    QString length;
    QString count;
    QString lateralArea; // mm², all pipes; "—" for a given area
    QString mass;        // kg, all pipes
    QString cost;        // руб; empty without prices
    QString fault;       // why the position is no pipe; it then shows no values
};

// A valid position's cross-section, for its drawing.
struct SheetSection {
    std::size_t row;
    calc::ShapeKind shape;
    calc::PipeGeometry geometry;
};

struct SheetContent {
    QString date; // dd.mm.yyyy
    std::vector<SheetRow> rows;
    SheetRow totals;    // the sums of the valid positions, in the value columns
    bool costs = false; // some position has a price: the sheet shows costs
    std::vector<QString> notes;
    std::vector<SheetSection> sections;
};

// The rows' reasons and the totals are the list's own: sums of the unrounded
// values of the valid positions, rounded once to the most decimals that any
// of them shows; costs to the kopeck.
SheetContent ContentOf(const ::estimate::PositionList& list, const QDate& date);

} // namespace ui::sheet
