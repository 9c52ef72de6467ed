// The list's table model against the calculation core, through edits in
// place and their undo and redo.

#include "calc/pipe.h"
#include "estimate/formats/pasted_table.h"
#include "estimate/list/position_list.h"
#include "ui/estimate/estimate_document.h"
#include "ui/estimate/position_commands.h"
#include "ui/estimate/position_model.h"

#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>
#include <functional>

namespace {

using Row = estimate::ListRow;
using ui::estimate::ListColumn;

// Copies the rows out of the list so that whole states can be compared after edits, undos and
// redos.
std::vector<Row> RowsOf(const estimate::PositionList& list) {
    std::vector<Row> rows;
    for (std::size_t i = 0; i < list.size(); ++i)
        rows.push_back(list.row(i));
    return rows;
}

// Builds a list from bare rows through assign, as the import and replace commands take one.
estimate::PositionList Listed(std::vector<Row> rows) {
    estimate::PositionList list;
    list.assign(std::move(rows));
    return list;
}
using ui::estimate::EstimateDocument;
using ui::estimate::PositionModel;
using SelectedCells = QList<QPair<int, ListColumn>>;

// A position row on alloy 0 with no name; the empty name is why every Inputs string below starts
// with "|".
Row Pipe(calc::ShapeKind shape, std::array<std::string, 6> inputs, std::string decimals = "2") {
    Row row;
    row.position.shape = shape;
    row.position.inputs = std::move(inputs);
    row.position.alloy = 0;
    row.position.decimals = std::move(decimals);
    return row;
}

QString Cell(const PositionModel& model, int row, ListColumn column, int role = Qt::DisplayRole) {
    return model.index(row, static_cast<int>(column)).data(role).toString();
}

// Goes through setData with EditRole, the same path that a view's editor takes, and returns
// setData's verdict.
bool Edit(PositionModel& model, int row, ListColumn column, const QVariant& value) {
    return model.setData(model.index(row, static_cast<int>(column)), value, Qt::EditRole);
}

// The texts the calculation gives for the row's position as the model holds it.
calc::PipeResults Window(const PositionModel& model, int row) {
    return calc::ComputePipe(
        estimate::PipeInputsOf(model.list().row(static_cast<std::size_t>(row)).position));
}

// Two positions, a round tube and a square tube with a 3 mm corner radius, shown to 3 decimals.
// The tests expect an undo count of 1 after one edit, so inserting them pushes no step. The undo
// and model references are bound to the document, which is declared before them and therefore
// already constructed.
struct Fixture {
    Fixture() {
        model.insertPositions(
            0, std::vector{Pipe(calc::ShapeKind::Round, {"20", "", "2", "", "1000", "1"}),
                           Pipe(calc::ShapeKind::Square, {"40", "", "2", "3", "6000", "10"}, "3")});
    }
    EstimateDocument document;
    QUndoStack& undo = document.undoStack();
    PositionModel& model = document.model();
};

} // namespace

class PositionModelTest : public QObject {
    Q_OBJECT

private slots:
    void showsTheCalculationsTextsAndATotalsRow();
    void editsInPlace_data();
    void editsInPlace();
    void invalidRowIsMarkedAndCountsInNoTotal();
    void undoAndRedoWalkEveryChange();
    void onlyPositionsInputsAreEditable();
    void changesSignalOnlyTheCellsThatChange();
    void commandsNameThemselves();
    void removingScatteredRowsIsOneChange_data();
    void removingScatteredRowsIsOneChange();
    void manyCellsChangeAsOneStep();
    void pasteFromASpreadsheet_data();
    void pasteFromASpreadsheet();
    void sortingIsAnUndoableReorder();
    void priceBasisIsPastedAndEmptiedAsAText();
    void headersAndLongNamesHaveToolTips();
};

