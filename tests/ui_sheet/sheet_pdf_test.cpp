// The sheet as a PDF file, read back with poppler's tools as a reader would:
// its text with the list's digits, the totals and the page numbers, its
// fonts and metadata; the first pages rendered into the build folder to be
// looked at. Also the dialogs the windows open, and files that can't be
// written.

#include "calc/pipe.h"
#include "encoding/utf8.h"
#include "estimate/cut/cut_view.h"
#include "estimate/list/list_table.h"
#include "estimate/offer/amount_words.h"
#include "estimate/paper/offer_sheet.h"
#include "estimate/paper/sheet_content.h"
#include "storage/save_file.h"
#include "tests/estimate/sheet_positions.h"
#include "tests/support/modal_dialog.h"
#include "ui/sheet/pdf_author.h"
#include "ui/sheet/render_sheet.h"
#include "ui/sheet/sheet_dialogs.h"
#include "ui/sheet/sheet_pdf.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <map>
#include <sys/resource.h>

namespace {

// Runs a tool and waits up to 60 s. On timeout or a nonzero exit it only warns and still returns
// whatever output was read, so a failing tool shows up as missing text in the caller's checks.
QString Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        qWarning() << program << arguments << process.readAllStandardError();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of pages `first` to `last`, laid out as printed.
QString PdfText(const QString& file, int first, int last) {
    // -layout keeps each table row on one text line with its columns in order, which the row
    // regexes below rely on; "-" sends the text to standard output.
    return Run(PDFTOTEXT,
               {"-layout", "-f", QString::number(first), "-l", QString::number(last), file, "-"});
}

// A text of the list as pdftotext gives it back: the narrow spaces between
// groups of digits become plain ones.
QString AsExtracted(const std::string& text) {
    // U+202F is the narrow no-break space; the tool gives back a plain space, so expected texts
    // are changed the same way before matching.
    return encoding::FromUtf8(text).replace(QChar(0x202F), QChar(' '));
}

int PdfPages(const QString& file) {
    const QRegularExpressionMatch pages =
        QRegularExpression("Pages:\\s+(\\d+)").match(Run(PDFINFO, {file}));
    // Returns -1 when pdfinfo prints no page count, for example for a file that was never written.
    return pages.hasMatch() ? pages.captured(1).toInt() : -1;
}

} // namespace

// All tests but the last few share one large sheet written by initTestCase; the others write their
// own files into the same temporary folder.
class SheetPdfTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void textHasTheListsDigitsTotalsAndPageNumbers();
    void headerRepeatsOnEveryPageOfTheTable();
    void longNumbersStayWholeAndLongNamesWrap();
    void orderOfTwelveTubesReadsAsAnOffer();
    void tableOnlyHasNoDrawings();
    void offerLinesMultiplyOutAndAddUp_data();
    void offerLinesMultiplyOutAndAddUp();
    void offerVatByLinesOrOnTheTotal_data();
    void offerVatByLinesOrOnTheTotal();
    void longHeaderLinesWrapWithinThePage_data();
    void longHeaderLinesWrapWithinThePage();
    void fontsEmbeddedAndMetadataSet();
    void authorLeavesWhatIsNoPdfAlone_data();
    void authorLeavesWhatIsNoPdfAlone();
    void pagesRendered();
    void cutSectionHasThePlansFiguresAndBars();
    void unwritableFileIsAnErrorValue_data();
    void unwritableFileIsAnErrorValue();
    void fileTooLargeForTheDiskSaysWhy();
    void saveDialogWritesTheChosenFile();
    void printPreviewShowsEveryPage();

private:
    // Every PDF the tests write goes here, and the folder is removed together with the test
    // object.
    QTemporaryDir folder_;
    QString pdf_;
    std::vector<estimate::Position> list_ = MixedList(40); // 240 positions
    QDate date_{2025, 3, 7};
    // Set by initTestCase and read by later tests as the page count of pdf_.
    int pages_ = 0;
};

void SheetPdfTest::initTestCase() {
    QVERIFY(folder_.isValid());
    // The file name is Cyrillic, so writing and the tools are tested on a non-ASCII path.
    pdf_ = folder_.filePath("лист.pdf");
    // A price on the first position gives the sheet a cost column and a cost total to look for.
    list_[0].price = "300";
    const std::optional<QString> error = ui::sheet::SaveSheetPdfFile(pdf_, ListOf(list_), date_);
    QVERIFY2(!error, qPrintable(error.value_or("")));
    pages_ = PdfPages(pdf_);
    // More than three pages, so the table spans pages and the drawings and last page differ from
    // the first.
    QVERIFY2(pages_ > 3, qPrintable(QString::number(pages_)));
}

void SheetPdfTest::textHasTheListsDigitsTotalsAndPageNumbers() {
    const QString text = PdfText(pdf_, 1, pages_);
    // The sheet content built by the estimate code for the same list and date gives the total
    // texts to look for.
    const estimate::SheetContent content =
        estimate::SheetContentOf(ListOf(list_), {date_.year(), date_.month(), date_.day()});
    const estimate::PositionList list = ListOf(list_);
    // For the first six positions the area and mass cells, as the list table formats them, must
    // appear in the PDF text.
    for (std::size_t i = 0; i < 6; ++i) {
        for (const estimate::ListColumn column :
             {estimate::ListColumn::Area, estimate::ListColumn::Mass}) {
            const QString cell = AsExtracted(estimate::CellText(list, i, column));
            QVERIFY2(text.contains(cell), qPrintable(cell));
        }
    }
    // Fixed digits, both faults, the standard and π from the notes, the title, date, drawing
    // scales and section marks.
    for (const QString& expected :
         {QStringLiteral("0,06283185"), QStringLiteral("9,290973355"), QStringLiteral("5,94849556"),
          QStringLiteral("45,79"), QStringLiteral("5,1"),
          QStringLiteral("Стенка больше половины диаметра"), QStringLiteral("Не выбран сплав"),
          AsExtracted(content.totals.mass), AsExtracted(content.totals.lateralArea),
          AsExtracted(content.totals.cost), QStringLiteral("ГОСТ 4784-97"),
          QStringLiteral("3,14159265358979"), QStringLiteral("Расчётный лист"),
          QStringLiteral("07.03.2025"), QStringLiteral("М 1:2"), QStringLiteral("R3"),
          QStringLiteral("Ø20")})
        QVERIFY2(text.contains(expected), qPrintable(expected));
    // Each page is extracted alone, so its "стр. N из M" footer can only come from that page.
    for (int page = 1; page <= pages_; ++page) {
        const QString number = QString("стр. %1 из %2").arg(page).arg(pages_);
        QVERIFY2(PdfText(pdf_, page, page).contains(number), qPrintable(number));
    }
}

