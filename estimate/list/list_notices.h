#pragma once

// What a list says of itself where no command names it: its title, where it
// is kept, how to choose its rows, and what a copy put on the clipboard.
// The page shows these beside the commands (list_commands.h).

#include <string_view>

namespace estimate {

inline constexpr std::string_view ListTitle = "Смета";
inline constexpr std::string_view EmptyListNote =
    "Смета пуста: задайте трубу в калькуляторе и нажмите «Добавить в смету»";
// Browsers erase a page's storage as they see fit: a file or a link is where
// a list lives.
inline constexpr std::string_view KeptInBrowserNote =
    "Смета хранится в этом браузере только для удобства, и браузер может её стереть. "
    "Чтобы не потерять её, сохраните файл («Сохранить…») или поделитесь ссылкой.";
inline constexpr std::string_view StoredListUnread =
    "Смета, сохранённая в браузере, не прочитана и отложена: ";
inline constexpr std::string_view SelectAllLabel = "Выбрать все строки";
// Followed by the row's number: "Выбрать строку 3".
inline constexpr std::string_view SelectRowLabel = "Выбрать строку";
inline constexpr std::string_view NothingSelectedNotice = "Сначала выберите строки сметы";
inline constexpr std::string_view RowsCopiedNotice =
    "Строки скопированы: их можно вставить в таблицу";
inline constexpr std::string_view TextCopiedNotice = "Смета скопирована как текст";
inline constexpr std::string_view LinkCopiedNotice = "Ссылка на смету скопирована";
inline constexpr std::string_view ClipboardRefusedNotice =
    "Браузер не дал записать в буфер обмена: выделите текст и скопируйте его сами";
inline constexpr std::string_view LinkCaption = "Ссылка на смету";
inline constexpr std::string_view OfferDialogTitle = "Реквизиты сметы";
inline constexpr std::string_view AcceptText = "Готово";
inline constexpr std::string_view CancelText = "Отмена";

} // namespace estimate
