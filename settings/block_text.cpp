#include "settings/block_text.h"

#include "encoding/codepage_1251.h"
#include "settings/settings_layout.h"

#include <QStringDecoder>

namespace settings {
namespace {

using layout::ExtensionTextLimit;
using layout::ExtensionUtf8Flag;

// Cuts UTF-8 at the limit without splitting a character: a continuation byte
// (10xxxxxx) at the cut belongs to the character before it.
QByteArray CutUtf8(QByteArray bytes) {
    if (bytes.size() <= qsizetype(ExtensionTextLimit))
        return bytes;
    qsizetype cut = ExtensionTextLimit;
    while (cut > 0 && (static_cast<std::uint8_t>(bytes[cut]) & 0xC0u) == 0x80u)
        --cut;
    bytes.truncate(cut);
    return bytes;
}

} // namespace

BlockText ToBlockText(const QString& text, const QByteArray& codePage) {
    if (encoding::DecodeCp1251(codePage) == text) {
        const QByteArray bytes = codePage.left(ExtensionTextLimit);
        return {static_cast<std::uint32_t>(bytes.size()), bytes};
    }
    const QByteArray bytes = CutUtf8(text.toUtf8());
    return {static_cast<std::uint32_t>(bytes.size()) | ExtensionUtf8Flag, bytes};
}

std::uint32_t BlockTextSize(std::uint32_t count) {
    return count & ~ExtensionUtf8Flag;
}

std::optional<QString> FromBlockText(std::uint32_t count, QByteArrayView bytes) {
    if (!(count & ExtensionUtf8Flag))
        return encoding::DecodeCp1251(bytes);
    // A text may begin with a byte order mark of its own; one cut short at the
    // end is damage, not the start of a character still to come.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom |
                                                     QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

} // namespace settings