void PositionModelTest::showsTheCalculationsTextsAndATotalsRow() {
    Fixture f;
    // Three rows: the two positions and the totals row after them.
    QCOMPARE(f.model.rowCount(), 3);
    QCOMPARE(Cell(f.model, 0, ListColumn::Number), QString("1"));
    QCOMPARE(Cell(f.model, 0, ListColumn::Section), QString("Ø20×2"));
    QCOMPARE(Cell(f.model, 1, ListColumn::Section), QString("□40×2 R3"));
    QCOMPARE(Cell(f.model, 0, ListColumn::Alloy), QString("1010 (АД00)"));
    for (int row = 0; row < 2; ++row) {
        QCOMPARE(Cell(f.model, row, ListColumn::Mass),
                 QString::fromStdString(Window(f.model, row).mass));
    }
    // The area is the outer surface of one metre of Ø20: π × 0,020 m × 1 m = 0,06283185 m².
    QCOMPARE(Cell(f.model, 0, ListColumn::Area), QString("0,06283185"));

    const auto& totals = f.model.list().totalsTexts();
    // The totals row shows the list's own totals texts, not a sum made by the model.
    QCOMPARE(Cell(f.model, 2, ListColumn::Mass), QString::fromStdString(totals.mass));
    QCOMPARE(Cell(f.model, 2, ListColumn::Area), QString::fromStdString(totals.areaSquareMetres));
    QCOMPARE(Cell(f.model, 2, ListColumn::Name), QString("Итого, позиций: 2"));
    // The totals row is drawn in bold.
    QVERIFY(f.model.index(2, 0).data(Qt::FontRole).value<QFont>().bold());
}

// Each row gives an edit and the text the cell must show afterwards. Sections are typed loosely,
// with spaces, "×" or "x", and come back in the model's own notation. The alloy and the price
// basis take their numbers in the catalogue and in the list of bases.
void PositionModelTest::editsInPlace_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("shown");

    const auto column = [](ListColumn c) { return static_cast<int>(c); };
    QTest::newRow("name") << 0 << column(ListColumn::Name) << QVariant("Стойка \"А\"")
                          << "Стойка \"А\"";
    QTest::newRow("round section")
        << 0 << column(ListColumn::Section) << QVariant("25 × 1,5") << "Ø25×1,5";
    QTest::newRow("square section with radius")
        << 1 << column(ListColumn::Section) << QVariant("50x4 R6") << "□50×4 R6";
    QTest::newRow("alloy by catalogue position")
        << 0 << column(ListColumn::Alloy) << QVariant(32) << "1560 (АМг6)";
    QTest::newRow("length") << 0 << column(ListColumn::Length) << QVariant("6000") << "6000";
    QTest::newRow("count") << 1 << column(ListColumn::Count) << QVariant("3") << "3";
    QTest::newRow("price") << 0 << column(ListColumn::Price) << QVariant("350,5") << "350,5";
    QTest::newRow("coating") << 0 << column(ListColumn::Coating) << QVariant("120") << "120";
    QTest::newRow("price basis by its number")
        << 0 << column(ListColumn::PriceBasis) << QVariant(1) << "т";
}

void PositionModelTest::editsInPlace() {
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QVariant, value);
    QFETCH(QString, shown);
    Fixture f;
    // The other row's mass is taken before the edit; 1 - row picks whichever of the two positions
    // is not edited.
    const QString otherMass = Cell(f.model, 1 - row, ListColumn::Mass);

    QVERIFY(Edit(f.model, row, static_cast<ListColumn>(column), value));
    QCOMPARE(f.model.index(row, column).data().toString(), shown);
    QCOMPARE(Cell(f.model, row, ListColumn::Mass),
             QString::fromStdString(Window(f.model, row).mass));
    QCOMPARE(Cell(f.model, 1 - row, ListColumn::Mass), otherMass);
    // Each edit is exactly one undo command.
    QCOMPARE(f.undo.count(), 1);
}

