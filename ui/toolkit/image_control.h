#pragma once

#include <QString>
#include <QWidget>

namespace ui::toolkit {

// One element of an image control array: shows its picture at natural size,
// optionally inside a single one-pixel border line, and reports a click with
// its element number. The border lies over the picture's outermost pixels, so
// setting it moves and resizes nothing. Screen readers see the element as a
// radio button, checked while it has its border, that they can press as a
// click would.
class ImageControl : public QWidget {
    Q_OBJECT

public:
    ImageControl(int index, QWidget* parent);

    int index() const { return index_; }

    void setPicture(const QString& path);
    QString picture() const { return picture_; }

    void setBorder(bool single);
    bool hasBorder() const { return border_; }

    // Reports a click, as the mouse does.
    void click();

signals:
    void clicked(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    const int index_;
    QString picture_;
    bool border_ = false;
    bool pressed_ = false;
};

} // namespace ui::toolkit
