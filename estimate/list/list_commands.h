#pragma once

// What a user can do to a list, named once for every face: the list window's
// menus and toolbar, and the page's buttons. A name keeps its mnemonic after
// '&', which the desktop underlines and the page, having none, drops.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace estimate {

enum class ListCommand : std::uint8_t {
    AddFromCalculator,
    AddToList, // from the calculator's side
    Duplicate,
    Remove,
    Clear,
    Paste,
    MoveUp,
    MoveDown,
    ToCalculator,
    OrderByMass,
    New,
    Open,
    Save,
    SaveAs,
    Download, // the page's save: the browser asks where
    ImportCsv,
    ExportCsv,
    ExportXlsx,
    Copy,
    CopyAsText,
    ShareLink,
    Print,
    ExportPdf,
    PrintOffer,
    ExportOfferPdf,
    Offer,
    Undo,
    Redo,
    Close,
};
inline constexpr std::size_t ListCommandCount = 29;

// The command's key, the same on every face: the window's action's object
// name, the page's button's data attribute ("addFromCalculator").
std::string_view CommandKey(ListCommand command);

// Its name with the mnemonic: "В &калькулятор".
std::string_view CommandText(ListCommand command);

// Its name as a button says it: "В калькулятор".
std::string CommandLabel(ListCommand command);

} // namespace estimate
