/*
 * Makes a QLabel act as a link. A mouse release, Enter or Space all go through click, which emits
 * clicked. An accessibility factory, installed on the first construction, presents each ClickLabel
 * to screen readers as a link whose press action also calls click.
 */
#include "ui/about/click_label.h"

#include "ui/toolkit/pressable_accessible.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

namespace ui::about {
namespace {

QAccessibleInterface* LinkInterface(const QString& className, QObject* object) {
    // Returning null for any other class leaves those objects to Qt's other factories.
    if (className != QLatin1String(ClickLabel::staticMetaObject.className()))
        return nullptr;
    auto* label = static_cast<ClickLabel*>(object);
    return new toolkit::PressableAccessible(label, QAccessible::Link, [label] { label->click(); });
}

} // namespace

ClickLabel::ClickLabel(QWidget* parent) : QLabel(parent) {
    // Tab focus only: clicking the label with the mouse does not give it the focus.
    setFocusPolicy(Qt::TabFocus);
    // A function-local static runs the installation once per process, however many labels are
    // built.
    static const bool installed = [] {
        QAccessible::installFactory(&LinkInterface);
        return true;
    }();
    (void)installed;
}

void ClickLabel::click() {
    emit clicked();
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // Only a left release inside the label counts, so pressing and dragging off the label cancels
    // the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        click();
}

void ClickLabel::keyPressEvent(QKeyEvent* event) {
    // The keypad flag is ignored so that the keypad's Enter counts; with Ctrl, Alt or Shift held,
    // the key passes on to QLabel.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (plain) {
            click();
            return;
        }
        break;
    default:
        break;
    }
    QLabel::keyPressEvent(event);
}

// The focus is marked around the text once the keyboard has moved it, as the
// desktop marks it on buttons; a window just opened shows no mark.
void ClickLabel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (!hasFocus() || !window()->testAttribute(Qt::WA_KeyboardFocusChange))
        return;
    QPainter painter(this);
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    // The focus frame hugs the text as it is aligned within the contents rectangle, not the whole
    // label.
    focus.rect = style()->itemTextRect(fontMetrics(), contentsRect(), alignment(), true, text());
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
}

} // namespace ui::about
