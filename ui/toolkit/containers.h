#pragma once

#include <QFrame>
#include <QWidget>

namespace ui::toolkit {

// A frame without caption: an etched line drawn around its whole area. Its
// client area starts at its own top-left corner, under the line.
class EtchedFrame : public QWidget {
    Q_OBJECT

public:
    explicit EtchedFrame(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A panel for pictures: a window-coloured (white) area inside a plain
// one-pixel border line. Its client area lies inside the line. While it has
// the focus, Left and Right step to the picture before or after the selected
// one, Home and End to the first and the last; the window that knows which
// picture is selected acts on the step.
class PicturePanel : public QFrame {
    Q_OBJECT

public:
    enum class Step { Previous, Next, First, Last };

    explicit PicturePanel(QWidget* parent = nullptr);

signals:
    void stepped(ui::toolkit::PicturePanel::Step step);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace ui::toolkit
