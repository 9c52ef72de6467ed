#pragma once

// Clipboard contents for a table: HTML that spreadsheets paste as cells with
// numbers, and a plain text for everything else.

#include "estimate/formats/clipboard_table.h"
#include "ui/sheet/list_core.h"

#include <QMimeData>
#include <memory>

namespace ui::estimate {

// The plain text is the table's tab-separated text unless one is given.
std::unique_ptr<QMimeData> TableMimeData(const std::vector<core::ClipboardRow>& rows,
                                         std::size_t headerRows,
                                         std::optional<std::string> plainText = std::nullopt);

} // namespace ui::estimate
