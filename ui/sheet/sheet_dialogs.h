#pragma once

// What the windows call to print a list of positions or save it as PDF. Both
// ask the user first (a print preview, a file dialog) and return how it went;
// neither throws.

#include "estimate/cut/cut_view.h"
#include "estimate/paper/sheet_content.h"
#include "ui/sheet/list_core.h"

#include <QString>
#include <cstdint>

class QWidget;

namespace ui::sheet {

// Shows the sheet in a modal print preview, from which the user prints it
// with the printer's own dialog. True when it was printed. The sheet has the
// "Раскрой" section of `cut` where it is given.
bool PrintSheet(QWidget* parent, const core::PositionList& list, const core::Offer& offer = {},
                core::SheetParts parts = core::SheetParts::TableAndDrawings,
                const core::CutPlanView* cut = nullptr);

struct SavedSheet {
    enum class Outcome : std::uint8_t { Saved, Cancelled, Failed };
    Outcome outcome = Outcome::Cancelled;
    QString fileName; // where it was saved or was to be saved
    QString error;    // why it failed, in Russian, for the user
};

// Asks for a file name, proposing `proposedPath` (by default the sheet's title
// among the user's documents), and writes the sheet there as PDF.
SavedSheet SaveSheetPdf(QWidget* parent, const core::PositionList& list,
                        const QString& proposedPath = {}, const core::Offer& offer = {},
                        core::SheetParts parts = core::SheetParts::TableAndDrawings,
                        const core::CutPlanView* cut = nullptr);

// The same for the offer for the customer (estimate/paper/offer_sheet.h), proposed
// by default as "Коммерческое предложение.pdf".
bool PrintOffer(QWidget* parent, const core::PositionList& list, const core::Offer& offer);
SavedSheet SaveOfferPdf(QWidget* parent, const core::PositionList& list,
                        const QString& proposedPath, const core::Offer& offer);

} // namespace ui::sheet