void SheetPdfTest::headerRepeatsOnEveryPageOfTheTable() {
    int tablePages = 0;
    for (int page = 1; page <= pages_; ++page) {
        const QString text = PdfText(pdf_, page, page);
        // A page counts as a table page only when one of the invalid rows' faults stands on it.
        if (!text.contains("Стенка больше половины диаметра"))
            continue; // no rows of the table here
        ++tablePages;
        // " +" stands between column names because -layout pads columns with a varying number of
        // spaces.
        QVERIFY2(text.contains(QRegularExpression("№ +Позиция +Сечение +Сплав +Длина, мм")),
                 qPrintable(QString("page %1").arg(page)));
    }
    // At least two table pages, or the repeated header would not have been tested.
    QVERIFY(tablePages > 1);
    QVERIFY(PdfText(pdf_, 1, pages_).contains(QRegularExpression("Итого +")));
}

void SheetPdfTest::longNumbersStayWholeAndLongNamesWrap() {
    // A name of 300 letters, far wider than its column.
    const std::string name(300, 'x');
    // One huge round pipe, with 10^9 mm length and 1000 pieces at 2 decimals, and one tiny square
    // pipe at 15 decimals: the drawings need the scales 1:25 and 50:1.
    const std::vector<estimate::Position> list = {
        PipePosition(calc::ShapeKind::Round, {"1000", "", "10", "", "1000000000", "1000"}, 0, "2",
                     name),
        PipePosition(calc::ShapeKind::Square, {"0,5", "", "0,1", "0,25", "1", "1"}, 0, "15")};
    const QString file = folder_.filePath("длинные.pdf");
    QVERIFY(!ui::sheet::SaveSheetPdfFile(file, ListOf(list), date_));
    const QString text = PdfText(file, 1, PdfPages(file));
    // Numbers grouped by thousands must stay on one line, with their group spaces given back as
    // plain spaces.
    for (const QString& number :
         {QStringLiteral("3 141 592 653,58979"), QStringLiteral("83 974 771 630,46"),
          QStringLiteral("М 1:25"), QStringLiteral("М 50:1")})
        QVERIFY2(text.contains(number), qPrintable(number));
    // Every letter of the name in the table, on lines of its own.
    const QString table = text.left(text.indexOf(QStringLiteral("Итого")));
    QCOMPARE(table.count('x'), 300);
    // More than two lines that end in x's show that the name wrapped over several lines.
    QVERIFY(table.count(QRegularExpression("x+ *\n")) > 2);
}

namespace {

// An order of twelve tubes as a supplier quotes it: prices per kg, two with
// a coating, sizes that repeat, names too long for one line.
estimate::PositionList TwelveTubes() {
    using calc::ShapeKind;
    // Twelve tubes with sizes that repeat (Ø20×2 in rows 1, 5 and 9, □40×2 R3 in rows 3 and 6) and
    // one name too long for a single line.
    std::vector<estimate::Position> tubes = {
        PipePosition(ShapeKind::Round, {"20", "", "2", "", "6000", "40"}, 0, "2", "Поручень"),
        PipePosition(ShapeKind::Round, {"25", "", "1,5", "", "6000", "24"}, 0, "2",
                     "Стойка ограждения лестничного марша, секции 1–4, с запасом на подрезку"),
        PipePosition(ShapeKind::Square, {"40", "", "2", "3", "6000", "10"}, 32, "2", "Стойка"),
        PipePosition(ShapeKind::Rectangular, {"60", "40", "3", "1", "6000", "8"}, 2, "2", "Ригель"),
        PipePosition(ShapeKind::Round, {"20", "", "2", "", "3000", "16"}, 0, "2",
                     "Поручень короткий"),
        PipePosition(ShapeKind::Square, {"40", "", "2", "3", "3000", "12"}, 32, "2",
                     "Стойка короткая"),
        PipePosition(ShapeKind::Round, {"32", "", "2", "", "6000", "6"}, 14, "2", "Труба Ø32"),
        PipePosition(ShapeKind::Rectangular, {"80", "40", "2", "2", "6000", "6"}, 2, "2",
                     "Профиль каркаса витража"),
        PipePosition(ShapeKind::Round, {"20", "", "2", "", "1500", "20"}, 0, "2", "Перемычка"),
        PipePosition(ShapeKind::Square, {"25", "", "1,5", "2", "6000", "14"}, 2, "2", "Обрешётка"),
        PipePosition(ShapeKind::Round, {"50", "", "3", "", "6000", "4"}, 32, "2", "Опора"),
        PipePosition(ShapeKind::Rectangular, {"60", "40", "3", "1", "3000", "8"}, 2, "2",
                     "Ригель короткий")};
    // Prices in list order, one per tube, with decimals written after a comma.
    const std::array<const char*, 12> prices = {"385", "385", "410,5", "398", "385", "410,5",
                                                "392", "398", "385",   "405", "420", "398"};
    for (std::size_t i = 0; i < tubes.size(); ++i)
        tubes[i].price = prices[i];
    // Only the third and eighth tubes have a coating price per square metre.
    tubes[2].coatingPerSquareMetre = "180";
    tubes[7].coatingPerSquareMetre = "220";
    return ListOf(tubes);
}

estimate::Offer CustomersOffer() {
    estimate::Offer offer;
    offer.customer = "ООО «СтройФасад»";
    offer.order = "Склад № 3, заказ 2026-117";
    offer.supplier = "ООО «Алюмет»";
    offer.note = "Цены действительны 10 рабочих дней. Доставка по Самаре бесплатно.";
    // The markup is given as text, like every other input.
    offer.markup = "5";
    return offer;
}

} // namespace

