#include "ui/sheet/sheet_pdf.h"

#include "encoding/utf8.h"
#include "estimate/sheet_content.h"
#include "storage/save_file.h"
#include "ui/sheet/pdf_author.h"
#include "ui/sheet/render_sheet.h"

#include <QBuffer>
#include <QPdfWriter>

namespace ui::sheet {
namespace {

// The title and the author in XMP metadata, which newer readers prefer to
// the information dictionary.
QByteArray Metadata() {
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
        .arg(encoding::FromUtf8(::estimate::SheetTitle), encoding::FromUtf8(SheetAuthor))
        .toUtf8();
}

bool RenderPdf(QIODevice& out, const ::estimate::PositionList& list, const QDate& date,
               const ::estimate::Offer& offer, ::estimate::SheetParts parts,
               const ::estimate::CutPlanView* cut) {
    QPdfWriter writer(&out);
    writer.setTitle(encoding::FromUtf8(::estimate::SheetTitle));
    writer.setCreator(encoding::FromUtf8(SheetAuthor));
    writer.setDocumentXmpMetadata(Metadata());
    writer.setPageLayout(SheetPageLayout());
    return RenderSheet(writer, list, date, offer, parts, cut).has_value();
}

} // namespace

bool WriteSheetPdf(QIODevice& out, const ::estimate::PositionList& list, const QDate& date,
                   const ::estimate::Offer& offer, ::estimate::SheetParts parts,
                   const ::estimate::CutPlanView* cut) {
    QBuffer document;
    document.open(QIODevice::WriteOnly);
    if (!RenderPdf(document, list, date, offer, parts, cut))
        return false;
    const QByteArray bytes = WithAuthor(document.data(), encoding::FromUtf8(SheetAuthor));
    return out.write(bytes) == bytes.size();
}

std::optional<QString> SaveSheetPdfFile(const QString& fileName,
                                        const ::estimate::PositionList& list, const QDate& date,
                                        const ::estimate::Offer& offer,
                                        ::estimate::SheetParts parts,
                                        const ::estimate::CutPlanView* cut) {
    const std::optional<std::string> error = storage::SaveFile(fileName, [&](QIODevice& file) {
        return WriteSheetPdf(file, list, date, offer, parts, cut);
    });
    return error ? std::optional(encoding::FromUtf8(*error)) : std::nullopt;
}

} // namespace ui::sheet
