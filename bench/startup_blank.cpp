// Yardstick: a bare Qt window with as many blank widgets as the calculator
// window has controls, up to its first frame. It draws no text at all, so it
// never loads a font or a widget style.

#include "first_paint.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    constexpr int Controls = 29;
    QWidget window;
    window.setFixedSize(409, 374);
    for (int i = 0; i < Controls; ++i)
        (new QWidget(&window))->setGeometry(8 + (i % 3) * 130, 8 + (i / 3) * 36, 120, 24);
    const FirstPaint firstPaint(window);
    window.show();
    return application.exec();
}
