// "Раскрой…" in the list window offscreen: the settings in, the plan shown as
// bars and as a table, a plan stopped with "Отмена", a wrong setting with its
// reason, the plan's CSV file, and the settings kept with the list's
// document as one undoable change. The window and its bars are saved as
// pictures to look at.

#include "estimate/cut/cut_view.h"
#include "estimate/formats/csv.h"
#include "estimate/formats/document.h"
#include "tests/support/modal_dialog.h"
#include "ui/estimate/cut_diagrams.h"
#include "ui/estimate/cut_window.h"
#include "ui/estimate/estimate_window.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <algorithm>

namespace {

// Builds a round position from the three given strings: size goes first in inputs, length fifth
// and count sixth. The other inputs, alloy, decimals and price are fixed, so positions that share
// a size fall into the same cutting group.
estimate::Position Pipe(std::string length, std::string count, std::string size = "20") {
    estimate::Position position;
    position.shape = calc::ShapeKind::Round;
    position.inputs = {std::move(size), "", "2", "", std::move(length), std::move(count)};
    position.alloy = 32;
    position.decimals = "2";
    position.price = "400";
    return position;
}

// A calculator link that does nothing: it reports an empty pipe and ignores requests to show a
// position, so the list window works with no calculator present.
class NoCalculator : public ui::estimate::CalculatorLink {
public:
    ui::estimate::CalculatorPipe currentPipe() override { return {}; }
    void showInCalculator(const estimate::Position&) override {}
};

// Returns null when no action has that object name; callers dereference the result directly.
QAction* Action(QWidget& window, const char* name) {
    return window.findChild<QAction*>(name);
}

// qFatal ends the whole run and names the missing child, instead of crashing later on a null
// reference.
template <class T> T& Child(QWidget& window, const char* name) {
    T* found = window.findChild<T*>(name);
    if (!found)
        qFatal("no %s", name);
    return *found;
}

// Planning runs while the event loop keeps going. QTRY polls planning() and processes events for
// up to 20000 ms before it records a failure.
void WaitForPlan(ui::estimate::CutWindow& window) {
    QTRY_VERIFY_WITH_TIMEOUT(!window.planning(), 20000);
}

// The text of a PDF file, as pdftotext gives it.
QString PdfText(const QString& file) {
    // PDFTOTEXT is a build-defined path to the tool, and the argument "-" sends the text to
    // stdout. If the tool fails or takes longer than 60 s, its stderr is logged and whatever
    // stdout holds is returned, possibly an empty string.
    QProcess process;
    process.start(PDFTOTEXT, {file, "-"});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        qWarning() << process.readAllStandardError();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Creates the screenshot folder on first use; every saved picture goes there.
QDir Shots() {
    QDir shots(SCREENSHOT_DIR);
    shots.mkpath(".");
    return shots;
}

} // namespace

class CutWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Qt calls initTestCase once before all tests, and init before each one.
    void initTestCase();
    void init();

    void settingsInPlanShownAsBarsAndTable();
    void barsAreDrawnToScaleWithTipsForShortPieces();
    void wrongSettingShowsItsReason();
    void cancelStopsTheSearchAndShowsWhatWasPlanned();
    void csvExportReadsBackAsTheTable();
    void settingsAreKeptWithTheDocumentAndUndone();
    void sheetTakesThePlanWhenAsked();
    void purchaseIsShownAboveThePlan();
    void sheetUnderAMarkupHasNoCostAtListPrices();

private:
    // The kept list lives in data_, so it disappears with the temporary folder.
    QString kept() const { return data_.filePath("smeta.json"); }

    // data_ holds the kept list and every exported file, and config_ takes the settings of each
    // window these tests create. One NoCalculator serves every window.
    QTemporaryDir data_;
    QTemporaryDir config_;
    NoCalculator calculator_;
};

void CutWindowTest::initTestCase() {
    // On Unix QSettings looks under XDG_CONFIG_HOME. Setting it before any window exists keeps the
    // tests away from the user's real settings.
    qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
}

void CutWindowTest::init() {
    // Each test starts with no kept list and with the window's settings group removed, so nothing
    // carries over from earlier tests.
    QFile::remove(kept());
    QSettings(QStringLiteral("Vemlo"), QStringLiteral("Vemlo")).remove("EstimateWindow");
}

