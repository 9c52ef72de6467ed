// Yardstick: a bare Qt window with stock widgets of the calculator window's
// kinds and number (labels, line edits, a combo box, a list of 82 items,
// buttons, a frame and a panel) and the same texts, up to its first frame.
// It has none of the window's own work: no pictures, tables, filters or load.

#include "first_paint.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle("Масса и площадь AL труб");
    window.setFixedSize(409, 374);

    auto* panel = new QFrame(&window);
    panel->setGeometry(8, 8, 213, 65);
    for (int i = 0; i < 4; ++i)
        (new QLabel(panel))->setGeometry(3 + 52 * i, 8, 48, 44);
    for (int i = 0; i < 3; ++i)
        (new QPushButton(&window))->setGeometry(224, 8 + 160 * i, 33, 27);
    const char* const captions[] = {
        "Сплав . . .", "Знаков после запятой", "Количество труб", "Диаметр",       "Сторона 2",
        "Стенка, мм",  "Радиус, мм",           "Длина, мм",       "S бок, мм.кв.", "Масса, кг"};
    int row = 0;
    for (const char* caption : captions)
        (new QLabel(caption, &window))->setGeometry(8, 80 + 27 * row++, 160, 17);
    for (int i = 0; i < 8; ++i)
        (new QLineEdit(QStringLiteral("Текст%1").arg(i + 1), &window))
            ->setGeometry(168, 104 + 27 * i, 73, 24);
    auto* combo = new QComboBox(&window);
    combo->setEditable(true);
    for (int i = 0; i < 16; ++i)
        combo->addItem(QString::number(i));
    combo->setGeometry(192, 80, 57, 24);
    (new QFrame(&window))->setGeometry(8, 152, 249, 145);
    auto* list = new QListWidget(&window);
    for (int i = 0; i < 82; ++i)
        list->addItem(QStringLiteral("АМг%1 (15%1)").arg(i));
    list->setGeometry(264, 8, 137, 356);

    const FirstPaint firstPaint(window);
    window.show();
    return application.exec();
}
