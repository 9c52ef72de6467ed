// The sheet's texts: the calculator window's digits for every position, the
// totals as sums of unrounded values, and the notes under the table.

#include "calc/number_text.h"
#include "calc/pipe.h"
#include "encoding/utf8.h"
#include "positions.h"
#include "ui/sheet/sheet_content.h"

#include <QTest>

class SheetContentTest : public QObject {
    Q_OBJECT

private slots:
    void rowsShowTheWindowsDigits();
    void invalidPositionsGiveTheirReasonAndNoValues();
    void totalsAreSumsRoundedOnce();
    void listsOwnReasonsAndTotals();
    void notesNameTheAlloysPiAndTheCornerRule();
};

// Each of the first four positions of MixedList(1) is run through ComputePipe here, and its row
// must carry the same texts, so the sheet shows exactly the digits the calculator window shows for
// that position.
void SheetContentTest::rowsShowTheWindowsDigits() {
    const std::vector<estimate::Position> list = MixedList(1);
    const ui::sheet::SheetContent content = ui::sheet::ContentOf(ListOf(list), QDate(2025, 3, 7));
    // The date is written day.month.year with two-digit day and month: 7 March 2025 becomes
    // "07.03.2025".
    QCOMPARE(content.date, QStringLiteral("07.03.2025"));
    QCOMPARE(content.rows.size(), list.size());
    // Only rows 0 to 3 are compared with the calculator, because rows 4 and 5 of this list are the
    // invalid ones and have no values.
    for (std::size_t i = 0; i < 4; ++i) {
        const calc::PipeResults window = calc::ComputePipe(estimate::PipeInputsOf(list[i]));
        const ui::sheet::SheetRow& row = content.rows[i];
        QVERIFY(row.fault.isEmpty());
        QCOMPARE(row.mass, encoding::FromUtf8(window.mass));
        // Where the calculator gives no lateral area, the row shows a dash rather than an empty
        // cell.
        if (window.lateralArea)
            QCOMPARE(row.lateralArea, encoding::FromUtf8(*window.lateralArea));
        else
            QCOMPARE(row.lateralArea, QStringLiteral("—"));
    }
    QCOMPARE(content.rows[0].lateralArea, QStringLiteral("62831,85"));
    QCOMPARE(content.rows[1].section, QStringLiteral("□40×2 R3"));
    QCOMPARE(content.rows[1].alloy, QStringLiteral("1560 (АМг6)"));
    QCOMPARE(content.rows[2].mass, QStringLiteral("45,79"));
    QCOMPARE(content.rows[3].number, QStringLiteral("4"));
    // No position in this list has a price, so the sheet's cost column stays off.
    QVERIFY(!content.costs);
}

void SheetContentTest::invalidPositionsGiveTheirReasonAndNoValues() {
    // An invalid QDate is enough here: these checks read only the rows and the drawn sections.
    const ui::sheet::SheetContent content = ui::sheet::ContentOf(ListOf(MixedList(1)), QDate());
    for (const std::size_t i : {4u, 5u}) {
        const ui::sheet::SheetRow& row = content.rows[i];
        // An invalid row keeps its own length text but shows neither mass nor lateral area.
        QVERIFY(row.mass.isEmpty() && row.lateralArea.isEmpty());
        QCOMPARE(row.length, i == 4 ? QStringLiteral("1000") : QStringLiteral("3000"));
    }
    // Each invalid row gives its reason as the fault text: a wall over half the diameter, or no
    // alloy chosen.
    QCOMPARE(content.rows[4].fault, QStringLiteral("Стенка больше половины диаметра"));
    QCOMPARE(content.rows[5].fault, QStringLiteral("Не выбран сплав"));
    QCOMPARE(content.rows[5].alloy, QStringLiteral("—"));
    // Only the valid ones are drawn.
    QCOMPARE(content.sections.size(), 4u);
    // Sections keep the index of the row they belong to, so the last drawn one still points at row
    // 3 after the invalid rows are left out.
    QCOMPARE(content.sections.back().row, 3u);
    QCOMPARE(content.sections.back().shape, calc::ShapeKind::GivenArea);
}