// The order goes from the list to a PDF that a customer reads without a
// spreadsheet: who it is for, each line's price and amount, the НДС.
void SheetPdfTest::orderOfTwelveTubesReadsAsAnOffer() {
    const estimate::PositionList list = TwelveTubes();
    const estimate::Offer offer = CustomersOffer();
    const QString file = folder_.filePath("предложение.pdf");
    // Passing an offer to SaveSheetPdfFile adds the customer's header, the offer's prices and the
    // НДС lines to the sheet.
    QVERIFY(!ui::sheet::SaveSheetPdfFile(file, list, date_, offer));
    const int pages = PdfPages(file);
    const QDir shots(SCREENSHOT_DIR);
    QVERIFY(shots.mkpath("."));
    // QFile::copy does not overwrite an existing file, so the copy from an earlier run is removed
    // first.
    QFile::remove(shots.filePath("offer.pdf"));
    QVERIFY(QFile::copy(file, shots.filePath("offer.pdf")));
    // pdftoppm writes one PNG per page at 110 dpi, numbered from offer_page-1.png; only the first
    // is checked to exist.
    Run(PDFTOPPM, {"-png", "-r", "110", file, shots.filePath("offer_page")});
    QVERIFY(QFileInfo::exists(shots.filePath("offer_page-1.png")));

    const QString text = PdfText(file, 1, pages);
    // Every header line the offer builds must appear in the PDF.
    for (const std::string& line : estimate::OfferHeaderLines(offer))
        QVERIFY2(text.contains(AsExtracted(line)), line.c_str());
    for (std::size_t row = 0; row < list.size(); ++row) {
        const QString price = AsExtracted(estimate::OfferPriceText(list, row, offer));
        const QString cost = AsExtracted(estimate::OfferCostText(list, row, offer));
        // The row's number, its price and its amount on one line.
        QVERIFY2(text.contains(QRegularExpression(QString("\\n *%1 .* %2 .*%3")
                                                      .arg(row + 1)
                                                      .arg(QRegularExpression::escape(price),
                                                           QRegularExpression::escape(cost)))),
                 qPrintable(price + " " + cost));
    }
    const std::vector<estimate::OfferLine> lines = estimate::OfferLines(list, offer);
    // This offer gives exactly three total lines, each found below with its amount to the right.
    QCOMPARE(lines.size(), std::size_t{3});
    for (const estimate::OfferLine& line : lines)
        QVERIFY2(text.contains(
                     QRegularExpression(QRegularExpression::escape(AsExtracted(line.label)) + " +" +
                                        QRegularExpression::escape(AsExtracted(line.amount)))),
                 line.label.c_str());
    QVERIFY(text.contains("НДС 22 %"));
    // Ø20×2 stands in four rows, □40×2 R3 in two: one drawing each.
    QVERIFY2(text.contains(QStringLiteral("№ 1, 5, 9")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("№ 3, 6")), qPrintable(text));
}

void SheetPdfTest::tableOnlyHasNoDrawings() {
    const QString file = folder_.filePath("таблица.pdf");
    QVERIFY(!ui::sheet::SaveSheetPdfFile(file, TwelveTubes(), date_, CustomersOffer(),
                                         estimate::SheetParts::TableOnly));
    QCOMPARE(PdfPages(file), 1);
    const QString text = PdfText(file, 1, 1);
    QVERIFY(text.contains(QStringLiteral("Всего с НДС")));
    // "Сечения" alone on its line is the drawings' heading; the word may stand elsewhere in
    // running text.
    QVERIFY(!text.contains(QRegularExpression("^Сечения$", QRegularExpression::MultilineOption)));
    // No scale label means no drawing was made.
    QVERIFY(!text.contains(QStringLiteral("М 1:")));
}

