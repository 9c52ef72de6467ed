#include "encoding/codepage_1251.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace encoding {
namespace {

constexpr const char* CodePageName = "windows-1251";
constexpr char Unmappable = '?';

// Qt's converter marks an unmappable character with the control character
// SUB, which is also a valid character of its own, so the text is converted
// again character by character to put "?" exactly where the error was.
QByteArray EncodeByCharacter(QStringView text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const bool pair =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const qsizetype length = pair ? 2 : 1;
        // A fresh converter each time: resetting one keeps its error flag.
        QStringEncoder encoder(CodePageName);
        const QByteArray one = encoder.encode(text.mid(i, length));
        bytes += (encoder.hasError() || one.size() != 1) ? QByteArray(1, Unmappable) : one;
        i += length;
    }
    return bytes;
}

} // namespace

QByteArray EncodeCp1251(QStringView text) {
    QStringEncoder encoder(CodePageName);
    QByteArray bytes = encoder.encode(text);
    if (encoder.hasError() || bytes.size() != text.size())
        return EncodeByCharacter(text);
    return bytes;
}

QString DecodeCp1251(QByteArrayView bytes) {
    QStringDecoder decoder(CodePageName);
    return decoder.decode(bytes);
}

} // namespace encoding
