#pragma once

#include <QLabel>

namespace ui::about {

// A label that reports a click of the left mouse button; the pointer keeps
// its ordinary arrow shape over it.
class ClickLabel : public QLabel {
    Q_OBJECT

public:
    explicit ClickLabel(QWidget* parent = nullptr) : QLabel(parent) {}

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace ui::about
