// The list window offscreen: its kept document, named documents, CSV files,
// the clipboard, editing in place through real keys, and the link back to
// the calculator.

#include "estimate/formats/document.h"
#include "estimate/formats/list_csv.h"
#include "tests/support/modal_dialog.h"
#include "ui/estimate/estimate_window.h"
#include "ui/estimate/offer_dialog.h"
#include "ui/estimate/position_commands.h"
#include "ui/sheet/section_preview.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

using ui::estimate::ListColumn;

// Drives the estimate list window offscreen through its public calls, its named QActions, real key
// and mouse events, and modal dialogs answered from callbacks, then checks the model, the undo
// stack, the status bar and the bytes of files on disk. Every test builds its window over kept(),
// the kept list inside a temporary folder, with a FakeCalculator in place of the calculator.
// init() removes that file and the window's saved settings before each test, so every test starts
// from an empty list. The kept list can be written in the background, so tests call finishSaving()
// before reading it back. RoundPipe gives the sample round pipe the tests add; only its length,
// the fifth of its six inputs, differs between calls.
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
    // Hands the window a copy of pipe on every call, so a test can change pipe.fault between two
    // triggers and the next add sees the change.
    ui::estimate::CalculatorPipe currentPipe() override { return pipe; }
    // Records each position the window sends, in order, so a test can check which row toCalculator
    // passed.
    void showInCalculator(const estimate::Position& position) override {
        shown.push_back(position);
    }

    // Starts as a valid round pipe with the second member brace-initialised empty;
    // addFromCalculatorSaysWhyNot sets pipe.fault to make the window refuse the add.
    ui::estimate::CalculatorPipe pipe{RoundPipe(), {}};
    std::vector<estimate::Position> shown;
};

// Gives the whole file, or an empty array when it cannot be opened, so a missing file compares as
// empty bytes instead of failing here.
QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces the file's contents; a failed open is recorded by QVERIFY, which returns only from this
// helper, so the calling test goes on.
void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Finds an action by its object name among the window's children, or null when no child has that
// name; actionsAndTheirKeys checks for null before using it.
QAction* Action(QWidget& window, const char* name) {
    return window.findChild<QAction*>(name);
}

// Reads a cell's display text as the table shows it: decimal commas, an empty string for an empty
// value, and the totals row as well as the positions.
QString Cell(const ui::estimate::EstimateWindow& window, int row, ListColumn column) {
    return window.model().index(row, static_cast<int>(column)).data().toString();
}

} // namespace

// Each private slot is one QTest case; init() runs before each case and initTestCase() once before
// all of them.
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
    void workbookExportSaysWhereItWentOrWhyNot();
    void cancelledImportLeavesTheListAsItWas();
    void filesPastTheLimitAreRefusedUnread_data();
    void filesPastTheLimitAreRefusedUnread();
    void saveStillRunningIsFinishedAtTheEnd();
    void copyGivesSpreadsheetCells();
    void actionsAndTheirKeys_data();
    void actionsAndTheirKeys();
    void rowsActions();
    void editingInPlaceWithKeys();
    void addFromCalculatorSaysWhyNot();
    void toCalculatorSendsTheCurrentRow();
    void sizeAndColumnsAreRemembered();
    void sheetPrintsAndExportsTheWholeList();
    void emptyListRefusesTheSheet();
    void offerIsEditedUndoneAndKept();
    void openedDocumentBringsItsOffer();
    void offerDialogGroupsTheFieldsAndAsksTheSwitches();
    void currentRowsSectionIsDrawnBesideTheTable();
    void titleNamesTheDocumentAndMarksChanges();
    void replacingUnsavedWorkAsksFirst();
    void fileDialogsStartInTheLastFolderWithTheListsName();
    void deleteTypingAndPasteWorkOnTheSelectedCells();
    void headerClicksSortAndUndoTakesItBack();
    void sectionDockComesBackFromTheViewMenu();
    void rowNumberAndTotalsKeepTheirRoom();

private:
    // The kept list's path; data_ exists for the whole run, so every test uses this same path and
    // init() removes the file before each one.
    QString kept() const { return data_.filePath("smeta.json"); }

    // Both temporary folders live as long as the test object and are deleted with it, taking the
    // kept lists, named documents, exports and settings along.
    QTemporaryDir data_;
    QTemporaryDir config_;
};

// Runs once, before any window is built, so the settings the windows read and write go under
// config_.
void EstimateWindowTest::initTestCase() {
    // The window keeps its layout with QSettings: never in the user's files.
    qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
}

// Runs before each test: with no kept list a new window starts empty, and without its settings
// group it starts at its default size, column widths and folders.
void EstimateWindowTest::init() {
    QFile::remove(kept());
    // The user's file and the last folder of another test's.
    QSettings(QStringLiteral("Vemlo"), QStringLiteral("Vemlo")).remove("EstimateWindow");
}

void EstimateWindowTest::everyChangeIsKeptForTheNextRun() {
    FakeCalculator calculator;
    {
        // The first window adds two rows and renames the second through the model, as an edit in
        // place would.
        ui::estimate::EstimateWindow window(calculator, kept());
        window.addPosition(RoundPipe());
        window.addPosition(RoundPipe("2000"));
        // Column 1 is the one read back below as ListColumn::Name.
        QVERIFY(window.model().setData(window.model().index(1, 1), "Вторая", Qt::EditRole));
        // A window that ends at once after the change has nothing left to write.
    }
    // A second window over the same path reads back what the first one kept.
    ui::estimate::EstimateWindow next(calculator, kept());
    QCOMPARE(next.model().list().size(), 2u);
    QCOMPARE(Cell(next, 1, ListColumn::Name), QString("Вторая"));
    QCOMPARE(Cell(next, 1, ListColumn::Length), QString("2000"));
    // Loaded rows start a fresh history: nothing from the previous run can be undone.
    QCOMPARE(next.undoStack().count(), 0);
}

void EstimateWindowTest::unreadableKeptListIsSetAsideAndSaid() {
    // Valid JSON cut off inside the positions array, so the file cannot be read as a document.
    const QByteArray damaged = R"({"format": "Vemlo Смета", "version": 1, "positions": [)";
    Write(kept(), damaged);
    FakeCalculator calculator;
    {
        ui::estimate::EstimateWindow window(calculator, kept());
        // The unreadable file gives an empty list; the window still opens.
        QCOMPARE(window.model().list().size(), 0u);
        const QString message = window.statusBar()->currentMessage();
        QVERIFY2(message.startsWith("Файл не является сметой. Файл отложен как "),
                 qPrintable(message));
        // Exactly one copy is set aside next to the kept path, byte for byte the damaged file, and
        // the status message names that copy.
        const QStringList aside = QDir(data_.path()).entryList({"smeta.json.damaged-*"});
        QCOMPARE(aside.size(), 1);
        QCOMPARE(Read(data_.filePath(aside[0])), damaged);
        QVERIFY(message.contains(aside[0]));

        // A new change writes a fresh kept list of one row, leaves the set-aside copy untouched
        // and reports no save error.
        window.addPosition(RoundPipe());
        window.finishSaving();
        QCOMPARE(estimate::ReadDocument(Read(kept()).toStdString()).document.rows.size(), 1u);
        QCOMPARE(Read(data_.filePath(aside[0])), damaged);
        QVERIFY(window.saveError().isEmpty());
        // Removed so that the later check, that nothing is set aside for the newer file, sees no
        // earlier copy.
        QFile::remove(data_.filePath(aside[0]));
    }

    // A newer program's list is its user's data: left where it is, and no
    // change is saved over it, which the window says.
    const QByteArray newer = R"({"format": "Vemlo Смета", "version": 7, "positions": []})";
    // The version number is higher than the one in the damaged file above; this file must stay
    // exactly as written.
    Write(kept(), newer);
    ui::estimate::EstimateWindow window(calculator, kept());
    QVERIFY2(window.statusBar()->currentMessage().startsWith(
                 "Смета записана более новой версией программы. Файл "),
             qPrintable(window.statusBar()->currentMessage()));
    // The change stays in the window but is not written: the file keeps its bytes and saveError()
    // is not empty.
    window.addPosition(RoundPipe());
    QCOMPARE(Read(kept()), newer);
    QVERIFY(!window.saveError().isEmpty());
    // Unlike the damaged file, the newer one is not set aside.
    QCOMPARE(QDir(data_.path()).entryList({"smeta.json.damaged-*"}), QStringList());
}

