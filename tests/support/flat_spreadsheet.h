#pragma once

// The cells of a flat OpenDocument spreadsheet (.fods), as LibreOffice Calc
// writes it when it converts a file: what each cell holds and shows, table by
// table, for the tests that check what Calc made of this program's files.

#include "calc/number_text.h"
#include "encoding/utf8.h"

#include <QFile>
#include <QXmlStreamReader>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace test_support {

struct SpreadsheetCell {
    bool number = false;
    bool formula = false;
    std::string value; // office:value for a number: "62831.85", "1.5E+016"
    std::string text;  // as shown, its paragraphs joined by line feeds
};

struct SpreadsheetTable {
    std::string name;
    std::vector<std::vector<SpreadsheetCell>> rows;
};

// Repeated cells are spelled out up to `widest` columns.
inline std::optional<std::vector<SpreadsheetTable>> ReadFlatSpreadsheet(const QString& path,
                                                                        int widest = 64) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QXmlStreamReader xml(&file);
    std::vector<SpreadsheetTable> tables;
    // The copies of the cell being read: a repeated cell shows its text in each.
    std::vector<SpreadsheetCell>* row = nullptr;
    std::size_t first = 0;
    std::size_t copies = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"table") {
            tables.push_back({encoding::ToUtf8(xml.attributes().value("table:name")), {}});
        } else if (xml.isStartElement() && xml.name() == u"table-row" && !tables.empty()) {
            tables.back().rows.emplace_back();
        } else if (xml.isStartElement() &&
                   (xml.name() == u"table-cell" || xml.name() == u"covered-table-cell") &&
                   !tables.empty() && !tables.back().rows.empty()) {
            const QXmlStreamAttributes attributes = xml.attributes();
            SpreadsheetCell read;
            read.number = attributes.value("office:value-type") == u"float";
            read.formula = attributes.hasAttribute("table:formula");
            read.value = encoding::ToUtf8(attributes.value("office:value"));
            const int repeated =
                std::max(1, attributes.value("table:number-columns-repeated").toInt());
            row = &tables.back().rows.back();
            first = row->size();
            for (int i = 0; i < repeated && static_cast<int>(row->size()) < widest; ++i)
                row->push_back(read);
            copies = row->size() - first;
        } else if (xml.isEndElement() &&
                   (xml.name() == u"table-cell" || xml.name() == u"covered-table-cell")) {
            copies = 0;
        } else if (xml.isStartElement() && xml.name() == u"p" && copies > 0) {
            const std::string paragraph =
                encoding::ToUtf8(xml.readElementText(QXmlStreamReader::IncludeChildElements));
            for (std::size_t at = first; at < first + copies; ++at) {
                SpreadsheetCell& cell = (*row)[at];
                cell.text += (cell.text.empty() ? "" : "\n") + paragraph;
            }
        }
    }
    if (xml.hasError())
        return std::nullopt;
    return tables;
}

// A number cell's value: Calc writes "62831.85" or "1.5E+016".
inline std::optional<double> SpreadsheetValue(const SpreadsheetCell& cell) {
    std::string text = cell.value;
    std::replace(text.begin(), text.end(), '.', ',');
    return calc::NumberFromText(text);
}

// The main of a program that writes files for Calc to convert
// (`PROGRAM write FOLDER`) and checks the conversions (`PROGRAM check FOLDER`).
inline int WriteOrCheck(int argc, char** argv, const char* program,
                        int (*write)(const QString& folder), int (*check)(const QString& folder)) {
    if (argc == 3 && std::strcmp(argv[1], "write") == 0)
        return write(QString::fromLocal8Bit(argv[2]));
    if (argc == 3 && std::strcmp(argv[1], "check") == 0)
        return check(QString::fromLocal8Bit(argv[2]));
    std::fprintf(stderr, "usage: %s write|check FOLDER\n", program);
    return 2;
}

} // namespace test_support
