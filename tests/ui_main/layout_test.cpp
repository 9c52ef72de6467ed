// The window as the layout fixes it, control by control: places in pixels at
// 96 dpi, containers, colours, fonts, pictures, lists and names.

#include "alloys/alloy_catalogue.h"
#include "form_fixture.h"
#include "ui/toolkit/image_control.h"
#include "ui/toolkit/picture.h"
#include "ui/toolkit/picture_button.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>

namespace {

// Builds the QString from the view's pointer and length, so the text needs no terminating null;
// listsAsCreated uses it to compare list items with the catalogue's UTF-8 text.
QString Utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Where the control lies in its container's client area.
QRect PlaceInContainer(const QWidget& control) {
    // geometry() is in the parent's coordinates, which include any frame or title area of a
    // container; subtracting the top-left of the parent's contentsRect gives the offset inside the
    // client area. The control must have a parent.
    return control.geometry().translated(-control.parentWidget()->contentsRect().topLeft());
}

} // namespace

// Each private slot is one Qt Test case. A slot ending in _data fills a table for the slot of the
// same name, which then runs once per row; the row's tag is the control's object name and is read
// back with currentDataTag().
class LayoutTest : public QObject {
    Q_OBJECT

private slots:
    void windowAsCreated();
    void controlPlaces_data();
    void controlPlaces();
    void atTheNarrowWidthOnlyTheListIsCutOff();
    void textColours_data();
    void textColours();
    void alignments();
    void buttonFacesAndToolTips();
    void fontIsABoldSansSerifWithCyrillicLetters();
    void noCaptionIsClipped();
    void picturesShowAtTheirNaturalSize();
    void listsAsCreated();
    void everyInputHasAnAccessibleName_data();
    void everyInputHasAnAccessibleName();
    void screenReadersSeeEachControlInItsRole_data();
    void screenReadersSeeEachControlInItsRole();
    void decimalsBoxHoldsItsTextAsItsValue();
};