void EstimateWindowTest::namedDocumentsOpenAndSave() {
    FakeCalculator calculator;
    ui::estimate::EstimateWindow window(calculator, kept());
    window.addPosition(RoundPipe());
    const QString named = data_.filePath("Заказ 12.json");
    // Saving under a name still writes the kept list too: after finishSaving() both files hold the
    // same bytes.
    QVERIFY(window.saveDocumentAs(named));
    window.finishSaving(); // the kept list is written in the background
    QCOMPARE(Read(named), Read(kept()));

    window.addPosition(RoundPipe("3000"));
    // Opening replaces the list with the file's single row, as one undo step.
    QVERIFY(window.openDocument(named));
    QCOMPARE(window.model().list().size(), 1u);
    window.undoStack().undo(); // the list before the opening comes back
    QCOMPARE(window.model().list().size(), 2u);
    window.finishSaving();
    QCOMPARE(estimate::ReadDocument(Read(kept()).toStdString()).document.rows.size(), 2u);

    // The first 40 bytes of a valid document, cut in the middle of its text.
    const QString damaged = data_.filePath("damaged.json");
    Write(damaged, Read(named).left(40));
    // A failed open leaves the two rows in place, and the status bar names the file and the
    // reason.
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
    // Export writes exactly the bytes the core's ExportCsv gives for the current list.
    QVERIFY(window.exportCsv(csv));
    QCOMPARE(Read(csv).toStdString(), estimate::ExportCsv(window.model().list()));

    // Import appends: 2 rows plus the 2 read back gives 4, and rows 2 and 3 repeat rows 0 and 1.
    QVERIFY(window.importCsv(csv));
    QCOMPARE(window.model().list().size(), 4u);
    for (int row = 0; row < 2; ++row)
        QVERIFY(window.model().list().row(row + 2).position ==
                window.model().list().row(row).position);
    QCOMPARE(window.statusBar()->currentMessage(), QString("Из смета.csv: добавлено позиций: 2"));
    // The whole import is one undo step: a single undo takes both new rows away.
    window.undoStack().undo();
    QCOMPARE(window.model().list().size(), 2u);
}

// What the workbook holds is the core's, read back by LibreOffice in the
// workbook's own tests; here the window's side of it.
void EstimateWindowTest::workbookExportSaysWhereItWentOrWhyNot() {
    FakeCalculator calculator;
    ui::estimate::EstimateWindow window(calculator, kept());
    window.addPosition(RoundPipe());
    const QString book = data_.filePath("смета.xlsx");
    // Export returns true and names the file in the status bar.
    QVERIFY(window.exportXlsx(book));
    // An .xlsx workbook is a zip container, so its first bytes are the zip signature.
    QVERIFY(Read(book).startsWith("PK\x03\x04"));
    QCOMPARE(window.statusBar()->currentMessage(), QString("Смета выгружена в смета.xlsx"));

    // A folder that does not exist makes the export fail; the status message still names the file.
    QVERIFY(!window.exportXlsx(data_.filePath("нет папки/смета.xlsx")));
    QVERIFY2(window.statusBar()->currentMessage().contains("смета.xlsx"),
             qPrintable(window.statusBar()->currentMessage()));
    // The one undo step is the add; neither export pushed a step.
    QCOMPARE(window.undoStack().count(), 1); // exporting changes nothing
}

void EstimateWindowTest::refusedCsvImportsNothing() {
    FakeCalculator calculator;
    ui::estimate::EstimateWindow window(calculator, kept());
    const QString binary = data_.filePath("picture.csv");
    // Two text lines, then PNG's signature and two NUL bytes on the third line; the length 6 is
    // passed because the literal holds NULs, where a plain char pointer would stop.
    Write(binary, QByteArray("Форма;Размер\r\nкруглая;20\r\n") + QByteArray("\x89PNG\0\0", 6));
    QVERIFY(!window.importCsv(binary));
    QCOMPARE(window.statusBar()->currentMessage(),
             QString("Файл picture.csv не прочитан: строка 3: Файл не является CSV: двоичные "
                     "данные"));
    // A refused file adds no row and no undo step: the list and its history stay empty.
    QCOMPARE(window.model().list().size(), 0u);
    QCOMPARE(window.undoStack().count(), 0);
}

namespace {

// A CSV list long enough that reading it takes longer than the progress
// dialog waits before it shows.
void WriteLongCsv(const QString& path, std::size_t rows) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The header names the columns the import reads, separated by semicolons, each line ending in
    // CRLF.
    file.write("Позиция;Форма;Размер;Стенка;Длина;Количество;Сплав;Знаков\r\n");
    QByteArray block;
    // Lengths run from 1000 to 1999 so the rows differ; every other field is the same on every
    // row.
    for (std::size_t row = 0; row < 1000; ++row)
        block += "Труба;круглая;20;2;" + QByteArray::number(1000 + row) + ";1;1560;2\r\n";
    // Rows are written in blocks of 1000, so the count is rounded up to a multiple of 1000; for
    // 1'000'000 that is 1000 blocks.
    for (std::size_t written = 0; written < rows; written += 1000)
        file.write(block);
}

} // namespace