namespace {

// A printed amount or quantity in exact decimal: its digits and how many of
// them stand after the comma.
struct Decimal {
    // All the digits of the number with the comma and spaces removed.
    qint64 digits = 0;
    // How many digits stood after the comma; 0 when there is no comma.
    int scale = 0;
};

// "1 219,99": without spaces it is "1219,99", the comma at 4 of 7 characters gives scale 2, and
// the digits are 121999.
Decimal DecimalOf(QString text) {
    text.remove(' ');
    const qsizetype comma = text.indexOf(',');
    Decimal decimal;
    decimal.scale = comma < 0 ? 0 : static_cast<int>(text.size() - comma - 1);
    decimal.digits = text.remove(',').toLongLong();
    return decimal;
}

qint64 Kopecks(const QString& text) {
    const Decimal decimal = DecimalOf(text);
    // Money must have exactly two decimals; any other scale gives -1, which no amount compared
    // with it can equal.
    return decimal.scale == 2 ? decimal.digits : -1;
}

// `value` / 10^`scale` rounded to the kopeck, half away from zero.
qint64 RoundedToKopecks(qint64 value, int scale) {
    // Divides by 10^(scale − 2) with half of the divisor added first: value 12345 at scale 3 gives
    // (12345 + 5) / 10 = 1235 kopecks, i.e. 12,35.
    qint64 divisor = 1;
    for (int i = 2; i < scale; ++i)
        divisor *= 10;
    return (value + divisor / 2) / divisor;
}

// Twelve lines at prices per kg, t, m and piece, with the kopecks a price
// list has.
estimate::PositionList TwelveLines() {
    using calc::ShapeKind;
    using estimate::PriceBasis;
    // One line of the order: its shape, the six inputs, name, price text and what the price is
    // per.
    struct Line {
        ShapeKind shape;
        std::array<std::string, calc::PipeInputCount> inputs;
        const char* name;
        const char* price;
        PriceBasis basis;
    };
    // Three prices per kilogram first, then per tonne, per metre and per piece, then per kilogram
    // again, so every unit appears in the printed quantities.
    const std::array<Line, 12> lines = {{
        {ShapeKind::Round,
         {"20", "", "2", "", "6000", "40"},
         "Поручень",
         "385,17",
         PriceBasis::Kilogram},
        {ShapeKind::Round,
         {"25", "", "1,5", "", "6000", "24"},
         "Стойка ограждения лестничного марша, секции 1–4, с запасом на подрезку",
         "385,17",
         PriceBasis::Kilogram},
        {ShapeKind::Square,
         {"40", "", "2", "3", "6000", "10"},
         "Стойка",
         "410,5",
         PriceBasis::Kilogram},
        {ShapeKind::Rectangular,
         {"60", "40", "3", "1", "6000", "8"},
         "Ригель",
         "398000",
         PriceBasis::Tonne},
        {ShapeKind::Round,
         {"20", "", "2", "", "3000", "16"},
         "Поручень короткий",
         "397550",
         PriceBasis::Tonne},
        {ShapeKind::Square,
         {"40", "", "2", "3", "3000", "12"},
         "Стойка короткая",
         "241,33",
         PriceBasis::Metre},
        {ShapeKind::Round,
         {"32", "", "2", "", "6000", "6"},
         "Труба Ø32",
         "187,9",
         PriceBasis::Metre},
        {ShapeKind::Rectangular,
         {"80", "40", "2", "2", "6000", "6"},
         "Профиль каркаса витража",
         "1733,33",
         PriceBasis::Piece},
        {ShapeKind::Round,
         {"20", "", "2", "", "1500", "20"},
         "Перемычка",
         "333,33",
         PriceBasis::Piece},
        {ShapeKind::Square,
         {"25", "", "1,5", "2", "6000", "14"},
         "Обрешётка",
         "405,01",
         PriceBasis::Kilogram},
        {ShapeKind::Round,
         {"50", "", "3", "", "6000", "4"},
         "Опора",
         "420,99",
         PriceBasis::Kilogram},
        {ShapeKind::Rectangular,
         {"60", "40", "3", "1", "3000", "8"},
         "Ригель короткий",
         "398",
         PriceBasis::Kilogram},
    }};
    std::vector<estimate::Position> positions;
    for (const Line& line : lines) {
        // Every line is calculated to 2 decimals before its own price and price basis are set.
        estimate::Position position = PipePosition(line.shape, line.inputs, 0, "2", line.name);
        position.price = line.price;
        position.priceBasis = line.basis;
        positions.push_back(position);
    }
    return ListOf(positions);
}

// A supplier with every detail, a bank line too long for one line and a
// note of several lines.
estimate::Offer FullOffer() {
    // Every field of the offer is filled, so each header and footer line has something to print.
    estimate::Offer offer;
    offer.number = "КП-017";
    offer.date = "13.12.2026";
    offer.validUntil = "27.12.2026";
    offer.customer = "ООО «СтройФасад»";
    offer.customerInn = "6315000000";
    offer.order = "Склад № 3, заказ 2026-117";
    offer.supplier = "ООО «Алюмет»";
    offer.supplierInn = "6312000000";
    offer.supplierKpp = "631201001";
    offer.supplierOgrn = "1026300000000";
    offer.address = "443000, г. Самара, Заводское шоссе, д. 11, корп. 2, офис 305";
    offer.phone = "+7 846 200-00-00";
    offer.email = "sale@alumet.example";
    // The bank's line is long enough to need wrapping on an A4 header.
    offer.bank = "Поволжский банк ПАО Сбербанк, Самарское отделение № 6991, г. Самара";
    offer.bik = "043601607";
    offer.account = "40702810654400012345";
    offer.corrAccount = "30101810200000000607";
    offer.payment = "100 % предоплата по счёту";
    offer.delivery = "Самовывоз со склада в Самаре или доставка транспортной компанией";
    offer.leadTime = "10 рабочих дней";
    // The note runs to several lines; its last word "сторон." is looked for after wrapping.
    offer.note = "Цены действительны 10 рабочих дней. Резка в размер, упаковка в плёнку и "
                 "маркировка каждой позиции включены в цену; доставка по Самаре бесплатно, по "
                 "области — по тарифу перевозчика, разгрузка силами покупателя по "
                 "согласованию сторон.";
    offer.manager = "И. И. Петров";
    offer.managerTitle = "Менеджер отдела продаж";
    offer.markup = "5";
    return offer;
}

// Gives an empty string on success, so a QCOMPARE against QString() prints the error message when
// saving fails.
QString SaveOffer(const QString& file, const estimate::PositionList& list,
                  const estimate::Offer& offer, const QDate& date) {
    const std::optional<QString> error = ui::sheet::SaveOfferPdfFile(file, list, date, offer);
    return error.value_or(QString());
}

// The page's width in points and every word's box, from pdftotext -bbox.
struct Word {
    QString text;
    // Right edge of the word's box in points; the left edge is not kept.
    double xMax;
    double yMin;
    double yMax;
};
struct Words {
    double pageWidth = 0.0;
    // Taken only from page 1, since WordsOf asks for nothing past it.
    std::vector<Word> words; // of the first page
};

Words WordsOf(const QString& file) {
    // -bbox gives an HTML page with a box for every word; "-l 1" stops after the first page.
    const QString html = Run(PDFTOTEXT, {"-bbox", "-l", "1", file, "-"});
    Words words;
    const QRegularExpressionMatch page =
        QRegularExpression(R"re(<page width="([\d.]+)")re").match(html);
    // Without a match the width stays 0, and the caller's check for a page wider than 500 points
    // fails.
    words.pageWidth = page.captured(1).toDouble();
    // The captures are yMin, xMax, yMax and the word's text, in that order; xMin is matched but
    // not kept.
    QRegularExpressionMatchIterator it =
        QRegularExpression(
            R"re(<word xMin="[\d.]+" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re")
            .globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch word = it.next();
        words.words.push_back({word.captured(4), word.captured(2).toDouble(),
                               word.captured(1).toDouble(), word.captured(3).toDouble()});
    }
    return words;
}

} // namespace