// The form is constructed but never shown, so nothing has been loaded from the store. Density
// stays 0, and the boxes keep the texts they were created with, for example Текст5 showing its own
// name and Метка10 showing the dotted placeholder.
void LayoutTest::windowAsCreated() {
    settings::MemorySettingsStore store;
    ui::main::Форма1 form(store);
    QCOMPARE(form.objectName(), QString("Форма1"));
    QCOMPARE(form.windowTitle(), QString("Масса и площадь AL труб"));
    QCOMPARE(form.size(), QSize(409, 374));
    // A minimum size equal to the maximum size fixes the window's size; together with the missing
    // maximize hint, the user cannot resize it.
    QCOMPARE(form.minimumSize(), form.maximumSize());
    QVERIFY(!form.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(form.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!form.windowIcon().isNull());
    // The icon must be able to give a 32×32 pixmap, not only some other size scaled down.
    QCOMPARE(form.windowIcon().pixmap(QSize(32, 32)).size(), QSize(32, 32));
    QCOMPARE(form.Density, 0.0);
    QCOMPARE(form.findChild<QLabel*>("Метка10")->text(), QString("Сплав . . ."));
    QCOMPARE(form.findChild<QLineEdit*>("Текст5")->text(), QString("Текст5"));
    QCOMPARE(form.findChild<QComboBox*>("Комбо3")->currentText(), QString("Комбо3"));
}

// Places are in pixels relative to the container's client area, as PlaceInContainer computes them.
// Controls inside Рисунок1 and Рамка1 are therefore measured from those containers, not from the
// window.
void LayoutTest::controlPlaces_data() {
    QTest::addColumn<QString>("container");
    QTest::addColumn<QRect>("place");

    const struct {
        const char* name;
        const char* container;
        QRect place;
    } rows[] = {
        {"Рисунок1", "Форма1", {8, 8, 213, 65}},      {"Рисунок(0)", "Рисунок1", {3, 8, 48, 44}},
        {"Рисунок(1)", "Рисунок1", {56, 8, 48, 44}},  {"Рисунок(2)", "Рисунок1", {107, 8, 48, 44}},
        {"Рисунок(3)", "Рисунок1", {160, 8, 44, 45}}, {"Комманда1", "Форма1", {224, 8, 33, 27}},
        {"Комманда2", "Форма1", {224, 43, 33, 28}},   {"Метка10", "Форма1", {8, 80, 257, 25}},
        {"Метка11", "Форма1", {8, 107, 185, 17}},     {"Комбо3", "Форма1", {192, 104, 57, 24}},
        {"Метка7", "Форма1", {8, 131, 161, 17}},      {"Текст7", "Форма1", {192, 128, 57, 24}},
        {"Рамка1", "Форма1", {8, 152, 249, 145}},     {"Метка2", "Рамка1", {8, 16, 161, 17}},
        {"Текст2", "Рамка1", {168, 16, 73, 24}},      {"Метка3", "Рамка1", {8, 43, 169, 17}},
        {"Текст3", "Рамка1", {168, 40, 73, 24}},      {"Метка4", "Рамка1", {8, 69, 153, 17}},
        {"Текст4", "Рамка1", {168, 64, 73, 24}},      {"Метка5", "Рамка1", {8, 96, 161, 17}},
        {"Текст5", "Рамка1", {168, 88, 73, 24}},      {"Метка6", "Рамка1", {8, 120, 161, 17}},
        {"Текст6", "Рамка1", {168, 112, 73, 24}},     {"Метка1", "Форма1", {8, 307, 97, 17}},
        {"Текст1", "Форма1", {104, 304, 153, 24}},    {"Метка8", "Форма1", {8, 339, 81, 17}},
        {"Текст8", "Форма1", {104, 336, 113, 24}},    {"Комманда3", "Форма1", {224, 333, 33, 29}},
        {"Список1", "Форма1", {264, 8, 137, 356}},
    };
    // The row tag is the control's object name; controlPlaces finds the control by that tag.
    for (const auto& row : rows)
        QTest::newRow(row.name) << QString(row.container) << row.place;
}

void LayoutTest::controlPlaces() {
    QFETCH(QString, container);
    QFETCH(QRect, place);
    settings::MemorySettingsStore store;
    ui::main::Форма1 form(store);
    // findChild searches recursively, so it also reaches controls nested in Рамка1 and Рисунок1.
    // The next check then confirms that the nesting is the expected one.
    const QWidget* control = form.findChild<QWidget*>(QTest::currentDataTag());
    QVERIFY(control);
    QCOMPARE(control->parentWidget()->objectName(), container);
    QCOMPARE(PlaceInContainer(*control), place);
}

// With the list hidden the window narrows to 261 pixels, so its client rect spans x 0 to 260. Only
// the window's direct children are checked. Список1 starts at x 264 and must lie wholly outside
// that rect. Метка10 spans 8 to 8+257−1=264 and overhangs by exactly 264−260=4. Every other
// control must fit inside.
void LayoutTest::atTheNarrowWidthOnlyTheListIsCutOff() {
    settings::SettingsValues hidden;
    hidden.alloyListHidden = 1;
    ShownForm shown(hidden);
    QCOMPARE(shown.form.width(), 261);
    const QRect client = shown.form.rect();
    for (const QWidget* control : shown.form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QString name = control->objectName();
        if (name == "Список1")
            QVERIFY(!client.intersects(control->geometry()));
        else if (name == "Метка10")
            QCOMPARE(control->geometry().right() - client.right(), 4); // 65 twips
        else
            QVERIFY2(client.contains(control->geometry()), qPrintable(name));
    }
}

// The frame's captions and boxes are navy. Метка7, Метка11, Текст7 and Комбо3 are maroon, and
// Метка10 is a brighter red. Labels are checked in the WindowText role, while edit boxes and the
// combo are checked in the Text role.
void LayoutTest::textColours_data() {
    QTest::addColumn<QPalette::ColorRole>("role");
    QTest::addColumn<QColor>("colour");
    const QColor navy(0, 0, 128), maroon(64, 0, 0);
    // The application palette is read when the table is built. The rows for Метка1, Метка8, Текст1
    // and Текст8 therefore expect whatever system colours are in force, not fixed values.
    const QPalette system = QApplication::palette();
    for (const char* name : {"Метка2", "Метка3", "Метка4", "Метка5", "Метка6"})
        QTest::newRow(name) << QPalette::WindowText << navy;
    for (const char* name : {"Текст2", "Текст3", "Текст4", "Текст5", "Текст6"})
        QTest::newRow(name) << QPalette::Text << navy;
    QTest::newRow("Метка7") << QPalette::WindowText << maroon;
    QTest::newRow("Метка11") << QPalette::WindowText << maroon;
    QTest::newRow("Текст7") << QPalette::Text << maroon;
    QTest::newRow("Комбо3") << QPalette::Text << maroon;
    QTest::newRow("Метка10") << QPalette::WindowText << QColor(192, 0, 0);
    // These captions take the system's button text colour rather than its window text colour.
    QTest::newRow("Метка1") << QPalette::WindowText << system.color(QPalette::ButtonText);
    QTest::newRow("Метка8") << QPalette::WindowText << system.color(QPalette::ButtonText);
    QTest::newRow("Текст1") << QPalette::Text << system.color(QPalette::Text);
    QTest::newRow("Текст8") << QPalette::Text << system.color(QPalette::Text);
}

void LayoutTest::textColours() {
    QFETCH(QPalette::ColorRole, role);
    QFETCH(QColor, colour);
    settings::MemorySettingsStore store;
    ui::main::Форма1 form(store);
    const QWidget* control = form.findChild<QWidget*>(QTest::currentDataTag());
    QVERIFY(control);
    QCOMPARE(control->palette().color(role), colour);
    // Captions are transparent: the window's and the frame's colours show behind them.
    if (qobject_cast<const QLabel*>(control))
        QVERIFY(!control->autoFillBackground());
}

// Masking with AlignHorizontal_Mask drops the vertical flags, so only the horizontal alignment is
// compared. The six input boxes are centred and the two result boxes are right-aligned.
void LayoutTest::alignments() {
    settings::MemorySettingsStore store;
    ui::main::Форма1 form(store);
    for (const char* name : {"Текст2", "Текст3", "Текст4", "Текст5", "Текст6", "Текст7"})
        QCOMPARE(form.findChild<QLineEdit*>(name)->alignment() & Qt::AlignHorizontal_Mask,
                 Qt::AlignHCenter);
    for (const char* name : {"Текст1", "Текст8"})
        QCOMPARE(form.findChild<QLineEdit*>(name)->alignment() & Qt::AlignHorizontal_Mask,
                 Qt::AlignRight);
    // findChildren is recursive, so the check covers every label on the form, including those in
    // the frame.
    for (const QLabel* label : form.findChildren<QLabel*>())
        QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
}

// Checks the buttons as created, before any load. The toggle button has no tool tip yet and shows
// the right arrow; firstStart in the load test shows both changing once the form is shown.
void LayoutTest::buttonFacesAndToolTips() {
    settings::MemorySettingsStore store;
    ui::main::Форма1 form(store);
    const auto* about = form.findChild<ui::toolkit::PictureButton*>("Комманда1");
    const auto* clear = form.findChild<ui::toolkit::PictureButton*>("Комманда2");
    const auto* toggle = form.findChild<ui::toolkit::PictureButton*>("Комманда3");
    QCOMPARE(about->faceColour(), QColor(192, 255, 192));
    QCOMPARE(clear->faceColour(), QApplication::palette().color(QPalette::Button));
    QCOMPARE(toggle->faceColour(), QApplication::palette().color(QPalette::Button));
    QCOMPARE(about->toolTip(), QString("О программе"));
    QCOMPARE(clear->toolTip(), QString("Очистить параметры"));
    QCOMPARE(toggle->toolTip(), QString());
    QCOMPARE(about->picture(), QString(":/buttons/about.svg"));
    QCOMPARE(clear->picture(), QString(":/buttons/clear.svg"));
    QCOMPARE(toggle->picture(), QString(":/buttons/arrow_right.svg"));
}

// QFontInfo reports the font actually resolved on this system, so boldness and Cyrillic support
// are checked on the real family. The point size of 9.75 is checked on the requested font.
void LayoutTest::fontIsABoldSansSerifWithCyrillicLetters() {
    settings::MemorySettingsStore store;
    ui::main::Форма1 form(store);
    for (const char* name : {"Метка2", "Текст2", "Комбо3", "Список1", "Метка10"}) {
        const QWidget* control = form.findChild<QWidget*>(name);
        const QFontInfo used(control->font());
        QVERIFY2(used.bold(), name);
        QCOMPARE(control->font().pointSizeF(), 9.75);
        QVERIFY2(QFontDatabase::writingSystems(used.family()).contains(QFontDatabase::Cyrillic),
                 qPrintable(used.family()));
    }
    QVERIFY(form.findChild<QLabel*>("Метка10")->font().underline());
    QVERIFY(!form.findChild<QLabel*>("Метка11")->font().underline());
}

// Every caption that a label can show fits its box; so do the alloy names in
// the list and the decimals entries.
void LayoutTest::noCaptionIsClipped() {
    // The check at 213 requires the fixture's form to be active before any metrics are taken from
    // the shown controls.
    ShownForm shown;
    QVERIFY(shown.active);
    const struct {
        const char* label;
        QStringList captions;
    } labels[] = {
        {"Метка11", {"Знаков после запятой"}},
        {"Метка7", {"Количество труб"}},
        {"Метка2", {"Диаметр, мм", "Сторона, мм", "Ширина, мм", "Площадь сеч., мм.кв."}},
        {"Метка3", {"Высота, мм"}},
        {"Метка4", {"Стенка, мм"}},
        {"Метка5", {"Радиус, мм"}},
        {"Метка6", {"Длина, мм"}},
        {"Метка1", {"S бок, мм.кв."}},
        {"Метка8", {"Масса, кг"}},
    };
    // For each caption, the text's advance must not exceed the label's width and the font's line
    // height must not exceed its height. Метка2 is checked against all four of its captions, so
    // the box must fit the widest of them.
    for (const auto& [name, captions] : labels) {
        const auto* label = shown.find<QLabel>(name);
        for (const QString& caption : captions)
            QVERIFY2(label->fontMetrics().horizontalAdvance(caption) <= label->width() &&
                         label->fontMetrics().height() <= label->height(),
                     qPrintable(caption));
    }

    // The alloy caption must fit the part of its box left at the narrow width.
    const auto* alloy = shown.find<QLabel>("Метка10");
    auto* list = shown.find<QListWidget>("Список1");
    // At the narrow window width of 261, Метка10 at x 8 keeps 261−8=253 pixels that remain
    // visible.
    const int visibleWidth = 261 - alloy->x();
    // The scroll bar's width is subtracted from the viewport's, so an item must fit even while the
    // bar takes room. The check at 246 keeps 4 further pixels of room beyond the text itself.
    const int listWidth = list->viewport()->width() - list->verticalScrollBar()->sizeHint().width();
    for (int position = 0; position < static_cast<int>(alloys::AlloyCount); ++position) {
        // Choosing each row in turn also changes Метка10's caption to that alloy, so the loop
        // measures every caption the label can get.
        list->setCurrentRow(position);
        QVERIFY2(alloy->fontMetrics().horizontalAdvance(alloy->text()) <= visibleWidth,
                 qPrintable(alloy->text()));
        const QString item = list->item(position)->text();
        QVERIFY2(list->fontMetrics().horizontalAdvance(item) + 4 <= listWidth, qPrintable(item));
    }

    const auto* decimals = shown.find<QComboBox>("Комбо3");
    // The box lists 0 to 15, so "15" is its widest entry, and it must fit strictly inside the
    // field's width.
    QVERIFY(decimals->lineEdit()->fontMetrics().horizontalAdvance("15") <
            decimals->lineEdit()->width());
}

// As created, each picture's index matches the number in its name, its size is the natural size of
// its picture, and it has no border. The load gives the border to the selected one.
void LayoutTest::picturesShowAtTheirNaturalSize() {
    settings::MemorySettingsStore store;
    ui::main::Форма1 form(store);
    for (int i = 0; i < 4; ++i) {
        const auto* picture =
            form.findChild<ui::toolkit::ImageControl*>(QStringLiteral("Рисунок(%1)").arg(i));
        QCOMPARE(picture->index(), i);
        QCOMPARE(ui::toolkit::PictureSize(picture->picture()), picture->size());
        QVERIFY(!picture->hasBorder());
    }
    // The button pictures' natural sizes are checked separately, since the buttons themselves
    // (33×27 and larger) are bigger than their pictures.
    QCOMPARE(ui::toolkit::PictureSize(":/buttons/about.svg"), QSize(36, 24));
    QCOMPARE(ui::toolkit::PictureSize(":/buttons/clear.svg"), QSize(36, 25));
    QCOMPARE(ui::toolkit::PictureSize(":/buttons/arrow_right.svg"), QSize(31, 26));
    QCOMPARE(ui::toolkit::PictureSize(":/buttons/arrow_left.svg"), QSize(31, 26));
}

// The decimals box holds the texts "0" to "15", each with item data 0, with nothing chosen and an
// editable field. The list holds all 82 catalogue entries in catalogue order, unsorted, with
// single selection and no current row until the load selects one.
void LayoutTest::listsAsCreated() {
    settings::MemorySettingsStore store;
    ui::main::Форма1 form(store);
    const auto* decimals = form.findChild<QComboBox*>("Комбо3");
    QCOMPARE(decimals->count(), 16);
    for (int i = 0; i < 16; ++i) {
        QCOMPARE(decimals->itemText(i), QString::number(i));
        QCOMPARE(decimals->itemData(i), QVariant(0));
    }
    QCOMPARE(decimals->currentIndex(), -1);
    QVERIFY(decimals->isEditable());

    const auto* list = form.findChild<QListWidget*>("Список1");
    QCOMPARE(list->count(), 82);
    QCOMPARE(list->currentRow(), -1);
    QVERIFY(!list->isSortingEnabled());
    QCOMPARE(list->selectionMode(), QAbstractItemView::SingleSelection);
    for (int i = 0; i < list->count(); ++i)
        QCOMPARE(list->item(i)->text(), Utf8(alloys::AlloyCatalogue[i].listText));
    // The loop compares only against the catalogue itself, so this literal row pins one known text
    // independently of it.
    QCOMPARE(list->item(26)->text(), QString("1510 (AMг1)"));
}

void LayoutTest::everyInputHasAnAccessibleName_data() {
    QTest::addColumn<QString>("name");
    // The name of each box is generally its caption, but Текст3 is named "Сторона 2" rather than
    // by Метка3's caption. The pictures and buttons have names of their own.
    QTest::newRow("Текст2") << "Диаметр, мм";
    QTest::newRow("Текст3") << "Сторона 2";
    QTest::newRow("Текст4") << "Стенка, мм";
    QTest::newRow("Текст5") << "Радиус, мм";
    QTest::newRow("Текст6") << "Длина, мм";
    QTest::newRow("Текст7") << "Количество труб";
    QTest::newRow("Текст1") << "S бок, мм.кв.";
    QTest::newRow("Текст8") << "Масса, кг";
    QTest::newRow("Комбо3") << "Знаков после запятой";
    QTest::newRow("Список1") << "Список сплавов";
    QTest::newRow("Рисунок(0)") << "Круглая труба";
    QTest::newRow("Рисунок(1)") << "Квадратная труба";
    QTest::newRow("Рисунок(2)") << "Прямоугольная труба";
    QTest::newRow("Рисунок(3)") << "Площадь сечения";
    QTest::newRow("Комманда1") << "О программе";
    QTest::newRow("Комманда2") << "Очистить параметры";
    // This name is the one the load gives the toggle button; as created, the button has no tool
    // tip.
    QTest::newRow("Комманда3") << "Скрыть список сплавов";
    QTest::newRow("Рисунок1") << "Форма сечения";
}

void LayoutTest::everyInputHasAnAccessibleName() {
    QFETCH(QString, name);
    ShownForm shown; // the load names Комманда3's next action and sets Метка2's caption
    QWidget* control = shown.find(QTest::currentDataTag());
    QVERIFY(control);
    // queryAccessibleInterface can return null, which the next line checks before the name is
    // read.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), name);
}

// The four shape pictures are reported as radio buttons and the picture container as a grouping;
// the remaining rows have the standard roles for their widget types.
void LayoutTest::screenReadersSeeEachControlInItsRole_data() {
    QTest::addColumn<QAccessible::Role>("role");
    QTest::newRow("Форма1") << QAccessible::Window;
    QTest::newRow("Рисунок1") << QAccessible::Grouping;
    QTest::newRow("Рисунок(0)") << QAccessible::RadioButton;
    QTest::newRow("Рисунок(3)") << QAccessible::RadioButton;
    QTest::newRow("Комбо3") << QAccessible::ComboBox;
    QTest::newRow("Текст2") << QAccessible::EditableText;
    QTest::newRow("Список1") << QAccessible::List;
    QTest::newRow("Комманда1") << QAccessible::Button;
}

void LayoutTest::screenReadersSeeEachControlInItsRole() {
    QFETCH(QAccessible::Role, role);
    ShownForm shown(RoundPipe());
    // The window is not one of its own children, so the Форма1 row takes the form directly instead
    // of searching for it. The cast gives both branches of the conditional the same type.
    QObject* control = QTest::currentDataTag() == QStringLiteral("Форма1")
                           ? static_cast<QObject*>(&shown.form)
                           : shown.find(QTest::currentDataTag());
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), role);
}