// A wall of 11 mm on a Ø20 tube cannot be computed. The row shows no mass, gives its reason in the
// Name tooltip and gets a background on its cells, and it drops out of the totals, which then
// equal row 1's mass alone.
void PositionModelTest::invalidRowIsMarkedAndCountsInNoTotal() {
    Fixture f;
    const double mass = f.model.list().totals().mass;
    QVERIFY(Edit(f.model, 0, ListColumn::Section, "20×11"));
    QCOMPARE(Cell(f.model, 0, ListColumn::Mass), QString());
    QCOMPARE(Cell(f.model, 0, ListColumn::Name, Qt::ToolTipRole),
             QString("Стенка больше половины диаметра"));
    QVERIFY(f.model.index(0, 3).data(Qt::BackgroundRole).isValid());
    QVERIFY(!f.model.index(1, 3).data(Qt::BackgroundRole).isValid());
    QCOMPARE(Cell(f.model, 2, ListColumn::Name), QString("Итого, позиций: 1, с ошибками: 1"));
    QVERIFY(f.model.list().totals().mass < mass);
    QCOMPARE(f.model.list().totals().mass, f.model.list().values(1).pipe.mass);
}

// Every kind of change is made once and pushed as its own step: an edit, an insertion, a move, a
// removal, an import and a replace. Undoing them all must give back the start, and redoing them
// all must give back the end.
void PositionModelTest::undoAndRedoWalkEveryChange() {
    Fixture f;
    const std::vector<Row> start = RowsOf(f.model.list());
    using namespace ui::estimate;
    QVERIFY(Edit(f.model, 0, ListColumn::Length, "2000"));
    f.undo.push(new InsertPositions(f.model, 1, {start[1]}, Insertion::Addition));
    f.undo.push(new MovePositions(f.model, {0, 1}, +1));
    f.undo.push(new RemovePositions(f.model, {0, 2}));
    f.undo.push(new ImportPositions(f.model, Listed(start), "трубы.csv"));
    // Replacing the whole document is also an undoable step, with the text given here.
    f.document.replace({.rows = Listed({start[0]})}, "open");
    QCOMPARE(f.model.list().size(), 1u);
    const std::vector<Row> end = RowsOf(f.model.list());

    while (f.undo.canUndo())
        f.undo.undo();
    const std::vector<Row> undone = RowsOf(f.model.list());
    // Only the positions are compared, and std::equal walks start's length, which is why the sizes
    // are checked separately just after.
    QVERIFY(std::equal(start.begin(), start.end(), undone.begin(),
                       [](const Row& a, const Row& b) { return a.position == b.position; }));
    QCOMPARE(f.model.list().size(), start.size());
    while (f.undo.canRedo())
        f.undo.redo();
    QCOMPARE(f.model.list().size(), end.size());
    QVERIFY(f.model.list().row(0).position == end[0].position);
    // The totals follow: a fresh sum of what is left.
    estimate::PositionList fresh;
    fresh.assign(end);
    QCOMPARE(f.model.list().totals().mass, fresh.totals().mass);
}

// Computed columns refuse both the editable flag and setData.
void PositionModelTest::onlyPositionsInputsAreEditable() {
    Fixture f;
    for (const ListColumn column :
         {ListColumn::Number, ListColumn::TotalMetres, ListColumn::Area, ListColumn::Mass,
          ListColumn::MassPerMetre, ListColumn::MetresPerTonne, ListColumn::Cost}) {
        QVERIFY(!(f.model.flags(f.model.index(0, static_cast<int>(column))) & Qt::ItemIsEditable));
        QVERIFY(!Edit(f.model, 0, column, "1"));
    }
    // Cells of the totals row are never editable.
    QVERIFY(!(f.model.flags(f.model.index(2, 1)) & Qt::ItemIsEditable)); // totals
    QVERIFY(!Edit(f.model, 0, ListColumn::Alloy, 82));                   // beyond the catalogue
    QVERIFY(!Edit(f.model, 0, ListColumn::PriceBasis, 4));               // beyond the bases
    // Writing an empty name over an empty name is accepted but changes nothing, so it pushes no
    // command.
    QVERIFY(Edit(f.model, 0, ListColumn::Name, ""));                     // unchanged: no command
    QCOMPARE(f.undo.count(), 0);
}

