// The list window offscreen: its kept document, named documents, CSV files,
// the clipboard, editing in place through real keys, and the link back to
// the calculator.

#include "estimate/document.h"
#include "estimate/list_csv.h"
#include "tests/support/modal_dialog.h"
#include "ui/estimate/estimate_window.h"
#include "ui/sheet/section_preview.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMimeData>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {

using ui::estimate::ListColumn;

estimate::Position RoundPipe(std::string length = "1000") {
    estimate::Position position;
    position.shape = calc::ShapeKind::Round;
    position.inputs = {"20", "", "2", "", std::move(length), "1"};
    position.alloy = 32;
    position.decimals = "2";
    return position;
}

// Stands in for the calculator window.
class FakeCalculator : public ui::estimate::CalculatorLink {
public:
    ui::estimate::CalculatorPipe currentPipe() override { return pipe; }
    void showInCalculator(const estimate::Position& position) override {
        shown.push_back(position);
    }

    ui::estimate::CalculatorPipe pipe{RoundPipe(), {}};
    std::vector<estimate::Position> shown;
};

QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QAction* Action(QWidget& window, const char* name) {
    return window.findChild<QAction*>(name);
}

QString Cell(const ui::estimate::EstimateWindow& window, int row, ListColumn column) {
    return window.model().index(row, static_cast<int>(column)).data().toString();
}

} // namespace

class EstimateWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void everyChangeIsKeptForTheNextRun();
    void unreadableKeptListIsSetAsideAndSaid();
    void namedDocumentsOpenAndSave();
    void csvExportAndImport();
    void refusedCsvImportsNothing();
    void copyGivesSpreadsheetCells();
    void actionsAndTheirKeys_data();
    void actionsAndTheirKeys();
    void rowsActions();
    void editingInPlaceWithKeys();
    void addFromCalculatorSaysWhyNot();
    void toCalculatorSendsTheCurrentRow();
    void sizeAndColumnsAreRemembered();
    void sheetPrintsAndExportsTheWholeList();
    void currentRowsSectionIsDrawnBesideTheTable();

private:
    QString kept() const { return data_.filePath("smeta.json"); }

    QTemporaryDir data_;
    QTemporaryDir config_;
};

void EstimateWindowTest::initTestCase() {
    // The window keeps its layout with QSettings: never in the user's files.
    qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
}

void EstimateWindowTest::init() {
    QFile::remove(kept());
}

void EstimateWindowTest::everyChangeIsKeptForTheNextRun() {
    FakeCalculator calculator;
    {
        ui::estimate::EstimateWindow window(calculator, kept());
        window.addPosition(RoundPipe());
        window.addPosition(RoundPipe("2000"));
        QVERIFY(window.model().setData(window.model().index(1, 1), "Вторая", Qt::EditRole));
        // A window that ends at once after the change has nothing left to write.
    }
    ui::estimate::EstimateWindow next(calculator, kept());
    QCOMPARE(next.model().list().size(), 2u);
    QCOMPARE(Cell(next, 1, ListColumn::Name), QString("Вторая"));
    QCOMPARE(Cell(next, 1, ListColumn::Length), QString("2000"));
    QCOMPARE(next.undoStack().count(), 0);
}

void EstimateWindowTest::unreadableKeptListIsSetAsideAndSaid() {
    const QByteArray damaged = R"({"format": "Vemlo Смета", "version": 1, "positions": [)";
    Write(kept(), damaged);
    FakeCalculator calculator;
    {
        ui::estimate::EstimateWindow window(calculator, kept());
        QCOMPARE(window.model().list().size(), 0u);
        const QString message = window.statusBar()->currentMessage();
        QVERIFY2(message.startsWith("Файл не является сметой. Файл отложен как "),
                 qPrintable(message));
        const QStringList aside = QDir(data_.path()).entryList({"smeta.json.damaged-*"});
        QCOMPARE(aside.size(), 1);
        QCOMPARE(Read(data_.filePath(aside[0])), damaged);
        QVERIFY(message.contains(aside[0]));

        window.addPosition(RoundPipe());
        QCOMPARE(estimate::ReadDocument(Read(kept()).toStdString()).rows.size(), 1u);
        QCOMPARE(Read(data_.filePath(aside[0])), damaged);
        QVERIFY(window.saveError().isEmpty());
        QFile::remove(data_.filePath(aside[0]));
    }

    // A newer program's list is its user's data: left where it is, and no
    // change is saved over it, which the window says.
    const QByteArray newer = R"({"format": "Vemlo Смета", "version": 7, "positions": []})";
    Write(kept(), newer);
    ui::estimate::EstimateWindow window(calculator, kept());
    QVERIFY2(window.statusBar()->currentMessage().startsWith(
                 "Смета записана более новой версией программы. Файл "),
             qPrintable(window.statusBar()->currentMessage()));
    window.addPosition(RoundPipe());
    QCOMPARE(Read(kept()), newer);
    QVERIFY(!window.saveError().isEmpty());
    QCOMPARE(QDir(data_.path()).entryList({"smeta.json.damaged-*"}), QStringList());
}

