/*
 * Adds an author to a PDF by appending an incremental update. The last trailer gives the numbers
 * of the information dictionary and the root, the size and the offset of the previous
 * cross-reference. The dictionary's text is copied up to its last ">>" before "endobj", /Author is
 * put in, and a one-entry cross-reference and a trailer with /Prev follow. Where any of these
 * cannot be found, the input comes back unchanged.
 */
#include "ui/sheet/pdf_author.h"

#include <QRegularExpression>
#include <optional>

namespace ui::sheet {
namespace {

// A whole number that follows `pattern`'s one capture in `text`, from its
// last match on.
std::optional<qint64> LastNumber(const QByteArray& text, const QString& pattern) {
    // Latin-1 maps every byte to one character, so binary bytes in the file neither fail nor shift
    // offsets.
    QRegularExpressionMatchIterator matches =
        QRegularExpression(pattern).globalMatch(QString::fromLatin1(text));
    std::optional<qint64> number;
    // Each match overwrites the last, so the number comes from the final match.
    while (matches.hasNext())
        number = matches.next().captured(1).toLongLong();
    return number;
}

// A PDF text string: UTF-16 with a byte-order mark, written in hexadecimal.
QByteArray TextString(const QString& text) {
    // The byte-order mark, then each UTF-16 code unit high byte first; characters outside the BMP
    // are already surrogate pairs in a QString.
    QByteArray utf16("\xFE\xFF", 2);
    for (const QChar character : text) {
        utf16.append(static_cast<char>(character.unicode() >> 8));
        utf16.append(static_cast<char>(character.unicode() & 0xFF));
    }
    // In hexadecimal, no character needs escaping.
    return "<" + utf16.toHex().toUpper() + ">";
}

QByteArray Number(qint64 number) {
    return QByteArray::number(number);
}

} // namespace

QByteArray WithAuthor(const QByteArray& pdf, const QString& author) {
    // Only the text from the last "trailer" on is searched, so it is the newest trailer that
    // counts.
    const qsizetype trailerAt = pdf.lastIndexOf("trailer");
    if (trailerAt < 0)
        return pdf;
    const QByteArray trailer = pdf.mid(trailerAt);
    const auto info = LastNumber(trailer, "/Info (\\d+) 0 R");
    const auto root = LastNumber(trailer, "/Root (\\d+) 0 R");
    const auto size = LastNumber(trailer, "/Size (\\d+)");
    // The previous cross-reference's offset becomes /Prev of the new trailer.
    const auto previous = LastNumber(trailer, "startxref\\s+(\\d+)");
    if (!info || !root || !size || !previous)
        return pdf;

    // The dictionary as written: "N 0 obj", "<<", the entries, ">>", "endobj".
    const QByteArray header = Number(*info) + " 0 obj";
    // At the file's start or after a newline, so that "12 0 obj" does not match inside "112 0
    // obj"; the next line then moves past that newline.
    qsizetype start = pdf.startsWith(header) ? 0 : pdf.indexOf("\n" + header);
    if (start < 0)
        return pdf;
    start = pdf.indexOf(header, start);
    const qsizetype end = pdf.indexOf("endobj", start);
    // `close` is the dictionary's end, the last ">>" before "endobj"; the check below rejects both
    // a missing one (-1) and one that lies before the object.
    const qsizetype close = end < 0 ? -1 : pdf.lastIndexOf(">>", end);
    if (close <= start)
        return pdf;

    QByteArray update = "\n";
    // The object's byte offset comes after the update's leading newline.
    const qint64 objectAt = pdf.size() + update.size();
    update += pdf.mid(start, close - start) + "/Author " + TextString(author) + "\n>>\nendobj\n";
    const qint64 crossReferenceAt = pdf.size() + update.size();
    update += "xref\n" + Number(*info) + " 1\n" +
              QByteArray::number(objectAt).rightJustified(10, '0') + " 00000 n \n";
    // The size stays as it was, since the update only replaces an existing object number.
    update += "trailer\n<<\n/Size " + Number(*size) + "\n/Info " + Number(*info) + " 0 R\n/Root " +
              Number(*root) + " 0 R\n/Prev " + Number(*previous) + "\n>>\nstartxref\n" +
              Number(crossReferenceAt) + "\n%%EOF\n";
    return pdf + update;
}

} // namespace ui::sheet