namespace {

// The inputs of every row, "name|section|alloy|length|count|price" joined by "; ".
QString Inputs(const PositionModel& model) {
    QStringList rows;
    for (int row = 0; row < static_cast<int>(model.list().size()); ++row) {
        QStringList cells;
        for (const ListColumn column : {ListColumn::Name, ListColumn::Section, ListColumn::Alloy,
                                        ListColumn::Length, ListColumn::Count, ListColumn::Price})
            cells << Cell(model, row, column);
        rows << cells.join('|');
    }
    return rows.join("; ");
}

QModelIndexList Cells(const PositionModel& model, const SelectedCells& cells) {
    QModelIndexList indexes;
    for (const auto& [row, column] : cells)
        indexes << model.index(row, static_cast<int>(column));
    return indexes;
}

} // namespace

// Delete empties cells and a value typed with many rows selected goes into
// all of them: one command, which undo takes back whole.
void PositionModelTest::manyCellsChangeAsOneStep() {
    Fixture f;
    const QString start = Inputs(f.model);
    QCOMPARE(start, QString("|Ø20×2|1010 (АД00)|1000|1|; |□40×2 R3|1010 (АД00)|6000|10|"));
    QVERIFY(f.model.setEach(Cells(f.model, {{0, ListColumn::Section},
                                            {0, ListColumn::Length},
                                            {1, ListColumn::Alloy},
                                            {1, ListColumn::Mass},   // computed: stays
                                            {2, ListColumn::Name}}), // the totals: stay
                            QVariant(), "очистку"));
    QCOMPARE(Inputs(f.model), QString("|Ø×|1010 (АД00)||1|; |□40×2 R3||6000|10|"));
    QCOMPARE(Cell(f.model, 2, ListColumn::Name), QString("Итого, позиций: 0, с ошибками: 2"));
    // One value set into several cells is still a single command.
    QVERIFY(f.model.setEach(Cells(f.model, {{0, ListColumn::Price}, {1, ListColumn::Price}}),
                            "350,5", "цена"));
    QCOMPARE(f.undo.count(), 2);
    f.undo.undo();
    f.undo.undo();
    QCOMPARE(Inputs(f.model), start);
    // Nothing that changes is no command.
    QVERIFY(!f.model.setEach(Cells(f.model, {{0, ListColumn::Price}}), "", "цена"));
    QCOMPARE(f.undo.index(), 0);
}

