// Writes every file and clipboard content that the program makes of one
// varied list into a folder, so that a change of the code can be checked to
// leave every byte that users see or keep as it was.
//
//   golden_outputs LIST.csv FOLDER

#include "settings/settings_store.h"
#include "tests/support/shown_window.h"
#include "ui/estimate/estimate_window.h"
#include "ui/sheet/sheet_pdf.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QTableView>
#include <cstdio>

namespace {

// Stands in for the calculator window: the list's own files need none.
class NoCalculator : public ui::estimate::CalculatorLink {
public:
    ui::estimate::CalculatorPipe currentPipe() override { return {}; }
    void showInCalculator(const estimate::Position&) override {}
};

bool Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool WriteClipboard(const QString& stem) {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    return data && Write(stem + ".txt", data->text().toUtf8()) &&
           Write(stem + ".html", data->html().toUtf8());
}

// "Копировать расчёт" of the calculator window for each shape.
bool WriteCalculationCopies(const QDir& out) {
    const std::array<settings::SettingsValues, 4> pipes = [] {
        std::array<settings::SettingsValues, 4> values;
        values[0].shapeKind = 0;
        values[0].inputTexts = {"20", "", "2", "", "1000", "1"};
        values[1].shapeKind = 1;
        values[1].inputTexts = {"40", "", "2", "3", "6000", "10"};
        values[2].shapeKind = 2;
        values[2].inputTexts = {"60", "40", "3", "1", "5800", "4"};
        values[3].shapeKind = 3;
        values[3].inputTexts = {"113,1", "", "", "", "3000", "2"};
        for (std::size_t i = 0; i < values.size(); ++i) {
            values[i].alloyPosition = static_cast<std::int16_t>(4 + i * 9);
            values[i].decimals = static_cast<double>(i + 1);
        }
        return values;
    }();
    for (std::size_t shape = 0; shape < pipes.size(); ++shape) {
        ShownWindow<settings::MemorySettingsStore> shown(pipes[shape]);
        auto* copy = shown.form.findChild<QAction*>("copyCalculation");
        if (!copy)
            return false;
        copy->trigger();
        if (!WriteClipboard(out.filePath(QString("calculation-copy-%1").arg(shape))))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc != 3) {
        std::fputs("usage: golden_outputs LIST.csv FOLDER\n", stderr);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[2]));
    NoCalculator calculator;
    ui::estimate::EstimateWindow window(calculator, out.filePath("kept.json"));
    bool done = window.importCsv(QString::fromLocal8Bit(argv[1])) &&
                window.exportCsv(out.filePath("export.csv")) &&
                window.saveDocumentAs(out.filePath("document.json"));
    window.table().selectAll();
    window.findChild<QAction*>("copy")->trigger();
    done = done && WriteClipboard(out.filePath("list-copy"));
    done = done && !ui::sheet::SaveSheetPdfFile(out.filePath("sheet.pdf"), window.model().list(),
                                                QDate(2026, 12, 13));
    done = done && WriteCalculationCopies(out);
    QFile::remove(out.filePath("kept.json"));
    return done ? 0 : 1;
}