void SheetContentTest::totalsAreSumsRoundedOnce() {
    using calc::ShapeKind;
    // Each shows 0,31 kg (0,3054 unrounded): three make 0,92, not 0,93.
    const estimate::Position pipe =
        PipePosition(ShapeKind::Round, {"20", "", "2", "", "1000", "1"}, 0, "2");
    // Three equal positions, so each row rounds to the same 0,31 while the total adds the
    // unrounded values.
    std::vector<estimate::Position> list = {pipe, pipe, pipe};
    ui::sheet::SheetContent content = ui::sheet::ContentOf(ListOf(list), QDate());
    QCOMPARE(content.rows[0].mass, QStringLiteral("0,31"));
    QCOMPARE(content.totals.mass, QStringLiteral("0,92"));
    // The area total is likewise three unrounded areas added and then rounded once.
    QCOMPARE(content.totals.lateralArea, QStringLiteral("188495,56"));
    // With no price on any position, the cost total is empty text.
    QVERIFY(content.totals.cost.isEmpty());

    // The most decimals any position shows; an invalid one counts nowhere.
    list[1].decimals = "4";
    list[2].decimals = "6";
    // Clearing the first input makes the third position invalid, so it adds nothing to the mass or
    // cost totals.
    list[2].inputs[0].clear();
    // A price per kilogram on the first position alone turns the cost column on.
    list[0].pricePerKilogram = "300";
    content = ui::sheet::ContentOf(ListOf(list), QDate());
    QCOMPARE(content.rows[1].mass, QStringLiteral("0,3054"));
    // The two valid positions' unrounded mass, rounded once to the 4 decimals taken above.
    const double mass = 2 * 0.305362805928928;
    QCOMPARE(content.totals.mass,
             encoding::FromUtf8(calc::TextFromNumber(*calc::RoundToDecimals(mass, "4"))));
    QVERIFY(content.costs);
    // 0,305362805928928 kg × 300 = 91,6088…, shown as 91,61; the total is the same because only
    // this row has a price.
    QCOMPARE(content.rows[0].cost, QStringLiteral("91,61"));
    QCOMPARE(content.totals.cost, QStringLiteral("91,61"));

    // Given areas alone have no lateral area to add up.
    content = ui::sheet::ContentOf(
        ListOf({PipePosition(ShapeKind::GivenArea, {"150,5", "", "", "", "6000", "2"}, 0, "1")}),
        QDate());
    // A list of only given-area positions has no lateral area to add, so the total shows a dash.
    QCOMPARE(content.totals.lateralArea, QStringLiteral("—"));
    // With one decimal asked for, the single given-area position's mass total is 4,9.
    QCOMPARE(content.totals.mass, QStringLiteral("4,9"));
}

// A row read from a file keeps the text that named no alloy, and the sheet
// gives the list's reason; its totals are the list's texts.
void SheetContentTest::listsOwnReasonsAndTotals() {
    estimate::PositionList list = ListOf(MixedList(1));
    // A row as read from a file: its position has no alloy, and unknownAlloy keeps the text that
    // named none.
    estimate::csv::Row unknown;
    unknown.position =
        PipePosition(calc::ShapeKind::Round, {"20", "", "2", "", "1000", "1"}, 0, "2");
    unknown.position.alloy.reset();
    unknown.unknownAlloy = "Д99";
    // Inserted at the front, so this row becomes row 0 and the MixedList rows move down by one.
    list.insert(0, std::span(&unknown, 1));
    const ui::sheet::SheetContent content = ui::sheet::ContentOf(list, QDate());
    // The fault repeats the unknown alloy's text in guillemets.
    QCOMPARE(content.rows[0].fault, QStringLiteral("Неизвестный сплав «Д99»"));

    // The list computes its own totals and decimals; the sheet must show the same texts rather
    // than work them out again.
    const estimate::TotalsTexts totals =
        estimate::TotalsTextsOf(list.totals(), list.totalsDecimals());
    QCOMPARE(content.totals.mass, encoding::FromUtf8(totals.mass));
    // The first note holds the area of all positions in square metres, taken from the list's
    // totals texts.
    QVERIFY2(content.notes.front().contains("всех позиций " +
                                            encoding::FromUtf8(totals.areaSquareMetres) + " м²"),
             qPrintable(content.notes.front()));
}

void SheetContentTest::notesNameTheAlloysPiAndTheCornerRule() {
    // MixedList(2) gives twelve positions, four of them invalid, for the count in the notes.
    const ui::sheet::SheetContent content = ui::sheet::ContentOf(ListOf(MixedList(2)), QDate());
    // The first three notes are joined so that each check can find its text in any of them.
    const QString notes = content.notes.front() + "\n" + content.notes[1] + "\n" + content.notes[2];
    QVERIFY2(notes.contains("Позиций: 12, из них без расчёта: 4 (в итоги не входят)"),
             qPrintable(notes));
    // Each alloy once, in catalogue order, with its own density: "1201
    // (АК4-1ч)" is 2,85 where "АК4-1ч (1201)" would be 2,8.
    QVERIFY2(notes.contains("ГОСТ 4784-97: 1010 (АД00) — 2,7 г/см³; 1011 (АД0) — 2,71 г/см³; "
                            "1201 (АК4-1ч) — 2,85 г/см³; 1560 (АМг6) — 2,64 г/см³."),
             qPrintable(notes));
    // π is printed with all the digits the calculation uses.
    QVERIFY(notes.contains("π в расчёте: 3,14159265358979"));
    // The note states the corner rule for the inner radius, r = R − t with a lower bound of 0,3
    // mm.
    QVERIFY(notes.contains("r = R − t, но не менее 0,3 мм"));
}

QTEST_MAIN(SheetContentTest)
#include "sheet_content_test.moc"