// 3 × 2000 and 2 × 1500 mm of one tube, a 40 mm tube and a pipe that is none:
// with bars of 6000 mm (one on the rack of each tube) and 4000 mm, no kerf.
void CutWindowTest::settingsInPlanShownAsBarsAndTable() {
    ui::estimate::EstimateWindow window(calculator_, kept());
    window.addPosition(Pipe("2000", "3"));
    window.addPosition(Pipe("1500", "2"));
    window.addPosition(Pipe("3500", "1", "40"));
    window.addPosition(Pipe("1000", "1", "0"));
    window.show();
    Action(window, "cut")->trigger();
    ui::estimate::CutWindow& cut = window.cutWindow();
    QVERIFY(cut.isVisible());

    // Row 0 of the stock table starts at 6000. Setting its column 1 to "1" gives one bar on the
    // rack, and the added row 1 becomes a bought length of 4000.
    auto& stock = Child<QTableWidget>(cut, "stock");
    QCOMPARE(stock.item(0, 0)->text(), QString("6000"));
    stock.item(0, 1)->setText("1");
    QTest::mouseClick(&Child<QPushButton>(cut, "addStock"), Qt::LeftButton);
    stock.item(1, 0)->setText("4000");
    Child<QLineEdit>(cut, "kerf").setText("0");
    // The click only starts planning; WaitForPlan blocks until the result is in.
    QTest::mouseClick(&Child<QPushButton>(cut, "plan"), Qt::LeftButton);
    WaitForPlan(cut);

    QVERIFY(cut.plan());
    const estimate::CutPlan& plan = *cut.plan();
    // The pipe that is none has a group of its own, with nothing to cut.
    QCOMPARE(plan.groups.size(), 3u);
    QVERIFY(plan.groups[2].plan.patterns.empty() && !plan.groups[2].reasons.empty());
    // 3 × 2000 mm fill the 6000 mm rack bar exactly with no kerf. The 2 × 1500 = 3000 mm left fit
    // one bought 4000 mm bar: 2 bars in all, 1 bought. The 3500 mm tube fits its own rack bar, so
    // nothing is bought for it.
    QCOMPARE(plan.groups[0].plan.bars, 2u);
    QCOMPARE(plan.groups[0].plan.barsBought, 1u);
    // The bar on the rack first, then the shorter length for what is left.
    QCOMPARE(plan.groups[0].plan.stockLength, 4000 * cutting::Millimetre);
    QCOMPARE(plan.groups[1].plan.bars, 1u);
    QCOMPARE(plan.groups[1].plan.barsBought, 0u);

    const auto& diagrams = Child<ui::estimate::CutDiagrams>(cut, "cutDiagrams");
    // The expected view is built from the same plan and settings. Its one skipped entry is the
    // pipe of size 0.
    const estimate::CutPlanView expected = estimate::CutPlanViewOf(plan, cut.settings());
    QCOMPARE(diagrams.view().groups.size(), 3u);
    QCOMPARE(diagrams.view().totals, expected.totals);
    QCOMPARE(diagrams.view().skipped.size(), 1u);

    // The table has the export's records, under its header.
    auto& table = Child<QTableView>(cut, "planTable");
    const std::vector<estimate::csv::Record> records = estimate::CutPlanRecords(plan);
    // records[0] is the CSV header, which the table shows as column headings, so the table has one
    // row fewer than the records.
    QCOMPARE(table.model()->rowCount(), static_cast<int>(records.size()) - 1);
    QCOMPARE(table.model()->headerData(0, Qt::Horizontal).toString(),
             QString::fromStdString(records[0][0]));
    for (int column = 0; column < table.model()->columnCount(); ++column)
        QCOMPARE(table.model()->index(0, column).data().toString(),
                 QString::fromStdString(records[1][static_cast<std::size_t>(column)]));
    QVERIFY(!table.accessibleName().isEmpty());

    // A fixed size, plus a short wait for the layout to settle, makes each screenshot the same
    // size.
    cut.resize(1200, 760);
    QTest::qWait(50);
    QVERIFY(cut.grab().save(Shots().filePath("cut_window.png")));
}

