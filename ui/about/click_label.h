#pragma once

#include <QLabel>

namespace ui::about {

// A label that acts as a link: it reports a click of the left mouse button,
// and, once Tab has brought the focus to it, Enter or Space. The pointer keeps
// its ordinary arrow shape over it. Screen readers see it as a link that they
// can press.
class ClickLabel : public QLabel {
    Q_OBJECT

public:
    explicit ClickLabel(QWidget* parent = nullptr);

    // Reports a click, as the mouse does.
    void click();

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace ui::about