void EstimateWindowTest::namedDocumentsOpenAndSave() {
    FakeCalculator calculator;
    ui::estimate::EstimateWindow window(calculator, kept());
    window.addPosition(RoundPipe());
    const QString named = data_.filePath("Заказ 12.json");
    QVERIFY(window.saveDocumentAs(named));
    QCOMPARE(Read(named), Read(kept()));

    window.addPosition(RoundPipe("3000"));
    QVERIFY(window.openDocument(named));
    QCOMPARE(window.model().list().size(), 1u);
    window.undoStack().undo(); // the list before the opening comes back
    QCOMPARE(window.model().list().size(), 2u);
    QCOMPARE(estimate::ReadDocument(Read(kept()).toStdString()).rows.size(), 2u);

    const QString damaged = data_.filePath("damaged.json");
    Write(damaged, Read(named).left(40));
    QVERIFY(!window.openDocument(damaged));
    QCOMPARE(window.statusBar()->currentMessage(),
             QString("Файл damaged.json не прочитан: Файл не является сметой"));
    QCOMPARE(window.model().list().size(), 2u);
    QCOMPARE(Read(damaged), Read(named).left(40)); // a named document is only read
}

void EstimateWindowTest::csvExportAndImport() {
    FakeCalculator calculator;
    ui::estimate::EstimateWindow window(calculator, kept());
    window.addPosition(RoundPipe());
    window.addPosition(RoundPipe("1500"));
    const QString csv = data_.filePath("смета.csv");
    QVERIFY(window.exportCsv(csv));
    QCOMPARE(Read(csv).toStdString(), estimate::ExportCsv(window.model().list()));

    QVERIFY(window.importCsv(csv));
    QCOMPARE(window.model().list().size(), 4u);
    for (int row = 0; row < 2; ++row)
        QVERIFY(window.model().list().row(row + 2).position ==
                window.model().list().row(row).position);
    QCOMPARE(window.statusBar()->currentMessage(), QString("Из смета.csv: добавлено позиций: 2"));
    window.undoStack().undo();
    QCOMPARE(window.model().list().size(), 2u);
}

void EstimateWindowTest::refusedCsvImportsNothing() {
    FakeCalculator calculator;
    ui::estimate::EstimateWindow window(calculator, kept());
    const QString binary = data_.filePath("picture.csv");
    Write(binary, QByteArray("Форма;Размер\r\nкруглая;20\r\n") + QByteArray("\x89PNG\0\0", 6));
    QVERIFY(!window.importCsv(binary));
    QCOMPARE(window.statusBar()->currentMessage(),
             QString("Файл picture.csv не прочитан: строка 3: Файл не является CSV: двоичные "
                     "данные"));
    QCOMPARE(window.model().list().size(), 0u);
    QCOMPARE(window.undoStack().count(), 0);
}

void EstimateWindowTest::copyGivesSpreadsheetCells() {
    FakeCalculator calculator;
    ui::estimate::EstimateWindow window(calculator, kept());
    window.addPosition(RoundPipe());
    Action(window, "copy")->trigger();
    const QMimeData* data = QApplication::clipboard()->mimeData();
    QVERIFY(data->hasHtml());
    QVERIFY(data->html().contains(">Масса, кг</th>"));
    const QString mass = Cell(window, 0, ListColumn::Mass);
    QCOMPARE(mass, QString("0,3"));
    QVERIFY(data->html().contains(R"(sdval="0,3" sdnum="1049;" x:num="0.3">0,3</td>)"));
    const QStringList lines = data->text().split('\n');
    QCOMPARE(lines[0].split('\t').size(), ui::estimate::ListColumnCount);
    QCOMPARE(lines[1].split('\t')[static_cast<int>(ListColumn::Mass)], mass);
}

