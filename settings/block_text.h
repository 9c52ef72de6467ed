#pragma once

// How the extension block of the settings file keeps a text whole: in
// windows-1251 when that code page holds it, which every block has always
// done, and in UTF-8 with a flag in its count when it does not.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <optional>

namespace settings {

struct BlockText {
    std::uint32_t count; // the count as the block stores it, flag included
    QByteArray bytes;
};

// `codePage` is the text in windows-1251, "?" for each character that it
// lacks. A text beyond the block's limit is cut there, at a character's
// boundary.
BlockText ToBlockText(const QString& text, const QByteArray& codePage);

// The number of bytes that a stored count announces.
std::uint32_t BlockTextSize(std::uint32_t count);

// The text back from its stored count and bytes; nothing when bytes flagged
// as UTF-8 are not UTF-8, as only damage gives them.
std::optional<QString> FromBlockText(std::uint32_t count, QByteArrayView bytes);

} // namespace settings
