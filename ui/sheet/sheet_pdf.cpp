/*
 * Writes the sheet or the offer as PDF. WritePdf renders into an in-memory buffer through a
 * QPdfWriter set up with the title, creator, XMP metadata and the sheet's page layout. It then
 * passes the finished bytes through WithAuthor and copies them to the output device. SaveWhole
 * wraps a writer in storage::SaveFile and turns its error into a QString for the user.
 */
#include "ui/sheet/sheet_pdf.h"

#include "encoding/utf8.h"
#include "estimate/paper/offer_sheet.h"
#include "estimate/paper/sheet_content.h"
#include "storage/save_file.h"
#include "ui/sheet/pdf_author.h"
#include "ui/sheet/render_sheet.h"

#include <QBuffer>
#include <QPdfWriter>
#include <functional>

namespace ui::sheet {
namespace {

// The title and the author in XMP metadata, which newer readers prefer to
// the information dictionary.
QByteArray Metadata(const QString& title) {
    // The title is HTML-escaped so its characters cannot break the XML; the author fills both %2
    // places as it is.
    return QStringLiteral(
               "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
               "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
               " <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
               "  <rdf:Description rdf:about=\"\" "
               "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
               "xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" xmp:CreatorTool=\"%2\">\n"
               "   <dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li></rdf:Alt>"
               "</dc:title>\n"
               "   <dc:creator><rdf:Seq><rdf:li>%2</rdf:li></rdf:Seq></dc:creator>\n"
               "  </rdf:Description>\n"
               " </rdf:RDF>\n"
               "</x:xmpmeta>\n"
               "<?xpacket end='w'?>")
        .arg(title.toHtmlEscaped(), encoding::FromUtf8(SheetAuthor))
        .toUtf8();
}

// A document drawn by `render` on a PDF writer's pages, with the author
// written where readers look for it.
template <typename Render> bool WritePdf(QIODevice& out, const QString& title, Render render) {
    QBuffer document;
    document.open(QIODevice::WriteOnly);
    {
        // The writer lives only inside this scope, so it is gone before the buffer's bytes are
        // read below.
        QPdfWriter writer(&document);
        writer.setTitle(title);
        writer.setCreator(encoding::FromUtf8(SheetAuthor));
        writer.setDocumentXmpMetadata(Metadata(title));
        writer.setPageLayout(SheetPageLayout());
        // A render that yields an empty optional makes the whole write return false, and the
        // partly filled buffer is dropped.
        if (!render(writer).has_value())
            return false;
    }
    const QByteArray bytes = WithAuthor(document.data(), encoding::FromUtf8(SheetAuthor));
    // Success needs every byte written; a short write returns false.
    return out.write(bytes) == bytes.size();
}

std::optional<QString> SaveWhole(const QString& fileName,
                                 const std::function<bool(QIODevice&)>& write) {
    const std::optional<std::string> error = storage::SaveFile(fileName, write);
    // An error string from SaveFile becomes the message; no error means the file was saved.
    return error ? std::optional(encoding::FromUtf8(*error)) : std::nullopt;
}

} // namespace

bool WriteSheetPdf(QIODevice& out, const core::PositionList& list, const QDate& date,
                   const core::Offer& offer, core::SheetParts parts, const core::CutPlanView* cut) {
    return WritePdf(out, encoding::FromUtf8(core::SheetTitle), [&](QPdfWriter& writer) {
        return RenderSheet(writer, list, date, offer, parts, cut);
    });
}

std::optional<QString> SaveSheetPdfFile(const QString& fileName, const core::PositionList& list,
                                        const QDate& date, const core::Offer& offer,
                                        core::SheetParts parts, const core::CutPlanView* cut) {
    return SaveWhole(fileName, [&](QIODevice& file) {
        return WriteSheetPdf(file, list, date, offer, parts, cut);
    });
}

bool WriteOfferPdf(QIODevice& out, const core::PositionList& list, const QDate& date,
                   const core::Offer& offer) {
    // Unlike the sheet's fixed title, the offer's PDF title carries the given date.
    const QString title =
        encoding::FromUtf8(core::OfferTitleLine(offer, {date.year(), date.month(), date.day()}));
    return WritePdf(out, title,
                    [&](QPdfWriter& writer) { return RenderOffer(writer, list, date, offer); });
}

std::optional<QString> SaveOfferPdfFile(const QString& fileName, const core::PositionList& list,
                                        const QDate& date, const core::Offer& offer) {
    return SaveWhole(fileName,
                     [&](QIODevice& file) { return WriteOfferPdf(file, list, date, offer); });
}

} // namespace ui::sheet