void EstimateWindowTest::actionsAndTheirKeys_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QKeySequence>("keys");
    QTest::newRow("add") << "addFromCalculator" << QKeySequence("Ctrl+D");
    QTest::newRow("duplicate") << "duplicate" << QKeySequence("Ctrl+Shift+D");
    QTest::newRow("remove") << "remove" << QKeySequence(QKeySequence::Delete);
    QTest::newRow("up") << "moveUp" << QKeySequence("Ctrl+Up");
    QTest::newRow("down") << "moveDown" << QKeySequence("Ctrl+Down");
    QTest::newRow("to calculator") << "toCalculator" << QKeySequence("Ctrl+Return");
    QTest::newRow("open") << "open" << QKeySequence(QKeySequence::Open);
    QTest::newRow("save as") << "saveAs" << QKeySequence(QKeySequence::SaveAs);
    QTest::newRow("import") << "importCsv" << QKeySequence("Ctrl+I");
    QTest::newRow("export") << "exportCsv" << QKeySequence("Ctrl+E");
    QTest::newRow("copy") << "copy" << QKeySequence(QKeySequence::Copy);
    QTest::newRow("undo") << "undo" << QKeySequence(QKeySequence::Undo);
    QTest::newRow("redo") << "redo" << QKeySequence(QKeySequence::Redo);
    QTest::newRow("print") << "print" << QKeySequence(QKeySequence::Print);
    QTest::newRow("export PDF") << "exportPdf" << QKeySequence("Ctrl+Shift+P");
}

void EstimateWindowTest::actionsAndTheirKeys() {
    QFETCH(QString, action);
    QFETCH(QKeySequence, keys);
    FakeCalculator calculator;
    ui::estimate::EstimateWindow window(calculator, kept());
    QAction* found = Action(window, action.toLatin1());
    QVERIFY(found);
    QCOMPARE(found->shortcut(), keys);
    QVERIFY(!found->associatedObjects().isEmpty()); // in a menu
}

