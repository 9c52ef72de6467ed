/*
 * Converts QString text to windows-1251 bytes and back by going through UTF-8 and the core's code
 * page table in both directions.
 */
#include "encoding/codepage_1251.h"

#include "encoding/utf8.h"
#include "text/codepage_1251.h"

namespace encoding {

QByteArray EncodeCp1251(QStringView text) {
    return QByteArray::fromStdString(text::Cp1251FromUtf8(ToUtf8(text)));
}

QString DecodeCp1251(QByteArrayView bytes) {
    return FromUtf8(text::Utf8FromCp1251(
        std::string_view(bytes.data(), static_cast<std::size_t>(bytes.size()))));
}

} // namespace encoding