// Pasted text fills cells to the right and below the first selected cell. Rows beyond the list are
// appended as round tubes with empty inputs. A single value fills every selected cell, with its
// no-break space read as a thousands separator. A header row of the list's own titles maps columns
// by title, so the computed Масса value is dropped and "АД31" becomes "АД31 (1310)". An unknown
// alloy leaves its cell alone while the next value still lands in Length. With no selection, a new
// row is filled from the Name column.
void PositionModelTest::pasteFromASpreadsheet_data() {
    QTest::addColumn<SelectedCells>("selected");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("inputs");

    QTest::newRow("a column of lengths, with a decimal point")
        << SelectedCells{{0, ListColumn::Length}} << "1500\n2500.5\n"
        << "|Ø20×2|1010 (АД00)|1500|1|; |□40×2 R3|1010 (АД00)|2500,5|10|";
    QTest::newRow("rows past the end are added")
        << SelectedCells{{1, ListColumn::Length}} << "3000\t7\r\n4000\t8\r\n"
        << "|Ø20×2|1010 (АД00)|1000|1|; |□40×2 R3|1010 (АД00)|3000|7|; |Ø×||4000|8|";
    QTest::newRow("one value into every selected cell, grouped")
        << SelectedCells{{0, ListColumn::Price}, {1, ListColumn::Price}}
        << QString::fromUtf8("1\u00A0234,5")
        << "|Ø20×2|1010 (АД00)|1000|1|1234,5; |□40×2 R3|1010 (АД00)|6000|10|1234,5";
    QTest::newRow("the list's own header: columns by their titles")
        << SelectedCells{{0, ListColumn::Count}}
        << "№\tПозиция\tСплав\tДлина, мм\tМасса, кг\n1\tСтойка\tАД31\t1100\t999\n"
        << "Стойка|Ø20×2|АД31 (1310)|1100|1|; |□40×2 R3|1010 (АД00)|6000|10|";
    QTest::newRow("an alloy the catalogue lacks is left as it was")
        << SelectedCells{{0, ListColumn::Alloy}} << "Сталь 20\tx"
        << "|Ø20×2|1010 (АД00)|x|1|; |□40×2 R3|1010 (АД00)|6000|10|";
    QTest::newRow("below the list without a selection, from the name")
        << SelectedCells{} << "Рама\t25x2"
        << "|Ø20×2|1010 (АД00)|1000|1|; |□40×2 R3|1010 (АД00)|6000|10|; Рама|Ø25×2||||";
}

// Any paste, even one that appends rows, is one command, and a single undo restores the inputs.
void PositionModelTest::pasteFromASpreadsheet() {
    QFETCH(SelectedCells, selected);
    QFETCH(QString, text);
    QFETCH(QString, inputs);
    Fixture f;
    const QString start = Inputs(f.model);
    QVERIFY(f.model.paste(Cells(f.model, selected), estimate::ReadPastedTable(text.toStdString())));
    QCOMPARE(Inputs(f.model), inputs);
    QCOMPARE(f.undo.count(), 1);
    f.undo.undo();
    QCOMPARE(Inputs(f.model), start);
}

// A basis pasted from a spreadsheet is read by its unit or the price's; one
// that names none leaves the cell as it was, and an emptied cell is per kg.
void PositionModelTest::priceBasisIsPastedAndEmptiedAsAText() {
    Fixture f;
    const auto bases = [&f] {
        return Cell(f.model, 0, ListColumn::PriceBasis) + "|" +
               Cell(f.model, 1, ListColumn::PriceBasis);
    };
    QCOMPARE(bases(), QString("кг|кг"));
    QVERIFY(f.model.paste(Cells(f.model, {{0, ListColumn::PriceBasis}}),
                          estimate::ReadPastedTable("руб/т\nШТ\n")));
    QCOMPARE(bases(), QString("т|шт"));
    QVERIFY(!f.model.paste(Cells(f.model, {{0, ListColumn::PriceBasis}}),
                           estimate::ReadPastedTable("пуд")));
    QCOMPARE(bases(), QString("т|шт"));
    QVERIFY(f.model.setEach(Cells(f.model, {{0, ListColumn::PriceBasis}}), QVariant(), "очистку"));
    QCOMPARE(bases(), QString("кг|шт"));
    QCOMPARE(f.undo.count(), 2);
}