// Kerfs, a trim and scrap drawn to scale, on a wide and a narrow window:
// where a label does not fit, the length alone or nothing, and the tool-tip
// names the piece.
void CutWindowTest::barsAreDrawnToScaleWithTipsForShortPieces() {
    // With a 40 kerf, a 150 trim and a 1000 minimum offcut, these lengths must leave some bars
    // with an offcut too short to keep (scrap) and others with one long enough (usable); the test
    // checks both kinds occur.
    estimate::PositionList list;
    std::vector<estimate::ListRow> rows(4);
    rows[0].position = Pipe("2400", "3");
    rows[1].position = Pipe("1850", "4");
    rows[2].position = Pipe("640", "5");
    rows[3].position = Pipe("90", "2");
    list.assign(std::move(rows));
    estimate::CutSettings settings;
    settings.kerf = "40"; // wide enough to be seen
    settings.trim = "150";
    settings.minOffcut = "1000";
    const estimate::CutPlan plan = estimate::PlanListCuts(list, settings);
    ui::estimate::CutDiagrams diagrams;
    diagrams.setPlan(estimate::CutPlanViewOf(plan, settings));
    const estimate::CutGroupView& group = diagrams.view().groups.at(0);
    const bool scrap = std::any_of(group.bars.begin(), group.bars.end(), [](const auto& bar) {
        return bar.offcut > 0 && !bar.usableOffcut;
    });
    const bool usable = std::any_of(group.bars.begin(), group.bars.end(),
                                    [](const auto& bar) { return bar.usableOffcut; });
    QVERIFY(scrap && usable);
    // Each width is drawn at the height heightForWidth gives it, so every bar fits at both sizes.
    for (const int width : {900, 420}) {
        diagrams.resize(width, diagrams.heightForWidth(width));
        const QImage image = diagrams.grab().toImage();
        QVERIFY(image.save(Shots().filePath(QString("cut_diagrams_%1.png").arg(width))));
    }

    // The first bar's first piece, at the narrow width: its tip.
    diagrams.resize(420, diagrams.heightForWidth(420));
    diagrams.show();
    QVERIFY(QTest::qWaitForWindowExposed(&diagrams));
    const estimate::CutBarView& bar = group.bars[0];
    // 8 px of margin on each side leave 404 px for the bar. lastX is the middle of the last piece:
    // the stock minus the offcut minus half the piece, scaled, plus the left margin. A stock of
    // 4040, for example, would give 0.1 px per unit.
    const double scale = (420 - 16) / static_cast<double>(bar.stock);
    const int lastX =
        8 + static_cast<int>((bar.stock - bar.offcut - bar.pieces.back().length / 2) * scale);
    QPoint inBar;
    const QImage image = diagrams.grab().toImage();
    // Searches that column from the top for the first pixel in the colour the test expects for
    // pieces, which gives a point inside the bar.
    for (int y = 0; y < image.height() && inBar.isNull(); ++y)
        if (image.pixelColor(lastX, y) == QColor(0xd6, 0xe6, 0xf5))
            inBar = QPoint(lastX, y);
    QVERIFY(!inBar.isNull());
    // A synthetic ToolTip event at that point; QTRY_COMPARE waits until the shown tip is the
    // piece's own tip text.
    QHelpEvent help(QEvent::ToolTip, inBar, diagrams.mapToGlobal(inBar));
    QApplication::sendEvent(&diagrams, &help);
    QTRY_COMPARE(QToolTip::text(), QString::fromStdString(bar.pieces.back().tip));
}

void CutWindowTest::wrongSettingShowsItsReason() {
    ui::estimate::EstimateWindow window(calculator_, kept());
    window.addPosition(Pipe("2000", "3"));
    ui::estimate::CutWindow& cut = window.cutWindow();
    cut.show();
    auto& fault = Child<QLabel>(cut, "settingsFault");
    QVERIFY(fault.text().isEmpty());
    // Editing the kerf is enough to show the fault; the expected reason comes from ReadCutSettings
    // with the same wrong kerf.
    Child<QLineEdit>(cut, "kerf").setText("три");
    estimate::CutSettings wrong;
    wrong.kerf = "три";
    const QString reason = QString::fromStdString(estimate::ReadCutSettings(wrong).fault);
    QVERIFY(!reason.isEmpty());
    QCOMPARE(fault.text(), reason);
    QVERIFY(fault.isVisible());
    // While a setting is wrong, Plan starts nothing, leaves no plan and repeats the reason in the
    // status line.
    QTest::mouseClick(&Child<QPushButton>(cut, "plan"), Qt::LeftButton);
    QVERIFY(!cut.planning());
    QVERIFY(!cut.plan());
    QVERIFY(Child<QLabel>(cut, "status").text().contains(reason));
    QVERIFY(cut.grab().save(Shots().filePath("cut_window_wrong_setting.png")));

    // A piece longer than every bar: the rest is planned, the reason shown.
    Child<QLineEdit>(cut, "kerf").setText("3");
    // 1800 is shorter than the 2000 mm pieces, so the group gets planned with reasons. A valid
    // kerf clears the fault label.
    Child<QTableWidget>(cut, "stock").item(0, 0)->setText("1800");
    QVERIFY(fault.text().isEmpty());
    QTest::mouseClick(&Child<QPushButton>(cut, "plan"), Qt::LeftButton);
    WaitForPlan(cut);
    QCOMPARE(cut.plan()->groups.size(), 1u);
    const auto& diagrams = Child<ui::estimate::CutDiagrams>(cut, "cutDiagrams");
    QCOMPARE(diagrams.view().groups[0].reasons, cut.plan()->groups[0].reasons);
    QVERIFY(!cut.plan()->groups[0].reasons.empty());
}

