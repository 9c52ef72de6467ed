/*
 * Builds clipboard data holding the rows twice: as an HTML table, with headerRows passed to it,
 * and as plain text, which is plainText when given or else the rows tab-separated.
 */
#include "ui/estimate/table_mime_data.h"

#include "encoding/utf8.h"

namespace ui::estimate {

std::unique_ptr<QMimeData> TableMimeData(const std::vector<core::ClipboardRow>& rows,
                                         std::size_t headerRows,
                                         std::optional<std::string> plainText) {
    auto data = std::make_unique<QMimeData>();
    data->setHtml(encoding::FromUtf8(core::HtmlTable(rows, headerRows)));
    data->setText(encoding::FromUtf8(plainText ? *plainText : core::TabSeparatedText(rows)));
    return data;
}

} // namespace ui::estimate
