// The list (Смета) as the browser sees it: one ListSession a list, its rows'
// cells and totals as the list window shows them, and what each change, file
// and order by mass says, bound for JavaScript by embind. Texts pass as the
// core makes them; files pass as bytes (Uint8Array) both ways, so that a
// document or a CSV file is the desktop's to the byte.

#include "alloys/alloy_catalogue.h"
#include "calc/count_text.h"
#include "calc/shape_inputs.h"
#include "estimate/formats/clipboard_table.h"
#include "estimate/list/list_edit.h"
#include "estimate/list/list_summary.h"
#include "estimate/list/list_table.h"
#include "estimate/list/mass_order.h"
#include "estimate/list/section_text.h"
#include "estimate/offer/offer.h"
#include "web/core/list_session.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>
#include <string>
#include <vector>

namespace {

using emscripten::val;
using estimate::ListColumn;
using web::ListSession;

// The window's columns: from № to the cost.
constexpr std::size_t WindowColumns = static_cast<std::size_t>(ListColumn::Cost) + 1;

// Constructing a new Uint8Array from the memory view copies the bytes out of the module's memory.
// The returned array therefore holds its own data once the temporary string that documentBytes or
// csvBytes returned has gone.
val Bytes(const std::string& bytes) {
    return val::global("Uint8Array")
        .new_(emscripten::typed_memory_view(bytes.size(),
                                            reinterpret_cast<const unsigned char*>(bytes.data())));
}

// A JavaScript value as the text it holds: a string, or the bytes of a
// Uint8Array; empty for anything else.
std::string Text(const val& value) {
    // For both strings and Uint8Arrays, embind's std::string conversion does the work. A
    // Uint8Array comes through byte for byte, which is how file contents and pasted texts reach
    // the core unchanged.
    if (value.isString())
        return value.as<std::string>();
    if (value.instanceof (val::global("Uint8Array")))
        return value.as<std::string>();
    // Undefined, null, numbers and other objects all read as an empty text, so a missing box or
    // array entry counts as blank rather than failing.
    return {};
}

// A missing refusal becomes null, so the page can test `error === null` for success.
val Refusal(const std::optional<std::string>& refusal) {
    return refusal ? val(*refusal) : val::null();
}

// The message is copied even when there is a refusal; the session's refusing Readings leave it
// empty.
val ReadingOf(const web::Reading& reading) {
    val out = val::object();
    out.set("error", Refusal(reading.refusal));
    out.set("message", reading.message);
    return out;
}

// Pushes make(item) for each item in order, so array index i always matches item i of the core's
// table or vector.
template <class Items, class Make> val ArrayOf(const Items& items, Make&& make) {
    val array = val::array();
    for (const auto& item : items)
        array.call<void>("push", make(item));
    return array;
}

// Row numbers from a JavaScript array; those that are no row are dropped.
std::vector<std::size_t> RowsOf(const val& rows) {
    // A value that is not a JavaScript array gives no rows at all.
    std::vector<std::size_t> out;
    if (!val::global("Array").call<bool>("isArray", rows))
        return out;
    // Rows past the end of the list survive this pass; SelectedRows in the session, or Copy below,
    // drops them.
    const auto length = rows["length"].as<unsigned>();
    for (unsigned i = 0; i < length; ++i) {
        const val row = rows[i];
        // Only numbers that are zero or more are kept, so negatives, NaN and strings are skipped.
        // A fractional number is truncated, so 2.7 selects row 2.
        if (row.isNumber() && row.as<double>() >= 0)
            out.push_back(static_cast<std::size_t>(row.as<double>()));
    }
    return out;
}

// Accepts 0 through the Cost column's index. Any column number past Cost is refused, so JavaScript
// cannot reach a column the window does not show.
bool IsColumn(int column) {
    return column >= 0 && static_cast<std::size_t>(column) < WindowColumns;
}

// The calculator's pipe {shape, alloy, inputs, decimals} as the calculator
// window hands it to the list: the inputs its shape reads, the alloy chosen
// (-1: none), the decimals.
estimate::Position CalculatorPosition(const val& pipe) {
    // The position starts default, and each part below overwrites it only when the pipe supplies a
    // usable value.
    estimate::Position position;
    const val shape = pipe["shape"];
    // A missing or non-numeric shape becomes -1, which the range check below rejects.
    const int kind = shape.isNumber() ? shape.as<int>() : -1;
    // With no valid shape, the inputs, alloy and decimals are not read at all. For example, shape
    // -1 returns a position with no shape, which EvaluatePosition in the session then judges.
    if (kind < 0 || static_cast<std::size_t>(kind) >= calc::ShapeKindCount) {
        position.shape.reset();
        return position;
    }
    position.shape = static_cast<calc::ShapeKind>(kind);
    const val inputs = pipe["inputs"];
    // Only the inputs this shape reads are copied, each from the array slot whose index is the
    // PipeInput value. The other inputs keep their default text.
    for (const calc::PipeInput input : calc::AllPipeInputs) {
        if (calc::UsesInput(*position.shape, input))
            position.input(input) = Text(inputs[static_cast<unsigned>(input)]);
    }
    const val alloy = pipe["alloy"];
    // The alloy must be a number in [0, AlloyCount). Anything else, including the calculator's -1
    // for "none", leaves the position's alloy unset.
    if (alloy.isNumber() && alloy.as<int>() >= 0 && alloy.as<std::size_t>() < alloys::AlloyCount)
        position.alloy = alloy.as<std::size_t>();
    position.decimals = Text(pipe["decimals"]);
    return position;
}

// What the list window's "В калькулятор" puts in the calculator's controls.
val CalculatorPipeOf(const estimate::Position& position) {
    // The reverse of CalculatorPosition. A missing shape or alloy becomes -1, and all inputs are
    // sent in PipeInput order, so index i here is the slot CalculatorPosition reads for input i.
    val pipe = val::object();
    pipe.set("shape", position.shape ? static_cast<int>(*position.shape) : -1);
    pipe.set("alloy", position.alloy ? static_cast<int>(*position.alloy) : -1);
    pipe.set("inputs", ArrayOf(position.inputs, [](const std::string& text) { return val(text); }));
    pipe.set("decimals", position.decimals);
    return pipe;
}

// One entry per window column in ListColumn order; an entry's index is the column number that
// editText, setCell and sort take.
val Columns() {
    val columns = val::array();
    for (std::size_t i = 0; i < WindowColumns; ++i) {
        const auto column = static_cast<ListColumn>(i);
        val entry = val::object();
        entry.set("title", std::string(estimate::ColumnTitle(column)));
        entry.set("description", std::string(estimate::ColumnDescription(column)));
        entry.set("number", estimate::IsNumberColumn(column));
        entry.set("editable", estimate::IsEditableColumn(column));
        columns.call<void>("push", entry);
    }
    return columns;
}

// Returns the rows from first up to first + count, clipped at the list's end. For example, in a
// 10-row list, first 8 and count 5 give rows 8 and 9, and first 12 gives an empty array.
val Rows(const ListSession& session, unsigned first, unsigned count) {
    const estimate::PositionList& list = session.document().rows;
    val rows = val::array();
    for (std::size_t row = first; row < list.size() && row < std::size_t{first} + count; ++row) {
        val cells = val::array();
        // Cells come in window column order, matching the entries of listColumns.
        for (std::size_t column = 0; column < WindowColumns; ++column)
            cells.call<void>("push",
                             estimate::CellText(list, row, static_cast<ListColumn>(column)));
        val entry = val::object();
        entry.set("cells", cells);
        // valid says whether the row's values evaluated; fault carries the list's text for a row
        // that did not.
        entry.set("valid", list.values(row).valid());
        entry.set("fault", list.faultText(row));
        rows.call<void>("push", entry);
    }
    return rows;
}

// The text an editor starts from: the section as its dimensions ("20×2"),
// any other cell as shown.
std::string EditText(const ListSession& session, unsigned row, int column) {
    // A row past the end or a column outside the window gives an empty text, so the editor opens
    // blank.
    const estimate::PositionList& list = session.document().rows;
    if (row >= list.size() || !IsColumn(column))
        return {};
    if (static_cast<ListColumn>(column) == ListColumn::Section)
        return estimate::SectionEditText(list.row(row).position);
    return estimate::CellText(list, row, static_cast<ListColumn>(column));
}

// The totals row's cells follow the same column order as the rows. The offer lines are computed
// once and serve both the structured array and the plain text.
val Totals(const ListSession& session) {
    const estimate::PositionList& list = session.document().rows;
    val cells = val::array();
    for (std::size_t column = 0; column < WindowColumns; ++column)
        cells.call<void>("push", estimate::TotalsCellText(list, static_cast<ListColumn>(column)));
    const std::vector<estimate::OfferLine> lines =
        estimate::OfferLines(list, session.document().offer);
    val totals = val::object();
    totals.set("cells", cells);
    totals.set("rule", estimate::TotalsRuleText(list));
    totals.set("offerLines", ArrayOf(lines, [](const estimate::OfferLine& line) {
                   val entry = val::object();
                   entry.set("label", line.label);
                   entry.set("amount", line.amount);
                   return entry;
               }));
    // The same lines joined by newlines, for places that show or copy them as one text.
    totals.set("offerText", estimate::OfferLinesText(lines, "\n"));
    return totals;
}

// Searches OfferGroups linearly for the group's traits; a group with no entry there yields an
// empty title.
std::string_view GroupTitle(estimate::OfferGroup group) {
    for (const estimate::OfferGroupTraits& traits : estimate::OfferGroups) {
        if (traits.group == group)
            return traits.title;
    }
    return {};
}

val OfferOf(const ListSession& session) {
    const estimate::Offer& offer = session.document().offer;
    val out = val::object();
    // Each field's value is read through the traits' pointer to a member of the offer. The array
    // order is the index order SetOffer expects back.
    out.set("fields", ArrayOf(estimate::OfferFields, [&](const estimate::OfferFieldTraits& traits) {
                val field = val::object();
                field.set("key", std::string(traits.key));
                field.set("label", std::string(traits.label));
                field.set("group", std::string(GroupTitle(traits.group)));
                field.set("value", offer.*traits.member);
                return field;
            }));
    out.set("switches",
            ArrayOf(estimate::OfferSwitches, [&](const estimate::OfferSwitchTraits& traits) {
                val entry = val::object();
                entry.set("key", std::string(traits.key));
                entry.set("label", std::string(traits.label));
                entry.set("value", offer.*traits.member);
                return entry;
            }));
    return out;
}

// Reads exactly as many texts as OfferFields has and as many flags as OfferSwitches has, by index.
val SetOffer(ListSession& session, const val& fields, const val& switches) {
    std::vector<std::string> texts;
    std::vector<bool> flags;
    for (std::size_t i = 0; i < estimate::OfferFields.size(); ++i)
        texts.push_back(Text(fields[static_cast<unsigned>(i)]));
    for (std::size_t i = 0; i < estimate::OfferSwitches.size(); ++i)
        flags.push_back(switches[static_cast<unsigned>(i)].isTrue());
    const web::OfferEdit edit = session.setOffer(texts, flags);
    val out = val::object();
    out.set("error", Refusal(edit.refusal));
    // field is the index of the first refused field, which the page can use to focus that box; it
    // is null when nothing was refused.
    out.set("field", edit.field >= 0 ? val(edit.field) : val::null());
    return out;
}

val SetCell(ListSession& session, unsigned row, int column, const val& text) {
    // An out-of-range column returns null instead of an object. An out-of-range row reaches the
    // session, which returns an edit with no error and no note.
    if (!IsColumn(column))
        return val::null();
    const web::CellEdit edit = session.setCell(row, static_cast<ListColumn>(column), Text(text));
    val out = val::object();
    out.set("error", Refusal(edit.refusal));
    out.set("note", edit.note);
    return out;
}

// The dialog's fields for an order: the pieces, their metres and mass where
// a count is found, else why, which waits until a mass is typed unless the
// pipe itself has no results.
val MassOrderView(const estimate::MassOrder& order, const std::string& wanted) {
    // Pieces, metres and mass are filled only when the order found a count; otherwise they are
    // empty strings.
    const bool found = order.fault == estimate::MassOrderFault::None;
    // Only spaces and tabs count as blank here. For example, wanted "  " with a fault other than
    // Pipe gives an empty reason, so a blank box shows no complaint. A Pipe fault is explained at
    // once, because no typed mass could cure it.
    const bool asked = wanted.find_first_not_of(" \t") != std::string::npos ||
                       order.fault == estimate::MassOrderFault::Pipe;
    val out = val::object();
    out.set("found", found);
    out.set("pieces", found ? calc::TextFromCount(order.pieces) : std::string());
    out.set("metres", found ? order.metresText : std::string());
    out.set("mass", found ? order.values.massText : std::string());
    out.set("reason", asked ? estimate::MassOrderFaultText(order, wanted) : std::string());
    return out;
}

// A row past the end gives null. MassOrderOf takes its position by value, so this previews the
// order without touching the list.
val MassOrderOfRow(const ListSession& session, unsigned row, const val& wanted, const val& length) {
    const estimate::PositionList& list = session.document().rows;
    if (row >= list.size())
        return val::null();
    // The wanted text is read once and used for both the order and the view's blank check.
    const std::string mass = Text(wanted);
    return MassOrderView(ListSession::MassOrderOf(list.row(row).position, mass, Text(length)),
                         mass);
}

// Works on a calculator pipe that is not in any list. It is a free function because MassOrderOf is
// static and needs no session.
val MassOrderOfPipe(const val& pipe, const val& wanted, const val& length) {
    const std::string mass = Text(wanted);
    return MassOrderView(ListSession::MassOrderOf(CalculatorPosition(pipe), mass, Text(length)),
                         mass);
}

// Captions for the mass-order dialog, taken from the core so the page shows the desktop's wording.
val MassOrderTexts() {
    val texts = val::object();
    texts.set("title", std::string(estimate::MassOrderTitle));
    texts.set("menu", std::string(estimate::MassOrderMenuText));
    texts.set("wantedMass", std::string(estimate::WantedMassTitle));
    texts.set("wantedMassHint", std::string(estimate::WantedMassHint));
    texts.set("pieceLength", std::string(estimate::PieceLengthTitle));
    texts.set("pieces", std::string(estimate::PiecesTitle));
    texts.set("totalMetres", std::string(estimate::TotalMetresTitle));
    texts.set("mass", std::string(estimate::OrderMassTitle));
    texts.set("add", std::string(estimate::MassOrderAddText));
    texts.set("apply", std::string(estimate::MassOrderApplyText));
    texts.set("cancel", std::string(estimate::MassOrderCancelText));
    return texts;
}

val Copy(const ListSession& session, const val& rows) {
    // The selection is normalised the same way SelectedRows does it in the session: rows past the
    // end are dropped, the rest sorted and repeats removed. For example, [4, 1, 1, 99] in a 5-row
    // list copies rows 1 and 4, in list order.
    std::vector<std::size_t> at = RowsOf(rows);
    const estimate::PositionList& list = session.document().rows;
    std::erase_if(at, [&](std::size_t row) { return row >= list.size(); });
    std::sort(at.begin(), at.end());
    at.erase(std::unique(at.begin(), at.end()), at.end());
    const std::vector<estimate::ClipboardRow> copied =
        estimate::CopiedRows(list, session.document().offer, at);
    val out = val::object();
    // The same copied rows are given as tab-separated text and as an HTML table, so pasting into a
    // plain editor or a spreadsheet each gets a usable form.
    out.set("text", estimate::TabSeparatedText(copied));
    out.set("html", estimate::HtmlTable(copied, 1));
    return out;
}

} // namespace

