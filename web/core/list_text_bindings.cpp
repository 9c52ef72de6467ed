// The list's commands and notices as the page shows them: the same names as
// the list window's menus, from the core.

#include "estimate/list/list_commands.h"
#include "estimate/list/list_notices.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>
#include <string>

namespace {

using emscripten::val;

// {key: label} for every command: {"toCalculator": "В калькулятор", …}.
val ListCommands() {
    // Each index from 0 to ListCommandCount minus one is cast to a command, so the commands must
    // run without gaps from zero; the key and the label come from the core for each.
    val commands = val::object();
    for (std::size_t i = 0; i < estimate::ListCommandCount; ++i) {
        const auto command = static_cast<estimate::ListCommand>(i);
        commands.set(std::string(estimate::CommandKey(command)), estimate::CommandLabel(command));
    }
    return commands;
}

// {key: text} for the page's notices and captions; the keys are the page's own names, and a notice
// reaches the page only through a row of this table.
val ListNotices() {
    val notices = val::object();
    const std::pair<const char*, std::string_view> texts[] = {
        {"title", estimate::ListTitle},
        {"empty", estimate::EmptyListNote},
        {"keptInBrowser", estimate::KeptInBrowserNote},
        {"storedUnread", estimate::StoredListUnread},
        {"selectAll", estimate::SelectAllLabel},
        {"selectRow", estimate::SelectRowLabel},
        {"nothingSelected", estimate::NothingSelectedNotice},
        {"rowsCopied", estimate::RowsCopiedNotice},
        {"textCopied", estimate::TextCopiedNotice},
        {"linkCopied", estimate::LinkCopiedNotice},
        {"clipboardRefused", estimate::ClipboardRefusedNotice},
        {"linkCaption", estimate::LinkCaption},
        {"offerTitle", estimate::OfferDialogTitle},
        {"accept", estimate::AcceptText},
        {"cancel", estimate::CancelText},
    };
    // Each text is copied into a std::string, which embind passes as a JavaScript string.
    for (const auto& [key, text] : texts)
        notices.set(key, std::string(text));
    return notices;
}

} // namespace

// The page calls the two under these names.
EMSCRIPTEN_BINDINGS(vemlo_list_texts) {
    emscripten::function("listCommands", &ListCommands);
    emscripten::function("listNotices", &ListNotices);
}