void PositionModelTest::sortingIsAnUndoableReorder() {
    Fixture f;
    // A third, shortest tube is added so that sorting has something to move.
    f.model.insertPositions(
        2, std::vector{Pipe(calc::ShapeKind::Round, {"30", "", "2", "", "500", "1"})});
    f.model.sortRows(ListColumn::Length, Qt::AscendingOrder);
    QCOMPARE(Inputs(f.model), QString("|Ø30×2|1010 (АД00)|500|1|; |Ø20×2|1010 (АД00)|1000|1|; "
                                      "|□40×2 R3|1010 (АД00)|6000|10|"));
    QCOMPARE(Cell(f.model, 0, ListColumn::Number), QString("1")); // numbers follow the order
    // Sorting a list that is already in order pushes no command.
    f.model.sortRows(ListColumn::Length, Qt::AscendingOrder);     // sorted: no command
    f.model.sortRows(ListColumn::Mass, Qt::DescendingOrder);
    // The square tube, 10 pieces of 6 m, is the heaviest row, so a descending sort by mass puts it
    // first.
    QCOMPARE(Cell(f.model, 0, ListColumn::Section), QString("□40×2 R3"));
    QCOMPARE(f.undo.count(), 2);
    f.undo.undo();
    f.undo.undo();
    // Two undos bring back the fixture's order with the added tube last; the insertion itself was
    // no step.
    QCOMPARE(Cell(f.model, 0, ListColumn::Length), QString("1000"));
    QCOMPARE(Cell(f.model, 2, ListColumn::Length), QString("500"));
}

void PositionModelTest::headersAndLongNamesHaveToolTips() {
    Fixture f;
    for (int column = 0; column < ui::estimate::ListColumnCount; ++column) {
        const QString tip = f.model.headerData(column, Qt::Horizontal, Qt::ToolTipRole).toString();
        QCOMPARE(tip, QString::fromStdString(std::string(
                          estimate::ColumnDescription(static_cast<ListColumn>(column)))));
        // Every header has a description from the estimate core longer than 10 characters.
        QVERIFY(tip.size() > 10);
    }
    const QString name = QString("Стойка ограждения лестничного марша, секция ").repeated(3);
    QVERIFY(Edit(f.model, 0, ListColumn::Name, name));
    QCOMPARE(Cell(f.model, 0, ListColumn::Name, Qt::ToolTipRole), name);
    QVERIFY(Edit(f.model, 0, ListColumn::Section, "20×11"));
    // For an invalid row, the reason follows the name in the tooltip, on a new line.
    QCOMPARE(Cell(f.model, 0, ListColumn::Name, Qt::ToolTipRole),
             name + "\nСтенка больше половины диаметра");
}

// The rows that a change touches, as the view is told of them: first and last
// row and column of every dataChanged.
QList<QList<int>> Signalled(PositionModel& model, const std::function<void()>& change) {
    QSignalSpy spy(&model, &QAbstractItemModel::dataChanged);
    change();
    QList<QList<int>> ranges;
    for (const QList<QVariant>& signal : spy) {
        const auto from = signal[0].toModelIndex();
        const auto to = signal[1].toModelIndex();
        ranges.push_back({from.row(), to.row(), from.column(), to.column()});
    }
    return ranges;
}

void PositionModelTest::changesSignalOnlyTheCellsThatChange() {
    Fixture f;
    f.model.insertPositions(
        2, std::vector{Pipe(calc::ShapeKind::Round, {"30", "", "2", "", "500", "1"})});
    // The rows here are three positions, 0 to 2, and the totals at 3.
    const int last = ui::estimate::ListColumnCount - 1;
    const int number = static_cast<int>(ListColumn::Number);
    // An edit: its row, and the totals.
    QCOMPARE(Signalled(f.model, [&] { Edit(f.model, 1, ListColumn::Length, "3000"); }),
             (QList<QList<int>>{{1, 1, 0, last}, {3, 3, 0, last}}));
    // An insertion: the numbers of the rows after it, and the totals.
    QCOMPARE(
        Signalled(f.model, [&] { f.model.insertPositions(1, std::vector{f.model.list().row(0)}); }),
        (QList<QList<int>>{{2, 3, number, number}, {4, 4, 0, last}}));
    // Removing the last row renumbers nothing.
    QCOMPARE(Signalled(f.model, [&] { f.model.removePositions(3, 1); }),
             (QList<QList<int>>{{3, 3, 0, last}}));
}