// The window keeps painting while a long file is read; the progress dialog
// shows, and its "Отмена" leaves the list, its undo steps and its file as
// they were.
void EstimateWindowTest::cancelledImportLeavesTheListAsItWas() {
    FakeCalculator calculator;
    ui::estimate::EstimateWindow window(calculator, kept());
    window.addPosition(RoundPipe());
    window.addPosition(RoundPipe("2000"));
    window.finishSaving();
    // The kept file as it stands before the import, to compare byte for byte after the cancel.
    const QByteArray before = Read(kept());
    const QString csv = data_.filePath("длинная.csv");
    WriteLongCsv(csv, 1'000'000);

    QString button;
    // The handler may see other dialogs; only the progress dialog is answered, by clicking its
    // push button after recording its label.
    AnswerModal([&button](QWidget* dialog) {
        auto* progress = qobject_cast<QProgressDialog*>(dialog);
        if (!progress)
            return;
        auto* cancel = progress->findChild<QPushButton*>();
        button = cancel->text();
        const QDir shots(SCREENSHOT_DIR);
        shots.mkpath(".");
        // Saves a picture of the dialog as it is shown, into the screenshots folder.
        progress->grab().save(shots.filePath("import_progress.png"));
        QTest::mouseClick(cancel, Qt::LeftButton);
    });
    // importCsv returns only after the cancel, and returns false.
    QVERIFY(!window.importCsv(csv));
    QCOMPARE(button, QString("Отмена"));
    QCOMPARE(window.model().list().size(), 2u);
    // Two steps, the two adds: the cancelled import pushed none.
    QCOMPARE(window.undoStack().count(), 2);
    QCOMPARE(window.statusBar()->currentMessage(),
             QString("Чтение файла длинная.csv отменено; смета не изменилась"));
    window.finishSaving();
    // The kept file was not rewritten with any part of the import.
    QCOMPARE(Read(kept()), before);
}

// A file larger than a list may be is refused by its size, before it is read
// (these have a size and hold nothing).
void EstimateWindowTest::filesPastTheLimitAreRefusedUnread_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("message");
    // 257 MiB, just over the 256 MB limit the message names; the document's limit is 512 MB, so
    // 513 MiB in the next row.
    QTest::newRow("CSV") << "большая.csv" << (qint64{257} << 20)
                         << "Файл большая.csv не прочитан: файл больше предела в 256 МБ";
    QTest::newRow("document") << "большая.json" << (qint64{513} << 20)
                              << "Файл большая.json не прочитан: Не удалось прочитать %: файл "
                                 "больше предела в 512 МБ";
}

void EstimateWindowTest::filesPastTheLimitAreRefusedUnread() {
    QFETCH(QString, file);
    QFETCH(qint64, size);
    QFETCH(QString, message);
    const QString path = data_.filePath(file);
    {
        QFile sparse(path);
        QVERIFY(sparse.open(QIODevice::WriteOnly));
        // resize() sets the size without writing any data; the block closes the file before the
        // window reads it.
        QVERIFY(sparse.resize(size));
    }
    FakeCalculator calculator;
    ui::estimate::EstimateWindow window(calculator, kept());
    window.addPosition(RoundPipe());
    // The CSV row goes through importCsv, the document row through openDocument.
    const bool read = file.endsWith(".csv") ? window.importCsv(path) : window.openDocument(path);
    // Removed before the checks, so a failing check does not leave the large file behind.
    QFile::remove(path);
    QVERIFY(!read);
    QCOMPARE(window.statusBar()->currentMessage(), QString(message).replace("%", path));
    // The one row added before stays, with its single undo step.
    QCOMPARE(window.model().list().size(), 1u);
    QCOMPARE(window.undoStack().count(), 1);
}

// A save still being written when the window ends is finished first, and the
// file holds the old list or the new one, whole, at any moment.
void EstimateWindowTest::saveStillRunningIsFinishedAtTheEnd() {
    // 100'000 rows make the kept file large, so its write takes time while the test reads it
    // below.
    std::vector<estimate::ListRow> rows(100'000);
    for (estimate::ListRow& row : rows)
        row.position = RoundPipe();
    QFile::remove(kept());
    Write(kept(), QByteArray::fromStdString(estimate::DocumentBytes({.rows = rows})));
    FakeCalculator calculator;
    {
        ui::estimate::EstimateWindow window(calculator, kept());
        QCOMPARE(window.model().list().size(), rows.size());
        // The add starts a save of 100'001 rows.
        window.addPosition(RoundPipe("7777"));
        const std::size_t now =
            estimate::ReadDocument(Read(kept()).toStdString()).document.rows.size();
        QVERIFY2(now == rows.size() || now == rows.size() + 1, qPrintable(QString::number(now)));
    }
    // Once the window is gone its pending save has ended, and the file holds the new list with the
    // added row last.
    const estimate::DocumentReading saved = estimate::ReadDocument(Read(kept()).toStdString());
    QCOMPARE(saved.document.rows.size(), rows.size() + 1);
    QVERIFY(saved.document.rows.back().position == RoundPipe("7777"));
}

void EstimateWindowTest::copyGivesSpreadsheetCells() {
    FakeCalculator calculator;
    ui::estimate::EstimateWindow window(calculator, kept());
    window.addPosition(RoundPipe());
    // Copy puts both HTML and tab-separated text on the clipboard, for spreadsheets that read
    // either.
    Action(window, "copy")->trigger();
    const QMimeData* data = QApplication::clipboard()->mimeData();
    QVERIFY(data->hasHtml());
    QVERIFY(data->html().contains(">Масса, кг</th>"));
    const QString mass = Cell(window, 0, ListColumn::Mass);
    QCOMPARE(mass, QString("0,3"));
    // The number cell carries the shown text 0,3 and the machine value 0.3 in attributes that
    // spreadsheets read, so it pastes as a number.
    QVERIFY(data->html().contains(R"(sdval="0,3" sdnum="1049;" x:num="0.3">0,3</td>)"));
    const QStringList lines = data->text().split('\n');
    // The first text line is the header with one field per list column; the second line is the
    // row.
    QCOMPARE(lines[0].split('\t').size(), ui::estimate::ListColumnCount);
    QCOMPARE(lines[1].split('\t')[static_cast<int>(ListColumn::Mass)], mass);
}

void EstimateWindowTest::actionsAndTheirKeys_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QKeySequence>("keys");
    QTest::newRow("add") << "addFromCalculator" << QKeySequence("Ctrl+D");
    QTest::newRow("duplicate") << "duplicate" << QKeySequence("Ctrl+Shift+D");
    QTest::newRow("remove") << "remove" << QKeySequence("Ctrl+Del");
    // Del alone empties cells, while removing rows takes Ctrl+Del.
    QTest::newRow("clear") << "clear" << QKeySequence("Del");
    QTest::newRow("paste") << "paste" << QKeySequence("Ctrl+V");
    QTest::newRow("up") << "moveUp" << QKeySequence("Ctrl+Up");
    QTest::newRow("down") << "moveDown" << QKeySequence("Ctrl+Down");
    QTest::newRow("to calculator") << "toCalculator" << QKeySequence("Ctrl+Return");
    QTest::newRow("order by mass") << "orderByMass" << QKeySequence("Ctrl+Shift+M");
    QTest::newRow("new") << "new" << QKeySequence("Ctrl+N");
    QTest::newRow("open") << "open" << QKeySequence("Ctrl+O");
    QTest::newRow("save") << "save" << QKeySequence("Ctrl+S");
    // Qt's standard key for "Save As" is none without GNOME's or KDE's theme.
    QTest::newRow("save as") << "saveAs" << QKeySequence("Ctrl+Shift+S");
    QTest::newRow("import") << "importCsv" << QKeySequence("Ctrl+I");
    QTest::newRow("export") << "exportCsv" << QKeySequence("Ctrl+E");
    QTest::newRow("copy") << "copy" << QKeySequence("Ctrl+C");
    QTest::newRow("undo") << "undo" << QKeySequence("Ctrl+Z");
    QTest::newRow("print") << "print" << QKeySequence("Ctrl+P");
    QTest::newRow("export PDF") << "exportPdf" << QKeySequence("Ctrl+Shift+P");
    QTest::newRow("cut") << "cut" << QKeySequence("Ctrl+R");
    // The offer's document is asked for rarely: from the menu, with no key.
    QTest::newRow("print offer") << "printOffer" << QKeySequence();
    QTest::newRow("offer PDF") << "exportOfferPdf" << QKeySequence();
}

