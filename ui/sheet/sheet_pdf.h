#pragma once

// The sheet as a PDF document: A4 portrait with margins of 15 mm, text kept as
// text with its fonts embedded, the title and the author in the document's
// metadata.

#include "estimate/cut_view.h"
#include "estimate/sheet_content.h"

#include <QDate>
#include <QString>
#include <optional>
#include <string_view>

class QIODevice;

namespace ui::sheet {

inline constexpr std::string_view SheetAuthor = "Vemlo";

// Writes into `out`, with the "Раскрой" section of `cut` where it is given;
// false where nothing could be written.
bool WriteSheetPdf(QIODevice& out, const ::estimate::PositionList& list, const QDate& date,
                   const ::estimate::Offer& offer = {},
                   ::estimate::SheetParts parts = ::estimate::SheetParts::TableAndDrawings,
                   const ::estimate::CutPlanView* cut = nullptr);

// Writes a file whole or not at all. Nothing on success, else why, in Russian.
std::optional<QString>
SaveSheetPdfFile(const QString& fileName, const ::estimate::PositionList& list, const QDate& date,
                 const ::estimate::Offer& offer = {},
                 ::estimate::SheetParts parts = ::estimate::SheetParts::TableAndDrawings,
                 const ::estimate::CutPlanView* cut = nullptr);

// The offer for the customer (estimate/offer_sheet.h) as PDF, titled as it is.
bool WriteOfferPdf(QIODevice& out, const ::estimate::PositionList& list, const QDate& date,
                   const ::estimate::Offer& offer);
std::optional<QString> SaveOfferPdfFile(const QString& fileName,
                                        const ::estimate::PositionList& list, const QDate& date,
                                        const ::estimate::Offer& offer);

} // namespace ui::sheet
