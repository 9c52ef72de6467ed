#pragma once

// The sheet as a PDF document: A4 portrait with margins of 15 mm, text kept as
// text with its fonts embedded, the title and the author in the document's
// metadata.

#include "estimate/cut/cut_view.h"
#include "estimate/paper/sheet_content.h"
#include "ui/sheet/list_core.h"

#include <QDate>
#include <QString>
#include <optional>
#include <string_view>

class QIODevice;

namespace ui::sheet {

inline constexpr std::string_view SheetAuthor = "Vemlo";

// Writes into `out`, with the "Раскрой" section of `cut` where it is given;
// false where nothing could be written.
bool WriteSheetPdf(QIODevice& out, const core::PositionList& list, const QDate& date,
                   const core::Offer& offer = {},
                   core::SheetParts parts = core::SheetParts::TableAndDrawings,
                   const core::CutPlanView* cut = nullptr);

// Writes a file whole or not at all. Nothing on success, else why, in Russian.
std::optional<QString> SaveSheetPdfFile(const QString& fileName, const core::PositionList& list,
                                        const QDate& date, const core::Offer& offer = {},
                                        core::SheetParts parts = core::SheetParts::TableAndDrawings,
                                        const core::CutPlanView* cut = nullptr);

// The offer for the customer (estimate/paper/offer_sheet.h) as PDF, titled as it is.
bool WriteOfferPdf(QIODevice& out, const core::PositionList& list, const QDate& date,
                   const core::Offer& offer);
std::optional<QString> SaveOfferPdfFile(const QString& fileName, const core::PositionList& list,
                                        const QDate& date, const core::Offer& offer);

} // namespace ui::sheet
