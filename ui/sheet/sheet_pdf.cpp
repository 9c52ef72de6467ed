#include "ui/sheet/sheet_pdf.h"

#include "ui/sheet/pdf_author.h"
#include "ui/sheet/render_sheet.h"

#include <QBuffer>
#include <QFileInfo>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>

namespace ui::sheet {
namespace {

constexpr double MarginMillimetres = 15.0;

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
        .arg(QString::fromUtf8(SheetTitle), QString::fromUtf8(SheetAuthor))
        .toUtf8();
}

bool RenderPdf(QIODevice& out, const ::estimate::PositionList& list, const QDate& date) {
    QPdfWriter writer(&out);
    writer.setTitle(QString::fromUtf8(SheetTitle));
    writer.setCreator(QString::fromUtf8(SheetAuthor));
    writer.setDocumentXmpMetadata(Metadata());
    writer.setPageLayout(QPageLayout(
        QPageSize(QPageSize::A4), QPageLayout::Portrait,
        QMarginsF(MarginMillimetres, MarginMillimetres, MarginMillimetres, MarginMillimetres),
        QPageLayout::Millimeter));
    return RenderSheet(writer, list, date).has_value();
}

} // namespace

bool WriteSheetPdf(QIODevice& out, const ::estimate::PositionList& list, const QDate& date) {
    QBuffer document;
    document.open(QIODevice::WriteOnly);
    if (!RenderPdf(document, list, date))
        return false;
    const QByteArray bytes = WithAuthor(document.data(), QString::fromUtf8(SheetAuthor));
    return out.write(bytes) == bytes.size();
}

std::optional<QString> SaveSheetPdfFile(const QString& fileName,
                                        const ::estimate::PositionList& list, const QDate& date) {
    const QString name = QFileInfo(fileName).fileName();
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return "Не удалось создать файл «" + name + "»: " + file.errorString();
    if (!WriteSheetPdf(file, list, date)) {
        file.cancelWriting();
        return "Не удалось записать расчётный лист в файл «" + name + "»";
    }
    if (!file.commit())
        return "Не удалось записать файл «" + name + "»: " + file.errorString();
    return std::nullopt;
}

} // namespace ui::sheet