// A long list of many lengths keeps the search busy; "Отмена" stops it, and
// the window answers all the while.
void CutWindowTest::cancelStopsTheSearchAndShowsWhatWasPlanned() {
    // 400 positions with lengths of 431 + (i × 7919) mod 2600, which spreads them between 431 and
    // 3030; for example i = 1 gives 431 + 119 = 550. Counts run 1 to 3 and sizes 20 to 23, hence
    // the four groups checked below.
    ui::estimate::EstimateWindow window(calculator_, kept());
    for (int i = 0; i < 400; ++i)
        window.addPosition(Pipe(std::to_string(431 + (i * 7919) % 2600), std::to_string(1 + i % 3),
                                std::to_string(20 + i % 4)));
    ui::estimate::CutWindow& cut = window.cutWindow();
    cut.show();
    auto& cancel = Child<QPushButton>(cut, "cancel");
    // Before a plan starts, Cancel is disabled. Right after the click, planning is under way:
    // Cancel is enabled, Plan is disabled and the progress widget is visible.
    QVERIFY(!cancel.isEnabled());
    QTest::mouseClick(&Child<QPushButton>(cut, "plan"), Qt::LeftButton);
    QVERIFY(cut.planning());
    QVERIFY(cancel.isEnabled());
    QVERIFY(!Child<QPushButton>(cut, "plan").isEnabled());
    QVERIFY(Child<QWidget>(cut, "progress").isVisible());
    QTest::mouseClick(&cancel, Qt::LeftButton);
    WaitForPlan(cut);
    // A cancelled search still yields a plan: it is flagged as cancelled and covers every group.
    QVERIFY(cut.plan()->cancelled);
    QVERIFY(cut.plan()->groups.size() == 4);
    QCOMPARE(Child<QLabel>(cut, "status").text(), QString("Расчёт остановлен"));
    QVERIFY(!Child<QWidget>(cut, "progress").isVisible());
    QVERIFY(Child<QPushButton>(cut, "plan").isEnabled());
}

void CutWindowTest::csvExportReadsBackAsTheTable() {
    ui::estimate::EstimateWindow window(calculator_, kept());
    window.addPosition(Pipe("2000", "3"));
    window.addPosition(Pipe("1500", "2"));
    ui::estimate::CutWindow& cut = window.cutWindow();
    // Export stays disabled until there is a plan. startPlan runs the same planning as the button.
    QVERIFY(!Child<QPushButton>(cut, "exportCsv").isEnabled());
    cut.startPlan();
    WaitForPlan(cut);
    QVERIFY(Child<QPushButton>(cut, "exportCsv").isEnabled());
    const QString file = data_.filePath("раскрой.csv");
    QVERIFY(cut.exportCsv(file));
    QFile read(file);
    QVERIFY(read.open(QIODevice::ReadOnly));
    const std::string bytes = read.readAll().toStdString();
    // The file holds exactly the bytes of CutPlanCsv, and reading it back with the CSV reader
    // gives the table's cells.
    QCOMPARE(bytes, estimate::CutPlanCsv(*cut.plan()));
    estimate::csv::Reader reader = estimate::csv::ReaderOf(bytes);
    estimate::csv::Record record;
    auto& table = Child<QTableView>(cut, "planTable");
    QVERIFY(reader.next(record)); // the header
    // The header record has already been read, so row counts table rows from 0.
    for (int row = 0; reader.next(record); ++row)
        for (std::size_t column = 0; column < record.size(); ++column)
            QCOMPARE(table.model()->index(row, static_cast<int>(column)).data().toString(),
                     QString::fromStdString(record[column]));
    QCOMPARE(Child<QLabel>(cut, "status").text(), QString("Раскрой выгружен в раскрой.csv"));
    // Writing into a folder that does not exist makes exportCsv return false and puts the failure
    // in the status line.
    QVERIFY(!cut.exportCsv(data_.filePath("нет папки/раскрой.csv")));
    QVERIFY(Child<QLabel>(cut, "status").text().startsWith("Не удалось записать файл"));
}

