#pragma once

#include <QAbstractButton>
#include <QColor>

namespace ui::toolkit {

// A button without caption that shows a picture centred on its face. A
// picture larger than the face is cut at the face's edges. Its tool-tip is
// also its accessible name, since a screen reader has no caption to read.
class PictureButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit PictureButton(QWidget* parent = nullptr);

    void setPicture(const QString& path);
    QString picture() const { return picture_; }

    void setFaceColour(const QColor& colour);
    QColor faceColour() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString picture_;
};

} // namespace ui::toolkit