void SheetPdfTest::offerLinesMultiplyOutAndAddUp_data() {
    QTest::addColumn<bool>("byLines");
    // Both ways of charging НДС are checked with the same twelve lines.
    QTest::newRow("vat_on_the_total") << false;
    QTest::newRow("vat_by_lines") << true;
}

// The offer read back as an accountant checks it: each line's quantity
// times its price is its amount, to the kopeck; the amounts add up to the
// total; НДС and the sum with it follow; the list's prices never show.
void SheetPdfTest::offerLinesMultiplyOutAndAddUp() {
    QFETCH(bool, byLines);
    // Twelve lines priced per kilogram, tonne, metre and piece, with an offer that adds a 5 %
    // markup.
    const estimate::PositionList list = TwelveLines();
    estimate::Offer offer = FullOffer();
    offer.vatByLines = byLines;
    const QString file = folder_.filePath(byLines ? "кп_по_строкам.pdf" : "кп.pdf");
    QCOMPARE(SaveOffer(file, list, offer, date_), QString());
    const QString text = PdfText(file, 1, PdfPages(file));
    // Only the by-lines document is rendered for looking at.
    if (byLines) {
        const QDir shots(SCREENSHOT_DIR);
        QVERIFY(shots.mkpath("."));
        Run(PDFTOPPM, {"-png", "-r", "110", file, shots.filePath("offer_document")});
        QVERIFY(QFileInfo::exists(shots.filePath("offer_document-1.png")));
    }

    // A number is grouped by thousands with spaces and may have decimals; money always has two.
    const QString number = R"(\d{1,3}(?: \d{3})*(?:,\d+)?)";
    const QString money = R"(\d{1,3}(?: \d{3})*,\d\d)";
    const QString unit = "(кг|т|м|шт)";
    // Captures: 1 row number, 2 quantity, 3 its unit, 4 price, 5 the unit after "руб/", 6 amount;
    // by lines two more money columns, 7 НДС and 8 the sum with it.
    QString line = QString("^ *(\\d+) .* (%1) %3 +(%1) руб/%3 +(%2)").arg(number, money, unit);
    if (byLines)
        line += QString(" +(%1) +(%1)").arg(money);
    // Anchored at the line's end, so a row with extra columns does not match.
    const QRegularExpression row(line + " *$", QRegularExpression::MultilineOption);
    qint64 sum = 0;
    qint64 vatSum = 0;
    int rows = 0;
    for (QRegularExpressionMatchIterator it = row.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        ++rows;
        // Rows must be numbered 1 to 12 in order, with none missing.
        QCOMPARE(m.captured(1).toInt(), rows);
        QCOMPARE(m.captured(3), m.captured(5)); // the price is per the quantity's unit
        const Decimal quantity = DecimalOf(m.captured(2));
        const Decimal price = DecimalOf(m.captured(4));
        const qint64 amount = Kopecks(m.captured(6));
        // Checked with exact integers: quantity "9,3" (93, scale 1) × price "410,5" (4105, scale
        // 1) = 381765 at scale 2, i.e. 3817,65, which must be the printed amount.
        QCOMPARE(RoundedToKopecks(quantity.digits * price.digits, quantity.scale + price.scale),
                 amount);
        sum += amount;
        if (byLines) {
            const qint64 vat = Kopecks(m.captured(7));
            // 22 % of each amount, half up to the kopeck: 33333 kopecks give (733326 + 50) / 100 =
            // 7333, i.e. 73,33.
            QCOMPARE(vat, (amount * 22 + 50) / 100);
            QCOMPARE(Kopecks(m.captured(8)), amount + vat);
            vatSum += vat;
        }
    }
    QCOMPARE(rows, 12);
    // On the total, НДС is taken once from the sum of the amounts rather than added line by line.
    if (!byLines)
        vatSum = (sum * 22 + 50) / 100;

    // The money printed after a label on the same line, in kopecks, or -1 when the label is
    // missing.
    const auto amountAfter = [&](const QString& label) {
        const QRegularExpressionMatch m =
            QRegularExpression(QRegularExpression::escape(label) + " +(" + money + ")").match(text);
        return m.hasMatch() ? Kopecks(m.captured(1)) : -1;
    };
    QCOMPARE(amountAfter("Итого без НДС"), sum);
    QCOMPARE(amountAfter("НДС 22 %"), vatSum);
    QCOMPARE(amountAfter("Всего с НДС"), sum + vatSum);

    // The markup of 5 % is in every price: no list price stands anywhere.
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The list's own price text must not appear as a number on its own or before " руб/": with
        // the markup, every printed price differs from it.
        const QString listPrice =
            AsExtracted(estimate::CellText(list, i, estimate::ListColumn::Price));
        QVERIFY2(!text.contains(QRegularExpression(
                     "(^|\\s)" + QRegularExpression::escape(listPrice) + "( руб/|\\s|$)")),
                 qPrintable(listPrice));
    }

    // Spaces and line breaks are collapsed, so header lines that -layout spread over columns still
    // match as one string.
    const QString flat = text.simplified();
    const estimate::OfferTotals totals = estimate::OfferTotalsOf(list, offer);
    // The amount in words is built from the offer's gross total, the same sum as "Всего с НДС".
    for (const QString& expected :
         {QStringLiteral("Коммерческое предложение № КП-017 от 13.12.2026"),
          QStringLiteral("Действительно до 27.12.2026"),
          QStringLiteral("Покупатель: ООО «СтройФасад», ИНН 6315000000"),
          QStringLiteral("Объект / заказ: Склад № 3, заказ 2026-117"),
          QStringLiteral("ИНН 6312000000, КПП 631201001, ОГРН 1026300000000"),
          QStringLiteral("Тел.: +7 846 200-00-00, эл. почта: sale@alumet.example"),
          QStringLiteral("Условия оплаты: 100 % предоплата по счёту"),
          QStringLiteral("Срок поставки: 10 рабочих дней"),
          "Сумма прописью: " + encoding::FromUtf8(estimate::AmountInWords(*totals.gross)),
          QStringLiteral("Менеджер отдела продаж ____________________ И. И. Петров")})
        QVERIFY2(flat.contains(expected), qPrintable(expected + "\n" + text));
    // The sheet's technical notes stay on the sheet.
    QVERIFY(!text.contains("ГОСТ 4784-97"));
}

