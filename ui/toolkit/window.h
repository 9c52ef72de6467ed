#pragma once

#include <QColor>
#include <QSize>
#include <QWidget>

namespace ui::toolkit {

enum class TitleButtons { MinimizeAndClose, CloseOnly };

// How screen readers announce a window: as a program's frame, or as a dialog
// beside it.
enum class WindowRole { Frame, Dialog };

// A top-level window of the toolkit, reported to screen readers in its role.
// It is centred on its screen's work area when first shown, with the frame
// that the window manager really draws: that frame is known only once the
// window manager has framed the window, so the window is centred first with
// the frame that outer widths assume and again as soon as it is framed.
class Window : public QWidget {
    Q_OBJECT

public:
    explicit Window(WindowRole role, QWidget* parent = nullptr);

    WindowRole role() const { return role_; }

    void setVisible(bool visible) override;

protected:
    bool event(QEvent* event) override;

private:
    enum class Placement { NotShown, AwaitingFrame, Placed };

    const WindowRole role_;
    Placement placement_ = Placement::NotShown;
};

// A top-level window of fixed size with a thin frame, a caption, a system
// menu, the given title-bar buttons, and never a maximize button.
void MakeFixedWindow(QWidget& window, QSize clientSize,
                     TitleButtons buttons = TitleButtons::MinimizeAndClose);

// Sets the outer width in twips, which includes the window frame; the
// client area gets the rest. The height stays.
void SetOuterWidth(QWidget& window, int outerWidthTwips);

// Places the window, frame included, in the middle of its screen's work area:
// with the frame the window manager drew where it has framed the window, and
// with the frame that outer widths assume elsewhere.
void CentreOnScreen(QWidget& window);

// Fills the widget's background with the colour; labels on it are transparent.
void SetBackgroundColour(QWidget& widget, const QColor& colour);

} // namespace ui::toolkit
