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
// one-pixel border line. Its client area lies inside the line.
class PicturePanel : public QFrame {
    Q_OBJECT

public:
    explicit PicturePanel(QWidget* parent = nullptr);
};

} // namespace ui::toolkit