void SheetPdfTest::offerVatByLinesOrOnTheTotal_data() {
    QTest::addColumn<bool>("byLines");
    QTest::addColumn<bool>("included");
    QTest::addColumn<QStringList>("lines");
    // Three lines of 333,33: 999,99 without НДС, and 999,99 × 0,22 = 219,9978, so 220,00 on the
    // total and 1 219,99 with it.
    QTest::newRow("on_the_total") << false << false
                                  << QStringList{"Итого без НДС +999,99", "НДС 22 % +220,00",
                                                 "Всего с НДС +1 219,99"};
    // By lines each 333,33 gets 73,33 and becomes 406,66, so three lines make 219,99 and 1 219,98.
    QTest::newRow("by_lines") << true << false
                              << QStringList{"73,33 +406,66", "Итого без НДС +999,99",
                                             "НДС 22 % +219,99", "Всего с НДС +1 219,98"};
    // With НДС included, the total stays 999,99 and its НДС is 999,99 × 22 / 122 = 180,326…, shown
    // as 180,33.
    QTest::newRow("included_on_the_total")
        << false << true
        << QStringList{"Итого +999,99", "в т.ч. НДС 22 % +180,33", "Всего к оплате +999,99"};
}

// Three lines of 333,33 at 22 %: 73,3326 a line, 219,99 by lines, 220,00 on
// the total.
void SheetPdfTest::offerVatByLinesOrOnTheTotal() {
    QFETCH(bool, byLines);
    QFETCH(bool, included);
    QFETCH(QStringList, lines);
    // Three equal tubes, each priced 333,33 per piece, so every amount is exactly 333,33.
    std::vector<estimate::Position> positions(
        3, PipePosition(calc::ShapeKind::Round, {"20", "", "2", "", "1000", "1"}, 0, "2", "Труба"));
    for (estimate::Position& position : positions) {
        position.price = "333,33";
        position.priceBasis = estimate::PriceBasis::Piece;
    }
    // The offer is otherwise empty: no number, no date, no markup, so the heading falls back to
    // the sheet's date.
    estimate::Offer offer;
    offer.vatByLines = byLines;
    offer.vatIncluded = included;
    const QString file = folder_.filePath("ндс.pdf");
    QCOMPARE(SaveOffer(file, ListOf(positions), offer, date_), QString());
    const QString text = PdfText(file, 1, 1);
    for (const QString& line : lines)
        QVERIFY2(text.contains(QRegularExpression(line)), qPrintable(line + "\n" + text));
    // The column "Сумма с НДС, руб" appears only when НДС is charged by lines.
    QCOMPARE(text.contains("Сумма с НДС, руб"), byLines);
    QVERIFY2(text.contains("Коммерческое предложение от 07.03.2025"), qPrintable(text));
}

void SheetPdfTest::longHeaderLinesWrapWithinThePage_data() {
    QTest::addColumn<bool>("offerDocument");
    QTest::newRow("sheet") << false;
    QTest::newRow("offer") << true;
}

// The bank's line and a long note wrap within the right margin, whole.
void SheetPdfTest::longHeaderLinesWrapWithinThePage() {
    QFETCH(bool, offerDocument);
    const estimate::PositionList list = TwelveLines();
    const QString file = folder_.filePath(offerDocument ? "шапка_кп.pdf" : "шапка_лист.pdf");
    if (offerDocument)
        QCOMPARE(SaveOffer(file, list, FullOffer(), date_), QString());
    else
        QVERIFY(!ui::sheet::SaveSheetPdfFile(file, list, date_, FullOffer(),
                                             estimate::SheetParts::TableOnly));
    if (!offerDocument) {
        const QDir shots(SCREENSHOT_DIR);
        QVERIFY(shots.mkpath("."));
        Run(PDFTOPPM, {"-png", "-r", "110", "-singlefile", file, shots.filePath("sheet_header")});
    }
    const Words words = WordsOf(file);
    QVERIFY(words.pageWidth > 500);
    // The right margin is 15 mm, i.e. 15 / 25,4 × 72 ≈ 42,52 points from the page's edge, with
    // half a point allowed for rounding.
    const double right = words.pageWidth - 15 / 25.4 * 72 + 0.5; // the margin, and a rounding
    std::map<QString, Word> seen;
    for (const Word& word : words.words) {
        QVERIFY2(word.xMax <= right,
                 qPrintable(QString("%1 at %2 of %3").arg(word.text).arg(word.xMax).arg(right)));
        // try_emplace keeps the first box of each word, so a word that repeats is judged by where
        // it first stands.
        seen.try_emplace(word.text, word);
    }
    // Whole, and the header's above the table: its wrapped lines are counted
    // in the table's place. The offer has the note after the totals.
    QVERIFY(seen.count("Позиция"));
    // In the offer's header the BIK is followed by a comma, which the tool keeps as part of the
    // word; on the sheet it stands alone.
    const QString bik = offerDocument ? "043601607," : "043601607";
    for (const QString& word :
         {bik, QStringLiteral("30101810200000000607"), QStringLiteral("сторон.")}) {
        QVERIFY2(seen.count(word), qPrintable(word));
        // Words of the header lie above the table header "Позиция"; only the offer prints its
        // note, ending in "сторон.", after the table.
        QVERIFY2((seen.at(word).yMax < seen.at("Позиция").yMin) ==
                     (word != "сторон." || !offerDocument),
                 qPrintable(word));
    }
}

