/*
 * Keeps one table of every list command's key and menu text, placed at the command's enum value,
 * so a key or text lookup is an array index. The label is the text with every '&' taken out. A
 * compile-time check holds the table to the enum's order.
 */
#include "estimate/list/list_commands.h"

#include "estimate/list/mass_order.h"
#include "estimate/paper/offer_sheet.h"

#include <array>

namespace estimate {

namespace {

struct CommandName {
    ListCommand command;
    std::string_view key;
    std::string_view text;
};

// One entry per command, in ListCommand order; several texts come from the mass order and offer
// sheet headers, so the same words are used there. An entry left out leaves a default one whose
// command is the first enumerator, and the check below rejects that too.
constexpr std::array<CommandName, ListCommandCount> CommandNames = {{
    {ListCommand::AddFromCalculator, "addFromCalculator", "&Добавить из калькулятора"},
    {ListCommand::AddToList, "addToEstimate", MassOrderAddText},
    {ListCommand::Duplicate, "duplicate", "Д&ублировать"},
    {ListCommand::Remove, "remove", "&Удалить строки"},
    {ListCommand::Clear, "clear", "О&чистить"},
    {ListCommand::Paste, "paste", "Вст&авить"},
    {ListCommand::MoveUp, "moveUp", "В&верх"},
    {ListCommand::MoveDown, "moveDown", "В&низ"},
    {ListCommand::ToCalculator, "toCalculator", "В &калькулятор"},
    {ListCommand::OrderByMass, "orderByMass", MassOrderMenuText},
    {ListCommand::New, "new", "&Новая смета"},
    {ListCommand::Open, "open", "&Открыть…"},
    {ListCommand::Save, "save", "&Сохранить"},
    {ListCommand::SaveAs, "saveAs", "Сохранить &как…"},
    {ListCommand::Download, "download", "&Сохранить…"},
    {ListCommand::ImportCsv, "importCsv", "&Импорт CSV…"},
    {ListCommand::ExportCsv, "exportCsv", "&Экспорт CSV…"},
    {ListCommand::ExportXlsx, "exportXlsx", "Экспорт в E&xcel (XLSX)…"},
    {ListCommand::Copy, "copy", "&Копировать"},
    {ListCommand::CopyAsText, "copyAsText", "Копировать как &текст"},
    {ListCommand::ShareLink, "shareLink", "Поделиться &ссылкой"},
    {ListCommand::Print, "print", "&Печать…"},
    {ListCommand::ExportPdf, "exportPdf", "Экспорт в &PDF…"},
    {ListCommand::PrintOffer, "printOffer", OfferPrintMenuText},
    {ListCommand::ExportOfferPdf, "exportOfferPdf", OfferPdfMenuText},
    {ListCommand::Offer, "offer", "&Реквизиты…"},
    {ListCommand::Undo, "undo", "&Отменить"},
    {ListCommand::Redo, "redo", "&Повторить"},
    {ListCommand::Close, "close", "&Закрыть"},
}};

// True only when the entry at each index i names command i.
constexpr bool InCommandsOrder() {
    for (std::size_t i = 0; i < CommandNames.size(); ++i) {
        if (CommandNames[i].command != static_cast<ListCommand>(i))
            return false;
    }
    return true;
}
static_assert(InCommandsOrder(), "one name a command, in the order of ListCommand");

// There is no range check here: the command must be an enumerator below ListCommandCount.
const CommandName& NameOf(ListCommand command) {
    return CommandNames[static_cast<std::size_t>(command)];
}

} // namespace

std::string_view CommandKey(ListCommand command) {
    return NameOf(command).key;
}

std::string_view CommandText(ListCommand command) {
    return NameOf(command).text;
}

// "В &калькулятор" becomes "В калькулятор"; every ampersand is dropped, not only the first.
std::string CommandLabel(ListCommand command) {
    std::string label;
    for (const char c : CommandText(command)) {
        if (c != '&')
            label += c;
    }
    return label;
}

} // namespace estimate