// The decimals box is named by what it is for; what it holds is its value,
// and the field within it takes the keys.
void LayoutTest::decimalsBoxHoldsItsTextAsItsValue() {
    ShownForm shown(RoundPipe());
    auto* decimals = shown.find<QComboBox>("Комбо3");
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(decimals);
    // The accessible name is the caption's text, while the value at 354 is the text that the
    // RoundPipe values put in the box.
    QCOMPARE(accessible->text(QAccessible::Name), QString("Знаков после запятой"));
    QCOMPARE(accessible->text(QAccessible::Value), QString("2"));
    // The box exposes two children: its popup list at index 0 and its line edit at index 1, which
    // holds the focus.
    QCOMPARE(accessible->childCount(), 2);
    QCOMPARE(accessible->focusChild()->object(), decimals->lineEdit());
    QCOMPARE(accessible->indexOfChild(accessible->focusChild()), 1);
    QCOMPARE(accessible->child(0)->role(), QAccessible::List);
    QVERIFY(accessible->state().editable);

    QAccessibleActionInterface* actions = accessible->actionInterface();
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
    // The show-menu action toggles the popup: the first call opens the list view and marks the box
    // expanded, and the second call closes it again.
    actions->doAction(QAccessibleActionInterface::showMenuAction());
    QVERIFY(decimals->view()->isVisible());
    QVERIFY(accessible->state().expanded);
    actions->doAction(QAccessibleActionInterface::showMenuAction());
    QVERIFY(!decimals->view()->isVisible());
}

QTEST_MAIN(LayoutTest)
#include "layout_test.moc"