void SheetPdfTest::fontsEmbeddedAndMetadataSet() {
    // pdffonts prints two heading lines before one line per font; an empty output fails the next
    // check.
    const QStringList fonts = Run(PDFFONTS, {pdf_}).split('\n', Qt::SkipEmptyParts).mid(2);
    QVERIFY(!fonts.isEmpty());
    for (const QString& font : fonts) {
        // name type encoding emb sub uni object ID
        const QStringList fields = font.split(' ', Qt::SkipEmptyParts);
        // The "emb" column is fifth from the end of a line, whatever number of words the font's
        // name has.
        QVERIFY2(fields.size() >= 5 && fields[fields.size() - 5] == "yes", qPrintable(font));
    }
    const QString info = Run(PDFINFO, {pdf_});
    // pdfinfo shows the document information dictionary, where title and author are checked.
    QVERIFY2(info.contains(QRegularExpression("Title:\\s+Расчётный лист\n")), qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression("Author:\\s+Vemlo\n")), qPrintable(info));
    // -meta prints the XMP metadata, which must carry the same title and creator.
    const QString metadata = Run(PDFINFO, {"-meta", pdf_});
    QVERIFY2(metadata.contains("<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">Расчётный лист<"),
             qPrintable(metadata));
    QVERIFY2(metadata.contains("<dc:creator><rdf:Seq><rdf:li>Vemlo</rdf:li>"),
             qPrintable(metadata));
}

void SheetPdfTest::authorLeavesWhatIsNoPdfAlone_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    // A header and one object with no trailer at all.
    QTest::newRow("no_trailer") << QByteArray("%PDF-1.4\n1 0 obj\n<<\n>>\nendobj\n");
    QTest::newRow("no_information_object")
        << QByteArray("%PDF-1.4\ntrailer\n<<\n/Size 3\n/Info 7 0 R\n/Root 2 0 R\n>>\n"
                      "startxref\n9\n%%EOF\n");
    // A trailer that has /Info but no /Root.
    QTest::newRow("trailer_without_root")
        << QByteArray("%PDF-1.4\n1 0 obj\n<<\n>>\nendobj\ntrailer\n<<\n/Info 1 0 R\n>>\n"
                      "startxref\n9\n%%EOF\n");
}

void SheetPdfTest::authorLeavesWhatIsNoPdfAlone() {
    QFETCH(QByteArray, bytes);
    // WithAuthor must give back bytes that are not a complete PDF exactly as they came.
    QCOMPARE(ui::sheet::WithAuthor(bytes, "Vemlo"), bytes);
}

void SheetPdfTest::pagesRendered() {
    const QDir shots(SCREENSHOT_DIR);
    QVERIFY(shots.mkpath("."));
    // Renders one page of the shared sheet to a PNG named after it.
    const auto render = [&](int page, const QString& name) {
        const QString number = QString::number(page);
        Run(PDFTOPPM, {"-png", "-r", "110", "-singlefile", "-f", number, "-l", number, pdf_,
                       shots.filePath(name)});
        QVERIFY2(QFileInfo::exists(shots.filePath(name + ".png")), qPrintable(name));
    };
    render(1, "sheet_page_1");
    render(2, "sheet_page_2");
    // The page where the drawings begin, and the last one.
    int drawings = 1;
    // Looks for the first page with "Сечения" alone on a line; when none has it, the search stops
    // at the last page.
    while (drawings < pages_ &&
           !PdfText(pdf_, drawings, drawings)
                .contains(QRegularExpression("^Сечения$", QRegularExpression::MultilineOption)))
        ++drawings;
    QVERIFY(drawings <= pages_);
    render(drawings, "sheet_page_drawings");
    render(pages_, "sheet_page_last");
}

// The sheet with its "Раскрой" section: what to buy, the settings, each
// group's figures, the kerf's note (two pieces of 2990 mm that it keeps from
// one bar), the bars' captions and the pieces' labels where they fit, and
// the purchase, all found as text; the page of the bars rendered to look at.
// The sheet without it says nothing of a plan.
void SheetPdfTest::cutSectionHasThePlansFiguresAndBars() {
    // The shared sheet was saved without a plan, so no purchase line may appear in it.
    QVERIFY(!PdfText(pdf_, 1, pages_).contains("Купить прутков"));
    // Three round and three square positions, one of them 6500 mm long, with stock, trim and
    // minimum offcut set below.
    std::vector<estimate::Position> positions = {
        PipePosition(calc::ShapeKind::Round, {"20", "", "2", "", "2400", "3"}, 32, "2", "Стойка"),
        PipePosition(calc::ShapeKind::Round, {"20", "", "2", "", "1850", "4"}, 32, "2", "Ригель"),
        PipePosition(calc::ShapeKind::Round, {"20", "", "2", "", "640", "5"}, 32, "2", "Связь"),
        PipePosition(calc::ShapeKind::Square, {"40", "", "2", "3", "5500", "3"}, 32, "2"),
        PipePosition(calc::ShapeKind::Square, {"40", "", "2", "3", "6500", "1"}, 32, "2"),
        PipePosition(calc::ShapeKind::Square, {"40", "", "2", "3", "2990", "2"}, 32, "2")};
    for (estimate::Position& position : positions)
        position.price = "400";
    const estimate::PositionList list = ListOf(positions);
    estimate::CutSettings settings;
    settings.stock = {{"6000", "2"}};
    settings.trim = "20";
    settings.minOffcut = "1000";
    // The plan and its view are built here, as the window would, and the view's texts become the
    // expected text of the PDF.
    const estimate::CutPlan plan = estimate::PlanListCuts(list, settings);
    const estimate::CutPlanView view = estimate::CutPlanViewOf(plan, settings);
    const QString file = folder_.filePath("раскрой.pdf");
    // No offer, the table and drawings, and the plan's view as the extra section.
    const std::optional<QString> error = ui::sheet::SaveSheetPdfFile(
        file, list, date_, {}, ::estimate::SheetParts::TableAndDrawings, &view);
    QVERIFY2(!error, qPrintable(error.value_or("")));
    const int pages = PdfPages(file);
    const QString text = PdfText(file, 1, pages);

    std::vector<std::string> expected = {std::string(estimate::CutHeading), view.purchase,
                                         view.settings};
    expected.insert(expected.end(), view.totals.begin(), view.totals.end());
    expected.insert(expected.end(), view.skipped.begin(), view.skipped.end());
    // The positions fall into two groups; only the second, with the two 2990 mm pieces, carries a
    // note.
    QCOMPARE(view.groups.size(), 2u);
    QCOMPARE(view.groups[1].notes.size(), 1u);
    for (const estimate::CutGroupView& group : view.groups) {
        expected.push_back(group.title);
        expected.insert(expected.end(), group.lines.begin(), group.lines.end());
        expected.insert(expected.end(), group.reasons.begin(), group.reasons.end());
        expected.insert(expected.end(), group.notes.begin(), group.notes.end());
        for (const estimate::CutBarView& bar : group.bars)
            expected.push_back(bar.caption);
    }
    // Labels of pieces drawn on a bar: piece number and length.
    expected.push_back("№1 2400");
    expected.push_back("№2 1850");
    expected.push_back("Купить прутков: " + std::to_string(plan.barsBought()));
    for (const std::string& line : expected)
        QVERIFY2(text.contains(AsExtracted(line)), line.c_str());

    // The page that starts the cut section is found by "Раскрой" standing alone on a line.
    int section = 1;
    while (section < pages &&
           !PdfText(file, section, section)
                .contains(QRegularExpression("^Раскрой$", QRegularExpression::MultilineOption)))
        ++section;
    const QDir shots(SCREENSHOT_DIR);
    QVERIFY(shots.mkpath("."));
    const QString number = QString::number(section);
    Run(PDFTOPPM, {"-png", "-r", "110", "-singlefile", "-f", number, "-l", number, file,
                   shots.filePath("sheet_page_cut")});
    QVERIFY(QFileInfo::exists(shots.filePath("sheet_page_cut.png")));
}

