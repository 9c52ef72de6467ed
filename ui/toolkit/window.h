#pragma once

#include <QColor>
#include <QSize>

class QWidget;

namespace ui::toolkit {

enum class TitleButtons { MinimizeAndClose, CloseOnly };

// A top-level window of fixed size with a thin frame, a caption, a system
// menu, the given title-bar buttons, and never a maximize button.
void MakeFixedWindow(QWidget& window, QSize clientSize,
                     TitleButtons buttons = TitleButtons::MinimizeAndClose);

// Sets the outer width in twips, which includes the window frame; the
// client area gets the rest. The height stays.
void SetOuterWidth(QWidget& window, int outerWidthTwips);

// Places the window, frame included, in the middle of its screen's work area.
void CentreOnScreen(QWidget& window);

// Fills the widget's background with the colour; labels on it are transparent.
void SetBackgroundColour(QWidget& widget, const QColor& colour);

} // namespace ui::toolkit