// Settings the user plans with are a change of the document: marked, undone
// and redone, kept between runs and in the user's file.
void CutWindowTest::settingsAreKeptWithTheDocumentAndUndone() {
    // Stock rows with a count of "2" and with none, plus a kerf of 4. The document is saved before
    // they are applied, so the saved file keeps the default settings.
    estimate::CutSettings chosen;
    chosen.stock = {{"6000", "2"}, {"3000", ""}};
    chosen.kerf = "4";
    const QString file = data_.filePath("заказ.json");
    {
        ui::estimate::EstimateWindow window(calculator_, kept());
        window.addPosition(Pipe("2000", "3"));
        window.saveDocumentAs(file);
        QVERIFY(!window.isWindowModified());
        ui::estimate::CutWindow& cut = window.cutWindow();
        cut.setSettings(chosen);
        QCOMPARE(cut.settings(), chosen);
        // Planning with new settings pushes one undoable change named "настройки раскроя" and
        // marks the window as modified. Undo puts the defaults back in both the list window and
        // the cut window.
        cut.startPlan();
        WaitForPlan(cut);
        QCOMPARE(window.cutSettings(), chosen);
        QCOMPARE(window.undoStack().undoText(), QString("настройки раскроя"));
        QVERIFY(window.isWindowModified());
        window.undoStack().undo();
        QCOMPARE(window.cutSettings(), estimate::CutSettings{});
        QCOMPARE(cut.settings(), estimate::CutSettings{});
        window.undoStack().redo();
        QCOMPARE(cut.settings(), chosen);
        // Planning again with the same settings changes nothing.
        const int changes = window.undoStack().count();
        cut.startPlan();
        WaitForPlan(cut);
        QCOMPARE(window.undoStack().count(), changes);
        // Saving is finished before the window is destroyed, so the kept list on disk holds the
        // chosen settings for the next window.
        window.finishSaving();
    }
    {
        ui::estimate::EstimateWindow next(calculator_, kept());
        QCOMPARE(next.cutSettings(), chosen);
        QCOMPARE(next.cutWindow().settings(), chosen);
        // The user's file still has the defaults; opening it brings them back.
        QVERIFY(next.openDocument(file));
        QCOMPARE(next.cutSettings(), estimate::CutSettings{});
        QCOMPARE(next.cutWindow().settings(), estimate::CutSettings{});
        next.undoStack().undo();
        QCOMPARE(next.cutSettings(), chosen);
        QVERIFY(next.saveDocumentAs(file));
        next.finishSaving();
    }
    QFile saved(file);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(estimate::ReadDocument(saved.readAll().toStdString()).document.cut, chosen);
}

void CutWindowTest::sheetTakesThePlanWhenAsked() {
    ui::estimate::EstimateWindow window(calculator_, kept());
    window.addPosition(Pipe("2000", "3"));
    QAction& withCut = *Action(window, "sheetWithCut");
    QVERIFY(!withCut.isChecked());
    int plain = 0;
    int planned = 0;
    // Before each print, count arms the handler for the dialog: it records the preview's page
    // count and rejects, so no printing happens.
    const auto count = [](int& pages) {
        AnswerModal([&pages](QWidget* dialog) {
            if (const auto* preview = dialog->findChild<QPrintPreviewWidget*>())
                pages = preview->pageCount();
            qobject_cast<QDialog*>(dialog)->reject();
        });
    };
    count(plain);
    Action(window, "print")->trigger();
    withCut.setChecked(true);
    count(planned);
    Action(window, "print")->trigger();
    // Without the plan the sheet is one page; adding the plan must not lower that count.
    QCOMPARE(plain, 1);
    QVERIFY2(planned >= plain, qPrintable(QString::number(planned)));

    const QString pdf = data_.filePath("лист.pdf");
    // The path is supplied before the export runs; the written file must begin with the PDF
    // signature.
    ChooseFile(pdf);
    Action(window, "exportPdf")->trigger();
    QFile read(pdf);
    QVERIFY(read.open(QIODevice::ReadOnly));
    const QByteArray bytes = read.readAll();
    QVERIFY(bytes.startsWith("%PDF-"));
    // The option is remembered.
    ui::estimate::EstimateWindow next(calculator_, kept());
    QVERIFY(Action(next, "sheetWithCut")->isChecked());
}