void SheetPdfTest::unwritableFileIsAnErrorValue_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("missing_folder") << QStringLiteral("нет такой папки/лист.pdf");
    // An empty name stands for the temporary folder itself, a path that is a folder rather than a
    // file.
    QTest::newRow("a_folder") << QString();
}

void SheetPdfTest::unwritableFileIsAnErrorValue() {
    QFETCH(QString, file);
    const QString path = file.isEmpty() ? folder_.path() : folder_.filePath(file);
    const std::optional<QString> error = ui::sheet::SaveSheetPdfFile(path, ListOf(list_), date_);
    QVERIFY(error.has_value());
    // Every message starts with "Не удалось", whatever the cause.
    QVERIFY2(error->startsWith("Не удалось"), qPrintable(*error));
    // A failed save leaves no file behind at that path.
    QVERIFY(QFileInfo(path).isDir() || !QFileInfo::exists(path));
}

// Past the size a file may have (ulimit -f, where a full disk ends a write
// as well), the sheet is not saved and the message says why; an older file of
// that name stays whole.
void SheetPdfTest::fileTooLargeForTheDiskSaysWhy() {
    storage::FailWritesPastTheSizeLimit();
    const QString path = folder_.filePath("полный.pdf");
    {
        // An earlier file of the same name, whose content must survive the failed save.
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("старый");
    }
    rlimit before{};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit small = before;
    // A 4096-byte limit on files this process writes, far below the size of the 240-position
    // sheet.
    small.rlim_cur = 4096;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The limit is set back right after the save, before any check could end the test early with
    // it still small.
    const std::optional<QString> error = ui::sheet::SaveSheetPdfFile(path, ListOf(list_), date_);
    ::setrlimit(RLIMIT_FSIZE, &before);
    // The message names the path and says the file is larger than the program is allowed to write.
    QCOMPARE(error, QString("Не удалось записать файл " + path +
                            ": файл больше, чем позволено программе"));
    QFile old(path);
    QVERIFY(old.open(QIODevice::ReadOnly));
    // The earlier file still holds its old bytes.
    QCOMPARE(old.readAll(), QByteArray("старый"));
}

void SheetPdfTest::saveDialogWritesTheChosenFile() {
    const QString file = folder_.filePath("из диалога");
    // The dialog is given a name without an extension; the saved name gets ".pdf" added.
    ChooseFile(file);
    const ui::sheet::SavedSheet saved = ui::sheet::SaveSheetPdf(nullptr, ListOf({list_[0]}));
    QCOMPARE(saved.outcome, ui::sheet::SavedSheet::Outcome::Saved);
    QCOMPARE(saved.fileName, file + ".pdf");
    // One position makes a sheet of one page.
    QCOMPARE(PdfPages(saved.fileName), 1);

    // The next modal dialog is rejected, and the save reports that it was cancelled.
    AnswerModal([](QWidget* dialog) { qobject_cast<QDialog*>(dialog)->reject(); });
    QCOMPARE(ui::sheet::SaveSheetPdf(nullptr, ListOf({list_[0]})).outcome,
             ui::sheet::SavedSheet::Outcome::Cancelled);
}

void SheetPdfTest::printPreviewShowsEveryPage() {
    // Stays -1 if no preview dialog opened, so the last check fails.
    int shown = -1;
    AnswerModal([&](QWidget* dialog) {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(dialog);
        QVERIFY(preview);
        QVERIFY(preview->windowTitle().startsWith("Расчётный лист"));
        const auto* pages = preview->findChild<QPrintPreviewWidget*>();
        QVERIFY(pages);
        // The preview's page count is read while the dialog is open, then the dialog is closed.
        shown = pages->pageCount();
        preview->reject();
    });
    // PrintSheet gives no error value when the preview is closed.
    QVERIFY(!ui::sheet::PrintSheet(nullptr, ListOf(list_)));
    // The printer's A4 with the same margins gives the PDF's pages.
    QCOMPARE(shown, pages_);
}

QTEST_MAIN(SheetPdfTest)
#include "sheet_pdf_test.moc"
