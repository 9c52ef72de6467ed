#include "ui/toolkit/fonts.h"

#include <QStringList>

namespace ui::toolkit {

// "MS Sans Serif" is rarely installed outside Windows. Microsoft Sans Serif is
// its scalable twin; Liberation Sans and Arimo share Arial's metrics, which
// are close, and carry Cyrillic letters; DejaVu Sans is wider but everywhere.
QFont SansSerifFont(qreal points, bool bold, bool underline) {
    QFont font;
    font.setFamilies({"MS Sans Serif", "Microsoft Sans Serif", "Liberation Sans", "Arimo", "Arial",
                      "DejaVu Sans"});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}

} // namespace ui::toolkit