// Each command's undo text, in push order, index 0 being the edit; the texts are the ones the undo
// menu would show.
void PositionModelTest::commandsNameThemselves() {
    Fixture f;
    using namespace ui::estimate;
    QVERIFY(Edit(f.model, 0, ListColumn::Length, "2000"));
    QCOMPARE(f.undo.text(0), QString("изменение: Длина, мм"));
    const std::vector<Row> rows = {f.model.list().row(0)};
    f.undo.push(new InsertPositions(f.model, 0, rows, Insertion::Addition));
    f.undo.push(new InsertPositions(f.model, 0, rows, Insertion::Duplication));
    f.undo.push(new ImportPositions(f.model, Listed(rows), "трубы.csv"));
    f.undo.push(new MovePositions(f.model, {0}, +1));
    f.undo.push(new RemovePositions(f.model, {0}));
    f.undo.push(new InsertPositions(f.model, 0, {rows[0], rows[0]}, Insertion::Paste));
    f.undo.push(new ReorderPositions(f.model, {1, 0}, HeaderText(ListColumn::Length)));
    f.document.replace({.rows = Listed(rows)}, "открытие смета.json");
    const QStringList names = {
        "изменение: Длина, мм", "добавление", "дублирование", "импорт трубы.csv",
        "перемещение",          "удаление",   "вставку",      "сортировку: Длина, мм",
        "открытие смета.json"};
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(f.undo.text(i), names[i]);
}

// The rows are removed from a list of 40: blocks, both ends, and the 20 even rows.
void PositionModelTest::removingScatteredRowsIsOneChange_data() {
    QTest::addColumn<std::vector<std::size_t>>("removed");
    QTest::newRow("a few blocks") << std::vector<std::size_t>{1, 2, 5, 9, 10, 11};
    QTest::newRow("the first and the last row") << std::vector<std::size_t>{0, 39};
    std::vector<std::size_t> everyOther;
    for (std::size_t row = 0; row < 40; row += 2)
        everyOther.push_back(row);
    QTest::newRow("every other row") << everyOther;
}

// However many rows go, the list changes once (one save) and once back, and
// the rows come back where they stood.
void PositionModelTest::removingScatteredRowsIsOneChange() {
    QFETCH(std::vector<std::size_t>, removed);
    QUndoStack undo;
    PositionModel model{undo};
    std::vector<Row> rows;
    for (int i = 0; i < 40; ++i) {
        rows.push_back(Pipe(calc::ShapeKind::Round, {"20", "", "2", "", "1000", "1"}));
        rows.back().position.name = std::to_string(i);
    }
    model.insertPositions(0, rows);
    const auto names = [&model] {
        std::vector<std::string> names;
        for (const Row& row : RowsOf(model.list()))
            names.push_back(row.position.name);
        return names;
    };
    const std::vector<std::string> before = names();
    std::vector<std::string> left;
    for (std::size_t i = 0; i < before.size(); ++i)
        if (std::find(removed.begin(), removed.end(), i) == removed.end())
            left.push_back(before[i]);

    // listChanged is counted to prove that one removal of scattered rows and its undo each change
    // the list once, however many blocks they touch.
    QSignalSpy changes(&model, &PositionModel::listChanged);
    undo.push(new ui::estimate::RemovePositions(model, removed));
    QCOMPARE(changes.count(), 1);
    QCOMPARE(undo.count(), 1);
    QCOMPARE(names(), left);
    // The remaining rows are renumbered from 1 to the count left.
    QCOMPARE(Cell(model, 0, ListColumn::Number), QString("1"));
    QCOMPARE(Cell(model, static_cast<int>(left.size()) - 1, ListColumn::Number),
             QString::number(left.size()));

    undo.undo();
    QCOMPARE(changes.count(), 2);
    QCOMPARE(names(), before);
    estimate::PositionList fresh;
    fresh.assign(rows);
    // After the undo the totals equal those of a fresh list of the original 40 rows.
    QCOMPARE(model.list().totals().mass, fresh.totals().mass);
}

QTEST_MAIN(PositionModelTest)
#include "position_model_test.moc"
