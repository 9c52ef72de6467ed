#pragma once

// The browser's list (Смета): one document and its history of changes, as
// the list window holds them on the desktop. Every change goes through the
// core's functions that the window's model and commands call, so that a row
// edited, ordered by mass or read from a file here is the window's to the
// byte. Standard C++: the bindings (list_bindings.cpp) cross to JavaScript.

#include "estimate/formats/list_document.h"
#include "estimate/list/list_table.h"
#include "estimate/list/mass_order.h"
#include "estimate/offer/offer.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace web {

// A typed cell taken, or why not; a note where a comma may have meant
// thousands ("«1,200» прочитано как 1,2: …").
struct CellEdit {
    std::optional<std::string> refusal;
    std::string note;
};

// What a file or a link brought: why nothing came, or what came.
struct Reading {
    std::optional<std::string> refusal;
    std::string message;
};

// The offer's header taken, or why not and in which field (a position in
// estimate::OfferFields).
struct OfferEdit {
    std::optional<std::string> refusal;
    int field = -1;
};

class ListSession {
public:
    ListSession();

    const estimate::HeldDocument& document() const { return document_; }

    // "Добавить в смету": the calculator's pipe after the last row, or why
    // not ("Не добавлено в смету: …"); the message says where it went.
    Reading add(const estimate::Position& position);
    CellEdit setCell(std::size_t row, estimate::ListColumn column, std::string_view text);
    // Copies of the rows after the last of them; gives where the first copy
    // stands, or nothing for no rows.
    std::optional<std::size_t> duplicate(std::vector<std::size_t> rows);
    bool remove(std::vector<std::size_t> rows);
    // One place up (step -1) or down (+1), a block as a whole; false where
    // the rows have no room.
    bool move(std::vector<std::size_t> rows, int step);
    bool sort(estimate::ListColumn column, bool descending);
    // The header as the dialog "Реквизиты" gives it: every field's text in
    // the order of estimate::OfferFields, blanks around it dropped, and the
    // switches in the order of estimate::OfferSwitches; one change, or none
    // with the first field refused.
    OfferEdit setOffer(const std::vector<std::string>& fields, const std::vector<bool>& switches);

    // "Подобрать по массе" for a position, its length as typed in the
    // dialog; applied to a row, or added after the last one.
    static estimate::MassOrder MassOrderOf(estimate::Position position, std::string_view wanted,
                                           std::string_view length);
    std::optional<std::string> applyMassOrder(std::size_t row, std::string_view wanted,
                                              std::string_view length);
    Reading addByMass(const estimate::Position& position, std::string_view wanted,
                      std::string_view length);

    // Files, whole or nothing: a document opened, a new list with the
    // user's own header fields, a CSV file's rows after the last one.
    Reading open(std::string_view bytes, std::string_view fileName);
    // A list a link brought (web/src/list.js decodes it), as a file opened.
    Reading openShared(std::string_view bytes);
    void newList();
    Reading importCsv(std::string_view bytes, std::string_view fileName);
    // The list kept in the browser, read back without a step of history.
    std::optional<std::string> restore(std::string_view bytes);
    std::string documentBytes() const;
    std::string csvBytes() const;

    bool undo();
    bool redo();
    // "Отменить добавление", "Повторить удаление"; empty with nothing to do.
    std::string undoText() const;
    std::string redoText() const;

    // The steps kept back: each holds a pointer a row, which a long list in
    // a browser's tab feels after a day's edits.
    static constexpr std::size_t HistorySteps = 100;

private:
    // Every change is a whole document: a copy costs a pointer a row.
    struct Step {
        estimate::HeldDocument document;
        std::string name;
    };
    void commit(std::string name, estimate::HeldDocument after);

    estimate::HeldDocument document_;
    std::vector<Step> undo_;
    std::vector<Step> redo_;
};

// What a shared link says when it reads no list, and when a list is too
// long for a link that a messenger passes whole.
inline constexpr std::size_t ShareLinkLimit = 2000;
inline constexpr std::string_view ShareLinkTooLong =
    "Ссылка на смету длиннее 2000 знаков, и мессенджер может её обрезать: отправьте файл сметы";
inline constexpr std::string_view ShareLinkBroken =
    "Ссылка не открыта: она повреждена или скопирована не целиком";
inline constexpr std::string_view SharedListName = "по ссылке";
inline constexpr std::string_view SharedListNotRead = "Смета по ссылке не прочитана: ";

} // namespace web