EMSCRIPTEN_BINDINGS(vemlo_list) {
    using namespace emscripten;
    // Free functions and constants need no session, so the page can build the column headers and
    // the dialog before any list exists.
    function("listColumns", &Columns);
    function("massOrderTexts", &MassOrderTexts);
    function("massOrderOfPipe", &MassOrderOfPipe);
    // The share-link limit and its two messages are exported for the page to check and report on
    // shared links itself.
    constant("shareLinkLimit", static_cast<unsigned>(web::ShareLinkLimit));
    constant("shareLinkTooLong", std::string(web::ShareLinkTooLong));
    constant("shareLinkBroken", std::string(web::ShareLinkBroken));
    constant("offerVatWay", std::string(estimate::OfferVatWayLabel));
    constant("offerVatOnTotal", std::string(estimate::OfferVatOnTotal));
    constant("offerVatOnLines", std::string(estimate::OfferVatOnLines));
    // Each ListSession created from JavaScript holds its own document and undo history.
    class_<ListSession>("ListSession")
        .constructor<>()
        .function("rowCount", optional_override([](const ListSession& session) {
                      // The row count is sent as unsigned, the same type that rows, editText and
                      // toCalculator take for row numbers.
                      return static_cast<unsigned>(session.document().rows.size());
                  }))
        .function("rows", &Rows)
        .function("editText", &EditText)
        .function("totals", &Totals)
        .function("offer", &OfferOf)
        .function("setOffer", &SetOffer)
        .function("setCell", &SetCell)
        .function("add", optional_override([](ListSession& session, const val& pipe) {
                      // The pipe is turned into a position first. Whether it is valid is decided
                      // in ListSession::add, which refuses an invalid position without changing
                      // the list.
                      return ReadingOf(session.add(CalculatorPosition(pipe)));
                  }))
        .function("duplicate", optional_override([](ListSession& session, const val& rows) {
                      // Returns the index of the first copy, for the page to select, or null when
                      // no selected row is in the list.
                      const std::optional<std::size_t> at = session.duplicate(RowsOf(rows));
                      return at ? val(static_cast<unsigned>(*at)) : val::null();
                  }))
        .function("remove", optional_override([](ListSession& session, const val& rows) {
                      // Returns false when no selected row is in the list, and in that case
                      // nothing is recorded in the history.
                      return session.remove(RowsOf(rows));
                  }))
        .function("move", optional_override([](ListSession& session, const val& rows, int step) {
                      // Only a step of -1 or 1 can succeed; the session refuses any other value,
                      // and any move past the top or bottom.
                      return session.move(RowsOf(rows), step);
                  }))
        .function("sort", optional_override([](ListSession& session, int column, bool descending) {
                      // A column outside the window returns false without calling the session.
                      // true means the order actually changed and an undo step was recorded.
                      return IsColumn(column) &&
                             session.sort(static_cast<ListColumn>(column), descending);
                  }))
        .function("massOrder", &MassOrderOfRow)
        .function("applyMassOrder", optional_override([](ListSession& session, unsigned row,
                                                         const val& wanted, const val& length) {
                      // Returns null both when the order was applied and when the row is past the
                      // end; a text means the order was refused.
                      return Refusal(session.applyMassOrder(row, Text(wanted), Text(length)));
                  }))
        .function("addByMass", optional_override([](ListSession& session, const val& pipe,
                                                    const val& wanted, const val& length) {
                      // Checks the pipe, orders it by mass and appends the result as one row with
                      // one undo step.
                      return ReadingOf(
                          session.addByMass(CalculatorPosition(pipe), Text(wanted), Text(length)));
                  }))
        .function("toCalculator", optional_override([](const ListSession& session, unsigned row) {
                      const estimate::PositionList& list = session.document().rows;
                      // null for a row past the end. Otherwise the row's position is turned into
                      // the calculator's pipe form.
                      return row < list.size() ? CalculatorPipeOf(list.row(row).position)
                                               : val::null();
                  }))
        .function("open",
                  optional_override([](ListSession& session, const val& bytes, const val& name) {
                      // The file name is used in the message and in the undo step's name. A
                      // refused file leaves the list as it was.
                      return ReadingOf(session.open(Text(bytes), Text(name)));
                  }))
        .function("openShared", optional_override([](ListSession& session, const val& bytes) {
                      // Takes a shared list's bytes. A refusal is reported with the shared-list
                      // prefix, and success brings no message.
                      return ReadingOf(session.openShared(Text(bytes)));
                  }))
        .function("restore", optional_override([](ListSession& session, const val& bytes) {
                      // null on success. The list is replaced and both histories are cleared, so
                      // this cannot be undone.
                      return Refusal(session.restore(Text(bytes)));
                  }))
        .function("newList", &ListSession::newList)
        .function("importCsv",
                  optional_override([](ListSession& session, const val& bytes, const val& name) {
                      // Appends the file's rows to the list. The message can report an import even
                      // when no rows were added.
                      return ReadingOf(session.importCsv(Text(bytes), Text(name)));
                  }))
        .function("documentBytes", optional_override([](const ListSession& session) {
                      // The whole document as bytes, copied into a fresh Uint8Array for saving.
                      return Bytes(session.documentBytes());
                  }))
        .function("csvBytes", optional_override([](const ListSession& session) {
                      // The CSV export as bytes, copied into a fresh Uint8Array.
                      return Bytes(session.csvBytes());
                  }))
        .function("copy", &Copy)
        .function("summaryText", optional_override([](const ListSession& session) {
                      // Builds its text from both the rows and the offer.
                      return estimate::ListSummaryText(session.document().rows,
                                                       session.document().offer);
                  }))
        .function("undo", &ListSession::undo)
        .function("redo", &ListSession::redo)
        .function("undoText", &ListSession::undoText)
        .function("redoText", &ListSession::redoText);
}