// Twenty pieces of 3000 mm that the kerf keeps from going two to a bar: the
// answer above the plan, at the list's prices, and the kerf's note with it.
void CutWindowTest::purchaseIsShownAboveThePlan() {
    // With the default 6000 mm stock, two 3000 mm pieces plus a kerf do not fit on one bar, so 20
    // pieces need 20 bars. The plan's one note comes from the kerf.
    ui::estimate::EstimateWindow window(calculator_, kept());
    window.addPosition(Pipe("3000", "20"));
    window.show();
    Action(window, "cut")->trigger();
    ui::estimate::CutWindow& cut = window.cutWindow();
    auto& purchase = Child<QLabel>(cut, "purchase");
    QVERIFY(purchase.isHidden());
    QTest::mouseClick(&Child<QPushButton>(cut, "plan"), Qt::LeftButton);
    WaitForPlan(cut);

    const estimate::CutPlan& plan = *cut.plan();
    QVERIFY(!purchase.isHidden());
    QCOMPARE(purchase.text(), QString::fromStdString(estimate::PurchaseText(plan)));
    QVERIFY2(purchase.text().startsWith("Купить: 20 прутков по 6000 мм, "),
             qPrintable(purchase.text()));
    QVERIFY2(purchase.text().endsWith(" руб"), qPrintable(purchase.text()));
    const auto& diagrams = Child<ui::estimate::CutDiagrams>(cut, "cutDiagrams");
    // Mapping both widgets into the cut window compares their vertical places: the purchase line
    // must sit above the diagrams.
    QVERIFY(purchase.mapTo(&cut, QPoint()).y() < diagrams.mapTo(&cut, QPoint()).y());
    QCOMPARE(diagrams.view().groups.at(0).notes, plan.groups.at(0).notes);
    QCOMPARE(plan.groups.at(0).notes.size(), 1u);
}

// The sheet is the customer's: under a markup its "Раскрой" section has no
// amount in roubles, which would be at the list's prices; without one it has.
void CutWindowTest::sheetUnderAMarkupHasNoCostAtListPrices() {
    ui::estimate::EstimateWindow window(calculator_, kept());
    window.addPosition(Pipe("2000", "3"));
    Action(window, "sheetWithCut")->setChecked(true);
    // Sets the markup, exports the sheet as PDF and returns its text from the last line that is
    // exactly "Раскрой" to the end, or an empty string when there is no such line.
    const auto cutSection = [&](const std::string& markup) {
        estimate::Offer offer;
        offer.markup = markup;
        window.model().replaceOffer(offer);
        const QString pdf = data_.filePath("наценка.pdf");
        QFile::remove(pdf);
        ChooseFile(pdf);
        Action(window, "exportPdf")->trigger();
        const QString text = PdfText(pdf);
        // MultilineOption makes ^ and $ match at line breaks, so only a line holding nothing but
        // the heading counts.
        const qsizetype at =
            text.lastIndexOf(QRegularExpression("^Раскрой$", QRegularExpression::MultilineOption));
        return at < 0 ? QString() : text.mid(at);
    };
    const QString atListPrices = cutSection("");
    QVERIFY2(atListPrices.contains("Купить: ") && atListPrices.contains(" руб"),
             qPrintable(atListPrices));
    // With a markup of 5 the section still lists what to buy but shows no amount in roubles.
    const QString underMarkup = cutSection("5");
    QVERIFY2(underMarkup.contains("Купить: ") && !underMarkup.contains("руб"),
             qPrintable(underMarkup));
}

// QTEST_MAIN creates the QApplication and runs each private slot as a test; the .moc include is
// required for the Q_OBJECT class in this file.
QTEST_MAIN(CutWindowTest)
#include "cut_window_test.moc"