void EstimateWindowTest::rowsActions() {
    FakeCalculator calculator;
    ui::estimate::EstimateWindow window(calculator, kept());
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    for (const char* length : {"1000", "2000", "3000"})
        window.addPosition(RoundPipe(length));
    const auto lengths = [&] {
        QStringList texts;
        for (int row = 0; row < static_cast<int>(window.model().list().size()); ++row)
            texts << Cell(window, row, ListColumn::Length);
        return texts.join(' ');
    };

    // The last one added stays selected: move it up, duplicate it, remove one.
    QTest::keyClick(&window.table(), Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(lengths(), QString("1000 3000 2000"));
    QTest::keyClick(&window.table(), Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(lengths(), QString("1000 3000 3000 2000"));
    QTest::keyClick(&window.table(), Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(lengths(), QString("1000 3000 2000 3000"));
    QTest::keyClick(&window.table(), Qt::Key_Delete);
    QCOMPARE(lengths(), QString("1000 3000 2000"));
    QTest::keyClick(&window.table(), Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(lengths(), QString("1000 3000 2000 1000"));

    for (int i = 0; i < 5; ++i)
        QTest::keyClick(&window.table(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(lengths(), QString("1000 2000 3000"));
    QCOMPARE(estimate::ReadDocument(Read(kept()).toStdString()).rows.size(), 3u);
}

void EstimateWindowTest::editingInPlaceWithKeys() {
    FakeCalculator calculator;
    ui::estimate::EstimateWindow window(calculator, kept());
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.addPosition(RoundPipe());
    QTableView& table = window.table();

    table.setFocus();
    // Types over a cell and presses Enter; gives the editor where it stays open.
    const auto type = [&](ListColumn column, const QString& keys) -> QLineEdit* {
        table.setCurrentIndex(window.model().index(0, static_cast<int>(column)));
        QTest::keyClick(&table, Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (!editor)
            return nullptr;
        editor->selectAll();
        QTest::keyClicks(editor, keys);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents(); // the delegate commits in a queued call
        return qobject_cast<QLineEdit*>(QApplication::focusWidget());
    };
    struct Edit {
        ListColumn column;
        const char* keys;
        const char* cell; // as the list shows it afterwards
    };
    for (const Edit& edit : {Edit{ListColumn::Section, "25.4x1.5", "Ø25,4×1,5"},
                             Edit{ListColumn::Length, "2500,5", "2500,5"},
                             Edit{ListColumn::Price, "385.5", "385,5"}}) {
        QVERIFY2(!type(edit.column, edit.keys), edit.keys);
        QCOMPARE(Cell(window, 0, edit.column), QString(edit.cell));
    }
    QCOMPARE(window.undoStack().count(), 4);

    // A text that is no number keeps its editor open with the reason, whole;
    // the cell keeps its value when the editor goes.
    QLineEdit* refused = type(ListColumn::Price, "12,5 rub");
    QVERIFY(refused);
    QCOMPARE(refused->text(), QString("12,5 rub"));
    QCOMPARE(refused->toolTip(), QString("«12,5 rub» — не число"));
    QTest::keyClick(refused, Qt::Key_Escape);
    QCOMPARE(Cell(window, 0, ListColumn::Price), QString("385,5"));
    QCOMPARE(window.undoStack().count(), 4);
}

void EstimateWindowTest::addFromCalculatorSaysWhyNot() {
    FakeCalculator calculator;
    calculator.pipe.fault = "Не выбран сплав";
    ui::estimate::EstimateWindow window(calculator, kept());
    Action(window, "addFromCalculator")->trigger();
    QCOMPARE(window.model().list().size(), 0u);
    QCOMPARE(window.statusBar()->currentMessage(), QString("Не добавлено: Не выбран сплав"));
    calculator.pipe.fault.clear();
    Action(window, "addFromCalculator")->trigger();
    QCOMPARE(window.model().list().size(), 1u);
}

void EstimateWindowTest::toCalculatorSendsTheCurrentRow() {
    FakeCalculator calculator;
    ui::estimate::EstimateWindow window(calculator, kept());
    window.addPosition(RoundPipe("1000"));
    window.addPosition(RoundPipe("2000"));
    window.table().setCurrentIndex(window.model().index(0, 2));
    QVERIFY(Action(window, "toCalculator")->isEnabled());
    Action(window, "toCalculator")->trigger();
    QCOMPARE(calculator.shown.size(), 1u);
    QVERIFY(calculator.shown[0] == RoundPipe("1000"));

    window.table().setCurrentIndex(window.model().index(2, 2)); // the totals
    QVERIFY(!Action(window, "toCalculator")->isEnabled());
}

void EstimateWindowTest::sizeAndColumnsAreRemembered() {
    FakeCalculator calculator;
    {
        ui::estimate::EstimateWindow window(calculator, kept());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.resize(700, 333);
        window.table().setColumnWidth(1, 321);
        window.close();
    }
    ui::estimate::EstimateWindow next(calculator, kept());
    QCOMPARE(next.table().columnWidth(1), 321);
    QCOMPARE(next.size(), QSize(700, 333));
}

// The calculation sheet of every row: a preview to print from, and a PDF
// file that the status bar names.
void EstimateWindowTest::sheetPrintsAndExportsTheWholeList() {
    FakeCalculator calculator;
    ui::estimate::EstimateWindow window(calculator, kept());
    for (int i = 0; i < 120; ++i)
        window.addPosition(RoundPipe(std::to_string(1000 + i)));

    int pages = 0;
    AnswerModal([&pages](QWidget* dialog) {
        if (const auto* preview = dialog->findChild<QPrintPreviewWidget*>())
            pages = preview->pageCount();
        qobject_cast<QDialog*>(dialog)->reject();
    });
    Action(window, "print")->trigger();
    QVERIFY2(pages > 1, qPrintable(QString::number(pages)));

    const QString file = data_.filePath("смета.pdf");
    ChooseFile(file);
    Action(window, "exportPdf")->trigger();
    QVERIFY(Read(file).startsWith("%PDF-"));
    QCOMPARE(window.statusBar()->currentMessage(), QString("Расчётный лист сохранён в смета.pdf"));
}

namespace {

// Whether anything is drawn: the preview is white paper otherwise.
bool Drawn(QWidget& widget) {
    const QImage image = widget.grab().toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                return true;
    return false;
}

} // namespace

void EstimateWindowTest::currentRowsSectionIsDrawnBesideTheTable() {
    FakeCalculator calculator;
    ui::estimate::EstimateWindow window(calculator, kept());
    auto* preview = window.findChild<ui::sheet::SectionPreview*>();
    QVERIFY(preview);
    preview->resize(preview->sizeHint());
    QVERIFY(!Drawn(*preview));
    window.addPosition(RoundPipe());
    QVERIFY(Drawn(*preview));
    window.undoStack().undo();
    QVERIFY(!Drawn(*preview));
}

QTEST_MAIN(EstimateWindowTest)
#include "estimate_window_test.moc"