void EstimateWindowTest::actionsAndTheirKeys() {
    QFETCH(QString, action);
    QFETCH(QKeySequence, keys);
    FakeCalculator calculator;
    ui::estimate::EstimateWindow window(calculator, kept());
    // The action names in this table are ASCII, so toLatin1() gives the object name unchanged.
    QAction* found = Action(window, action.toLatin1());
    QVERIFY(found);
    // An empty QKeySequence in the data means the action has no shortcut at all.
    QCOMPARE(found->shortcut(), keys);
    QVERIFY(!found->associatedObjects().isEmpty()); // in a menu
}

void EstimateWindowTest::rowsActions() {
    FakeCalculator calculator;
    ui::estimate::EstimateWindow window(calculator, kept());
    // Key events need a shown, active window for the table to receive them.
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
    // Ctrl+Up moved the selected row, length 3000, above 2000.
    QCOMPARE(lengths(), QString("1000 3000 2000"));
    // Ctrl+Shift+D puts a copy right after the selected row.
    QTest::keyClick(&window.table(), Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(lengths(), QString("1000 3000 3000 2000"));
    QTest::keyClick(&window.table(), Qt::Key_Down, Qt::ControlModifier);
    // Ctrl+Down moved the copy one row down: 1000 3000 2000 3000.
    QCOMPARE(lengths(), QString("1000 3000 2000 3000"));
    // Ctrl+Del removes the selected row, the last one.
    QTest::keyClick(&window.table(), Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(lengths(), QString("1000 3000 2000"));
    // Ctrl+D adds the calculator's pipe, length 1000, at the end.
    QTest::keyClick(&window.table(), Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(lengths(), QString("1000 3000 2000 1000"));

    // Five undos take back the five steps above in reverse order, back to the order of the three
    // adds.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(&window.table(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(lengths(), QString("1000 2000 3000"));
    // Both of the desktops' keys redo.
    QTest::keyClick(&window.table(), Qt::Key_Y, Qt::ControlModifier);
    // Ctrl+Y brought back the move up; Ctrl+Shift+Z next brings back the duplicate.
    QCOMPARE(lengths(), QString("1000 3000 2000"));
    QTest::keyClick(&window.table(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(lengths(), QString("1000 3000 3000 2000"));
    // Two undos leave only the three adds, so the kept file then holds three rows.
    QTest::keyClick(&window.table(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&window.table(), Qt::Key_Z, Qt::ControlModifier);
    window.finishSaving();
    QCOMPARE(estimate::ReadDocument(Read(kept()).toStdString()).document.rows.size(), 3u);
}

void EstimateWindowTest::editingInPlaceWithKeys() {
    FakeCalculator calculator;
    ui::estimate::EstimateWindow window(calculator, kept());
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.addPosition(RoundPipe());
    QTableView& table = window.table();

    // Keys go to the table, which opens its editor on F2.
    table.setFocus();
    // Types over a cell and presses Enter; gives the editor where it stays open.
    const auto type = [&](ListColumn column, const QString& keys) -> QLineEdit* {
        table.setCurrentIndex(window.model().index(0, static_cast<int>(column)));
        QTest::keyClick(&table, Qt::Key_F2);
        // While an editor is open it has the focus; any other focus widget means no line editor
        // opened.
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (!editor)
            return nullptr;
        // Typed text replaces the old value instead of being added to it.
        editor->selectAll();
        QTest::keyClicks(editor, keys);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents(); // the delegate commits in a queued call
        // Accepted text closes the editor, so null here means the value was taken.
        return qobject_cast<QLineEdit*>(QApplication::focusWidget());
    };
    struct Edit {
        ListColumn column;
        const char* keys;
        const char* cell; // as the list shows it afterwards
    };
    // Dots typed are shown as decimal commas, and the section's x as ×.
    for (const Edit& edit : {Edit{ListColumn::Section, "25.4x1.5", "Ø25,4×1,5"},
                             Edit{ListColumn::Length, "2500,5", "2500,5"},
                             Edit{ListColumn::Price, "385.5", "385,5"}}) {
        QVERIFY2(!type(edit.column, edit.keys), edit.keys);
        QCOMPARE(Cell(window, 0, edit.column), QString(edit.cell));
    }
    // Four steps: the add and the three edits.
    QCOMPARE(window.undoStack().count(), 4);

    // A text that is no number keeps its editor open with the reason, whole;
    // the cell keeps its value when the editor goes.
    QLineEdit* refused = type(ListColumn::Price, "12,5 rub");
    QVERIFY(refused);
    QCOMPARE(refused->text(), QString("12,5 rub"));
    QCOMPARE(refused->toolTip(), QString("«12,5 rub» — не число"));
    // Escape drops the editor without pushing a step.
    QTest::keyClick(refused, Qt::Key_Escape);
    QCOMPARE(Cell(window, 0, ListColumn::Price), QString("385,5"));
    QCOMPARE(window.undoStack().count(), 4);

    // The price basis by the first letter of its unit and Return; the same
    // choice again is no step of undo.
    const auto choose = [&](const QString& letter) {
        table.setCurrentIndex(window.model().index(0, static_cast<int>(ListColumn::PriceBasis)));
        QTest::keyClick(&table, Qt::Key_F2);
        // QVERIFY inside this lambda returns only from the lambda.
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(qobject_cast<QComboBox*>(editor));
        // A Cyrillic letter has no key of QTest's; the event carries its text.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, letter);
        QApplication::sendEvent(editor, &press);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
    };
    // A row without a basis is priced per kilogram: choosing it is no change.
    choose(QStringLiteral("к"));
    QCOMPARE(window.undoStack().count(), 4);
    // Each letter picks the unit that starts with it, upper case as well: four changes take the
    // count from 4 to 8.
    for (const auto& [letter, unit] :
         {std::pair{"т", "т"}, std::pair{"ш", "шт"}, std::pair{"м", "м"}, std::pair{"К", "кг"}}) {
        choose(QString::fromUtf8(letter));
        QCOMPARE(Cell(window, 0, ListColumn::PriceBasis), QString::fromUtf8(unit));
    }
    QCOMPARE(window.undoStack().count(), 8);

    // A comma before three digits is a decimal comma, and the window says so;
    // blanks between thousands are read, as a pasted number's are.
    QVERIFY(!type(ListColumn::Price, "1,200"));
    QCOMPARE(Cell(window, 0, ListColumn::Price), QString("1,2"));
    QVERIFY2(window.statusBar()->currentMessage().startsWith("«1,200» прочитано как 1,2"),
             qPrintable(window.statusBar()->currentMessage()));
    QVERIFY(!type(ListColumn::Price, "385 000"));
    // The stored price has no blank: 385 000 is kept as 385000.
    QCOMPARE(window.model().list().row(0).position.price, std::string("385000"));
}

void EstimateWindowTest::addFromCalculatorSaysWhyNot() {
    FakeCalculator calculator;
    // A non-empty fault makes the add refuse and put the fault in the status bar.
    calculator.pipe.fault = "Не выбран сплав";
    ui::estimate::EstimateWindow window(calculator, kept());
    Action(window, "addFromCalculator")->trigger();
    QCOMPARE(window.model().list().size(), 0u);
    QCOMPARE(window.statusBar()->currentMessage(), QString("Не добавлено: Не выбран сплав"));
    // With the fault cleared, the same action adds the row.
    calculator.pipe.fault.clear();
    Action(window, "addFromCalculator")->trigger();
    QCOMPARE(window.model().list().size(), 1u);
}

void EstimateWindowTest::toCalculatorSendsTheCurrentRow() {
    FakeCalculator calculator;
    ui::estimate::EstimateWindow window(calculator, kept());
    window.addPosition(RoundPipe("1000"));
    window.addPosition(RoundPipe("2000"));
    // Any column of row 0 makes that row current.
    window.table().setCurrentIndex(window.model().index(0, 2));
    QVERIFY(Action(window, "toCalculator")->isEnabled());
    Action(window, "toCalculator")->trigger();
    QCOMPARE(calculator.shown.size(), 1u);
    // The calculator received row 0's position, length 1000.
    QVERIFY(calculator.shown[0] == RoundPipe("1000"));

    window.table().setCurrentIndex(window.model().index(2, 2)); // the totals
    // With two positions, row 2 is the totals row, which holds no position, so the action turns
    // off.
    QVERIFY(!Action(window, "toCalculator")->isEnabled());
}

void EstimateWindowTest::sizeAndColumnsAreRemembered() {
    FakeCalculator calculator;
    {
        ui::estimate::EstimateWindow window(calculator, kept());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Size and column width change after show; close() then lets the window store them.
        window.resize(700, 333);
        window.table().setColumnWidth(1, 321);
        window.close();
    }
    // init() does not run between the two windows, so the stored settings are still there.
    ui::estimate::EstimateWindow next(calculator, kept());
    QCOMPARE(next.table().columnWidth(1), 321);
    QCOMPARE(next.size(), QSize(700, 333));
}

// The calculation sheet of every row: a preview to print from, and a PDF
// file that the status bar names.
void EstimateWindowTest::sheetPrintsAndExportsTheWholeList() {
    FakeCalculator calculator;
    ui::estimate::EstimateWindow window(calculator, kept());
    // 120 rows, enough for the sheet to take more than one page.
    for (int i = 0; i < 120; ++i)
        window.addPosition(RoundPipe(std::to_string(1000 + i)));

    int pages = 0;
    // Records the preview's page count and rejects the dialog, so nothing is printed.
    AnswerModal([&pages](QWidget* dialog) {
        if (const auto* preview = dialog->findChild<QPrintPreviewWidget*>())
            pages = preview->pageCount();
        qobject_cast<QDialog*>(dialog)->reject();
    });
    Action(window, "print")->trigger();
    QVERIFY2(pages > 1, qPrintable(QString::number(pages)));

    const QString file = data_.filePath("смета.pdf");
    // ChooseFile answers the coming save dialog with this path.
    ChooseFile(file);
    Action(window, "exportPdf")->trigger();
    QVERIFY(Read(file).startsWith("%PDF-"));
    QCOMPARE(window.statusBar()->currentMessage(), QString("Расчётный лист сохранён в смета.pdf"));

    pages = 0;
    AnswerModal([&pages](QWidget* dialog) {
        if (const auto* preview = dialog->findChild<QPrintPreviewWidget*>())
            pages = preview->pageCount();
        qobject_cast<QDialog*>(dialog)->reject();
    });
    Action(window, "printOffer")->trigger();
    // The offer's preview also spans more than one page for 120 rows.
    QVERIFY2(pages > 1, qPrintable(QString::number(pages)));
    const QString offer = data_.filePath("кп.pdf");
    ChooseFile(offer);
    Action(window, "exportOfferPdf")->trigger();
    QVERIFY(Read(offer).startsWith("%PDF-"));
    QCOMPARE(window.statusBar()->currentMessage(),
             QString("Коммерческое предложение сохранено в кп.pdf"));
}

void EstimateWindowTest::emptyListRefusesTheSheet() {
    FakeCalculator calculator;
    ui::estimate::EstimateWindow window(calculator, kept());
    // The first dialog to open is closed, and counted.
    int dialogs = 0;
    // Counts any dialog and rejects it.
    AnswerModal([&dialogs](QWidget* dialog) {
        ++dialogs;
        qobject_cast<QDialog*>(dialog)->reject();
    });
    // Each action that builds the sheet, the workbook or the offer refuses an empty list with the
    // same status message.
    for (const char* action :
         {"print", "exportPdf", "exportXlsx", "printOffer", "exportOfferPdf"}) {
        Action(window, action)->trigger();
        QCOMPARE(window.statusBar()->currentMessage(),
                 QString("В смете нет позиций: расчётный лист составлять не из чего"));
        // Cleared so the next action's check sees only its own message.
        window.statusBar()->clearMessage();
    }
    // The answer still waits, for the preview of a list with a row.
    QCOMPARE(dialogs, 0);
    // With one row, print opens its preview and the waiting answer counts it.
    window.addPosition(RoundPipe());
    Action(window, "print")->trigger();
    QCOMPARE(dialogs, 1);
}

void EstimateWindowTest::offerIsEditedUndoneAndKept() {
    FakeCalculator calculator;
    estimate::Position priced = RoundPipe();
    // A price so that the offer's totals have an amount.
    priced.price = "400";
    {
        ui::estimate::EstimateWindow window(calculator, kept());
        window.addPosition(priced);
        // Marked clean so isWindowModified() below reflects only the offer edit.
        window.undoStack().setClean();
        auto* totals = window.findChild<QLabel*>("offerTotals");
        QVERIFY(totals);
        // A fresh list's offer uses a 22 % VAT rate.
        QVERIFY2(totals->text().contains("НДС 22 %: "), qPrintable(totals->text()));

        QString refusal;
        // Fills the dialog twice: the first accept is refused for a VAT rate that is not a number,
        // the second, with rate 0 and markup -10, goes through.
        AnswerModal([&refusal](QWidget* dialog) {
            const auto box = [dialog](const char* name) {
                return dialog->findChild<QLineEdit*>(name);
            };
            box("customer")->setText("ООО «Ромашка»");
            box("vat")->setText("двадцать");
            qobject_cast<QDialog*>(dialog)->accept(); // refused: stays open
            // The refusal is shown in the dialog's own label.
            refusal = dialog->findChild<QLabel*>("refusal")->text();
            const QDir shots(SCREENSHOT_DIR);
            shots.mkpath(".");
            dialog->grab().save(shots.filePath("offer_dialog.png"));
            box("vat")->setText("0");
            box("markup")->setText("-10");
            qobject_cast<QDialog*>(dialog)->accept();
        });
        Action(window, "offer")->trigger();
        QCOMPARE(refusal, QString("Ставка НДС «двадцать» — не число"));
        QCOMPARE(window.model().offer().customer, std::string("ООО «Ромашка»"));
        QCOMPARE(window.model().offer().vatRate, std::string("0"));
        QVERIFY(window.isWindowModified());
        // Rate 0 shows no VAT in the totals label.
        QVERIFY2(totals->text().contains("Без НДС"), qPrintable(totals->text()));
        window.resize(1100, 400);
        window.show();
        window.grab().save(QDir(SCREENSHOT_DIR).filePath("offer_window.png"));

        // The offer edit is one undo step: undo gives back the default offer.
        window.undoStack().undo();
        QCOMPARE(window.model().offer(), estimate::Offer());
        window.undoStack().redo();
        // Redo, then wait for the kept file so it holds the edited offer.
        window.finishSaving();
    }
    QCOMPARE(estimate::ReadDocument(Read(kept()).toStdString()).document.offer.markup,
             std::string("-10"));
    // A new window reads the offer back from the kept list.
    ui::estimate::EstimateWindow next(calculator, kept());
    QCOMPARE(next.model().offer().customer, std::string("ООО «Ромашка»"));
}

void EstimateWindowTest::openedDocumentBringsItsOffer() {
    FakeCalculator calculator;
    ui::estimate::EstimateWindow window(calculator, kept());
    estimate::Offer offer;
    offer.order = "Заказ 17";
    offer.supplier = "ООО «Алюмет»";
    const QString file = data_.filePath("предложение.json");
    estimate::ListRow row;
    row.position = RoundPipe();
    // The document is written by the core, with one row and an offer.
    Write(file,
          QByteArray::fromStdString(estimate::DocumentBytes({.rows = {row}, .offer = offer})));
    QVERIFY(window.openDocument(file));
    // document() gives back rows and offer equal to those written.
    QVERIFY(window.document().value() == (estimate::ListDocument{.rows = {row}, .offer = offer}));
    QCOMPARE(window.undoStack().undoText(), QString("открытие предложение.json"));
    // One step back, the list and its header together.
    window.undoStack().undo();
    QCOMPARE(window.model().offer(), estimate::Offer());
    QCOMPARE(window.model().list().size(), 0u);
    window.undoStack().redo();

    // A new list keeps the supplier, the user's own name.
    Action(window, "new")->trigger();
    QCOMPARE(window.undoStack().undoText(), QString("новая смета"));
    QCOMPARE(window.model().offer().supplier, offer.supplier);
    QCOMPARE(window.model().offer().order, std::string());

    // ... and is the core's new list's offer: the next number, today's rate,
    // the user's own details and switches.
    offer.number = "КП-009";
    offer.vatRate = "20";
    offer.bik = "043601607";
    offer.vatByLines = true;
    // Pushed as an undo step, as an edit through the dialog would be.
    window.undoStack().push(new ui::estimate::SetOffer(window.model(), offer));
    window.undoStack().setClean(); // no question before the new list
    Action(window, "new")->trigger();
    // The new list's offer equals what the core's NewListOffer makes from the previous one: the
    // number one up, the rate 22, the bank code and the switch kept.
    QCOMPARE(window.model().offer(), estimate::NewListOffer(offer));
    QCOMPARE(window.model().offer().number, std::string("КП-010"));
    QCOMPARE(window.model().offer().vatRate, std::string("22"));
    QCOMPARE(window.model().offer().bik, offer.bik);
    QVERIFY(window.model().offer().vatByLines);
}

// The fields in the core's groups, each box under its own group's title;
// the switches kept and given back; all of it on a laptop's screen.
void EstimateWindowTest::offerDialogGroupsTheFieldsAndAsksTheSwitches() {
    estimate::Offer offer;
    offer.customer = "ООО «Ромашка»";
    offer.vatIncluded = true;
    // Built alone from an offer, with no window.
    ui::estimate::OfferDialog dialog(offer);
    const QList<QGroupBox*> groups = dialog.findChildren<QGroupBox*>();
    // One group box for each group the core defines.
    QCOMPARE(groups.size(), static_cast<qsizetype>(estimate::OfferGroupCount));
    // Each field's line edit is found by its key; its nearest QGroupBox ancestor must carry that
    // field's group title.
    for (const estimate::OfferFieldTraits& field : estimate::OfferFields) {
        auto* box =
            dialog.findChild<QLineEdit*>(QString::fromUtf8(field.key.data(), field.key.size()));
        QVERIFY2(box, field.key.data());
        QWidget* group = box->parentWidget();
        while (group && !qobject_cast<QGroupBox*>(group))
            group = group->parentWidget();
        QVERIFY2(group, field.key.data());
        const std::string_view title =
            estimate::OfferGroups[static_cast<std::size_t>(field.group)].title;
        QCOMPARE(qobject_cast<QGroupBox*>(group)->title(),
                 QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())));
    }
    auto* included = dialog.findChild<QCheckBox*>("vatIncluded");
    auto* onTotal = dialog.findChild<QRadioButton*>("vatOnTotal");
    auto* byLines = dialog.findChild<QRadioButton*>("vatByLines");
    QVERIFY(included && onTotal && byLines);
    QCOMPARE(included->text(), QString("Цены включают НДС"));
    // vatByLines false shows as the on-total choice being checked.
    QVERIFY(included->isChecked() && onTotal->isChecked() && !byLines->isChecked());
    // Clicks flip both switches; offer() returns them, with every other field as given.
    byLines->click();
    included->click();
    estimate::Offer expected = offer;
    expected.vatIncluded = false;
    expected.vatByLines = true;
    QCOMPARE(dialog.offer(), expected);

    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The wanted size, at least the minimum, must fit 1366 wide and 80 less than 768 high.
    const QSize size = dialog.sizeHint().expandedTo(dialog.minimumSizeHint());
    QVERIFY2(size.width() <= 1366 && size.height() <= 768 - 80,
             qPrintable(QString("%1×%2").arg(size.width()).arg(size.height())));
    const QDir shots(SCREENSHOT_DIR);
    shots.mkpath(".");
    dialog.grab().save(shots.filePath("offer_dialog_groups.png"));
}

namespace {

// Whether anything is drawn: the preview is white paper otherwise.
bool Drawn(QWidget& widget) {
    // Any pixel darker than middle gray counts; the scan stops at the first one.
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
    // Resized to its size hint so the grab has an area to check.
    preview->resize(preview->sizeHint());
    QVERIFY(!Drawn(*preview));
    window.addPosition(RoundPipe());
    QVERIFY(Drawn(*preview));
    // Undoing the add empties the list and the preview turns blank again.
    window.undoStack().undo();
    QVERIFY(!Drawn(*preview));
}

namespace {

// Answers the question that the next call asks with the button of `answer`.
void Answer(QMessageBox::StandardButton answer, QString* asked = nullptr) {
    // The handler is registered before the call that opens the dialog.
    AnswerModal([answer, asked](QWidget* dialog) {
        auto* question = qobject_cast<QMessageBox*>(dialog);
        // Any other dialog is rejected, not answered.
        if (!question) {
            qobject_cast<QDialog*>(dialog)->reject();
            return;
        }
        if (asked)
            *asked = question->text() + " [" + question->button(answer)->text() + "]";
        question->button(answer)->click();
    });
}

// Chooses `file` in the next file dialog, after whatever comes before it;
// gives what the dialog proposed: its folder and the file's name.
void ChooseFileLater(const QString& file, QString* proposed = nullptr) {
    // Polls every 10 ms, rescheduling itself until a file dialog is the active modal widget, so a
    // message box before it does not stop it.
    QTimer::singleShot(10, [file, proposed] {
        auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!files) {
            ChooseFileLater(file, proposed);
            return;
        }
        auto* name = files->findChild<QLineEdit*>("fileNameEdit");
        // Read before the name is replaced, so it shows what the dialog offered.
        if (proposed)
            *proposed = files->directory().absolutePath() + " | " + name->text();
        name->setText(file); // as typed: selectFile() may lose to the folder's loading
        static_cast<QDialog*>(files)->accept();
    });
}

} // namespace

void EstimateWindowTest::titleNamesTheDocumentAndMarksChanges() {
    FakeCalculator calculator;
    const QString named = data_.filePath("Заказ 12.json");
    // Removed so the first save has to create the file.
    QFile::remove(named);
    {
        ui::estimate::EstimateWindow window(calculator, kept());
        // A list never saved is untitled; [*] is where Qt shows the modified mark.
        QCOMPARE(window.windowTitle(), QString("Без имени[*] — Смета"));
        QVERIFY(!window.isWindowModified());
        window.addPosition(RoundPipe());
        QVERIFY(window.isWindowModified());

        // Сохранить without a file asks for one, then writes it.
        ChooseFileLater(named);
        Action(window, "save")->trigger();
        // The chosen file becomes the document and the title names it.
        QCOMPARE(window.documentFile(), named);
        QCOMPARE(window.windowTitle(), QString("Заказ 12.json[*] — Смета"));
        QVERIFY(!window.isWindowModified());
        window.addPosition(RoundPipe("2000"));
        QVERIFY(window.isWindowModified());
        Action(window, "save")->trigger(); // a dialog now would wait for ever
        QCOMPARE(estimate::ReadDocument(Read(named).toStdString()).document.rows.size(), 2u);
        QVERIFY(!window.isWindowModified());
        window.undoStack().undo(); // back before the save: differs from the file
        QVERIFY(window.isWindowModified());
        window.undoStack().redo();
        QVERIFY(!window.isWindowModified());
    }
    {
        // The next run names the file, and knows the list is the file's.
        ui::estimate::EstimateWindow next(calculator, kept());
        QCOMPARE(next.windowTitle(), QString("Заказ 12.json[*] — Смета"));
        QVERIFY(!next.isWindowModified());
        // Changed without saving, then the window ends.
        next.addPosition(RoundPipe("3000"));
    }
    ui::estimate::EstimateWindow changed(calculator, kept());
    QVERIFY(changed.isWindowModified()); // changed after the last save
    QCOMPARE(estimate::ReadDocument(Read(named).toStdString()).document.rows.size(), 2u);
}

void EstimateWindowTest::replacingUnsavedWorkAsksFirst() {
    FakeCalculator calculator;
    ui::estimate::EstimateWindow window(calculator, kept());
    window.addPosition(RoundPipe());

    QString asked;
    // Cancel leaves the list alone: one row.
    Answer(QMessageBox::Cancel, &asked);
    Action(window, "new")->trigger();
    QCOMPARE(asked, QString("Сохранить изменения в смете «Без имени»? [Отмена]"));
    QCOMPARE(window.model().list().size(), 1u);

    // Discard drops the changes: the new list is empty and unmodified.
    Answer(QMessageBox::Discard, &asked);
    Action(window, "new")->trigger();
    QCOMPARE(asked, QString("Сохранить изменения в смете «Без имени»? [Не сохранять]"));
    QCOMPARE(window.model().list().size(), 0u);
    QVERIFY(!window.isWindowModified());
    window.finishSaving(); // the kept list is written in the background
    QCOMPARE(estimate::ReadDocument(Read(kept()).toStdString()).document.rows.size(), 0u);

    // "Сохранить" saves into a file of the user's choice before the opening.
    const QString other = data_.filePath("other.json");
    window.addPosition(RoundPipe("2000"));
    // other.json holds one row, and the window now names it.
    QVERIFY(window.saveDocumentAs(other));
    window.addPosition(RoundPipe("3000"));
    const QString saved = data_.filePath("saved.json");
    ChooseFileLater(saved);
    Action(window, "saveAs")->trigger(); // no question: nothing is replaced
    QCOMPARE(estimate::ReadDocument(Read(saved).toStdString()).document.rows.size(), 2u);
    window.addPosition(RoundPipe("4000"));
    // The Save answer writes saved.json with three rows before other.json, with its one row, is
    // opened.
    Answer(QMessageBox::Save, &asked);
    ChooseFileLater(other);
    Action(window, "open")->trigger();
    QCOMPARE(asked, QString("Сохранить изменения в смете «saved.json»? [Сохранить]"));
    QCOMPARE(estimate::ReadDocument(Read(saved).toStdString()).document.rows.size(), 3u);
    QCOMPARE(window.documentFile(), other);
    QCOMPARE(window.model().list().size(), 1u);
    QVERIFY(!window.isWindowModified());
}

void EstimateWindowTest::fileDialogsStartInTheLastFolderWithTheListsName() {
    FakeCalculator calculator;
    ui::estimate::EstimateWindow window(calculator, kept());
    window.addPosition(RoundPipe());
    QTemporaryDir folder;
    QString proposed;
    // The first dialog after init() proposes the default name for a list.
    ChooseFileLater(folder.filePath("Рама.json"), &proposed);
    Action(window, "saveAs")->trigger();
    // Only the name is checked here: the first folder is whatever the dialog starts in.
    QVERIFY2(proposed.endsWith(" | Смета.json"), qPrintable(proposed));
    ChooseFileLater(folder.filePath("Рама.csv"), &proposed);
    // Once Рама.json is saved, later dialogs propose its folder and its name with the export's
    // extension.
    Action(window, "exportCsv")->trigger();
    QCOMPARE(proposed, QDir(folder.path()).absolutePath() + " | Рама.csv");
    QVERIFY(QFile::exists(folder.filePath("Рама.csv")));
    ChooseFileLater(folder.filePath("Рама.pdf"), &proposed);
    Action(window, "exportPdf")->trigger();
    QCOMPARE(proposed, QDir(folder.path()).absolutePath() + " | Рама.pdf");
    QVERIFY(Read(folder.filePath("Рама.pdf")).startsWith("%PDF-"));
    ChooseFileLater(folder.filePath("Рама.xlsx"), &proposed);
    Action(window, "exportXlsx")->trigger();
    QCOMPARE(proposed, QDir(folder.path()).absolutePath() + " | Рама.xlsx");
    QVERIFY(Read(folder.filePath("Рама.xlsx")).startsWith("PK\x03\x04"));
}

void EstimateWindowTest::deleteTypingAndPasteWorkOnTheSelectedCells() {
    FakeCalculator calculator;
    ui::estimate::EstimateWindow window(calculator, kept());
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    for (const char* length : {"1000", "2000", "3000"})
        window.addPosition(RoundPipe(length));
    QTableView& table = window.table();
    table.setFocus();
    const auto column = [&](ListColumn which) {
        QStringList texts;
        for (int row = 0; row < static_cast<int>(window.model().list().size()); ++row)
            texts << Cell(window, row, which);
        return texts.join(' ');
    };
    // Makes `which` current at top and selects rows top to bottom in that column alone.
    const auto select = [&](int top, int bottom, ListColumn which) {
        const QModelIndex first = window.model().index(top, static_cast<int>(which));
        table.setCurrentIndex(first);
        table.selectionModel()->select(
            QItemSelection(first, window.model().index(bottom, static_cast<int>(which))),
            QItemSelectionModel::ClearAndSelect);
    };

    // Delete empties the cells and keeps the rows; one undo brings them back.
    select(0, 1, ListColumn::Length);
    // Plain Delete empties the two cells and keeps the rows.
    QTest::keyClick(&table, Qt::Key_Delete);
    QCOMPARE(column(ListColumn::Length), QString("  3000"));
    QCOMPARE(window.model().list().size(), 3u);
    QTest::keyClick(&table, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(column(ListColumn::Length), QString("1000 2000 3000"));

    // Typing with three rows selected sets the price in all of them.
    select(0, 2, ListColumn::Price);
    // Typing a digit opens the editor holding that digit; the rest is typed into it, giving 385.
    QTest::keyClick(&table, Qt::Key_3);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    QTest::keyClicks(editor, "85");
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(column(ListColumn::Price), QString("385 385 385"));
    // The typing set all three cells as one undo step: one undo lowers the index by exactly one.
    const int steps = window.undoStack().index();
    QTest::keyClick(&table, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(column(ListColumn::Price), QString("  "));
    QCOMPARE(window.undoStack().index(), steps - 1);

    // Ctrl+V: a column of lengths as LibreOffice copies it, the last one
    // a new row; one undo takes it all back.
    select(1, 1, ListColumn::Length);
    // Three lines with a trailing newline: two fill rows 1 and 2, the third adds a row, and the
    // trailing newline adds none.
    QApplication::clipboard()->setText("2500.5\n4000\n6000\n");
    QTest::keyClick(&table, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(column(ListColumn::Length), QString("1000 2500,5 4000 6000"));
    // One undo removes the added row and restores both lengths.
    QTest::keyClick(&table, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(column(ListColumn::Length), QString("1000 2000 3000"));
}

void EstimateWindowTest::headerClicksSortAndUndoTakesItBack() {
    FakeCalculator calculator;
    ui::estimate::EstimateWindow window(calculator, kept());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (const char* length : {"2000", "900", "10000"})
        window.addPosition(RoundPipe(length));
    QHeaderView& header = *window.table().horizontalHeader();
    const int length = static_cast<int>(ListColumn::Length);
    // Clicks 5 pixels into the length column's header section.
    const auto click = [&] {
        QTest::mouseClick(header.viewport(), Qt::LeftButton, {},
                          QPoint(header.sectionViewportPosition(length) + 5, header.height() / 2));
    };
    const auto lengths = [&] {
        return QStringList{Cell(window, 0, ListColumn::Length), Cell(window, 1, ListColumn::Length),
                           Cell(window, 2, ListColumn::Length)}
            .join(' ');
    };
    // The first click sorts up by number, 900 before 2000 before 10000, not as text would.
    click();
    QCOMPARE(lengths(), QString("900 2000 10000"));
    QVERIFY(header.isSortIndicatorShown());
    // The second click on the same section sorts down.
    click();
    QCOMPARE(lengths(), QString("10000 2000 900"));
    QCOMPARE(window.undoStack().undoText(), QString("сортировку: Длина, мм"));
    // Each sort is its own undo step; two undos restore the order of the adds.
    window.undoStack().undo();
    window.undoStack().undo();
    QCOMPARE(lengths(), QString("2000 900 10000"));
    QVERIFY(!header.isSortIndicatorShown()); // the order is the user's again
    window.finishSaving();                   // the kept list is written in the background
    QCOMPARE(estimate::ReadDocument(Read(kept()).toStdString())
                 .document.rows[0]
                 .position.input(calc::PipeInput::Length),
             "2000");
}

void EstimateWindowTest::sectionDockComesBackFromTheViewMenu() {
    FakeCalculator calculator;
    ui::estimate::EstimateWindow window(calculator, kept());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* dock = window.findChild<QDockWidget*>("sectionDock");
    // Closing a dock hides it.
    dock->close();
    QVERIFY(!dock->isVisible());
    QAction* show = Action(window, "showSection");
    QVERIFY(show);
    QCOMPARE(show->text(), QString("Сечение"));
    const QList<QObject*> menus = show->associatedObjects();
    // The action sits in a menu titled &Вид.
    QVERIFY(std::any_of(menus.begin(), menus.end(), [](QObject* menu) {
        return qobject_cast<QMenu*>(menu) && qobject_cast<QMenu*>(menu)->title() == "&Вид";
    }));
    // Triggering it shows the dock again.
    show->trigger();
    QVERIFY(dock->isVisible());
}

// At 1024×768 nothing is cut: the number beside a warning icon, and the
// totals' label of a list with faults.
void EstimateWindowTest::rowNumberAndTotalsKeepTheirRoom() {
    FakeCalculator calculator;
    ui::estimate::EstimateWindow window(calculator, kept());
    window.resize(1024, 768);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Even indexes get length -1, a fault, odd ones 1000: 617 faults and 617 good rows.
    std::vector<estimate::ListRow> rows(1234);
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i].position = RoundPipe(i % 2 ? "1000" : "-1"); // every other one a fault
    estimate::PositionList list;
    list.assign(std::move(rows));
    window.model().swapList(list);
    // One more fault: 1235 positions, 618 faults, and the totals row at index 1235.
    window.addPosition(RoundPipe("-1"));
    window.table().scrollToBottom();
    QCoreApplication::processEvents();

    const QTableView& table = window.table();
    const int number = static_cast<int>(ListColumn::Number);
    // Row 1234 is the last position, a fault, so its number cell carries an icon.
    const QModelIndex last = window.model().index(1234, number);
    QVERIFY(!last.data(Qt::DecorationRole).isNull());
    const int icon = table.style()->pixelMetric(QStyle::PM_SmallIconSize);
    // The number column must fit a small icon plus the widest number, 1235.
    QVERIFY2(table.columnWidth(number) >= icon + table.fontMetrics().horizontalAdvance("1235"),
             qPrintable(QString::number(table.columnWidth(number))));

    // The totals label is measured as bold text.
    QFont bold = table.font();
    bold.setBold(true);
    const QString totals = Cell(window, 1235, ListColumn::Name);
    // 617 and 618 follow from the rows built above.
    QCOMPARE(totals, QString("Итого, позиций: 617, с ошибками: 618"));
    QVERIFY(table.columnWidth(static_cast<int>(ListColumn::Name)) >
            QFontMetrics(bold).horizontalAdvance(totals));
}

// QTEST_MAIN creates the application and runs every slot of the test object.
QTEST_MAIN(EstimateWindowTest)
#include "estimate_window_test.moc"
