#include "ui/sheet/sheet_fonts.h"

#include <QStringList>

namespace ui::sheet {

// Liberation Sans is narrow enough for the table; DejaVu Sans has the section
// signs (□, ▭) it lacks, and Qt takes them from there.
QFont SheetFont(double points, bool bold) {
    QFont font;
    font.setFamilies({"Liberation Sans", "DejaVu Sans"});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace ui::sheet
