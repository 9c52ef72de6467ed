// The list that tests/web/fixtures holds, made by this core: the browser's
// module must read and write it to the same bytes (tests/web/list.test.mjs),
// so the desktop and the page agree on every document and CSV file.

#include "estimate/formats/csv.h"
#include "estimate/formats/document.h"
#include "estimate/formats/list_csv.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace {

std::string Fixture(const std::string& name) {
    std::ifstream file(std::string(WEB_FIXTURES_DIR) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

estimate::HeldDocument Held(const estimate::ListDocument& document) {
    estimate::HeldDocument held{.offer = document.offer, .cut = document.cut};
    held.rows.assign(document.rows);
    return held;
}

TEST(SharedFixture, DocumentIsWrittenBackByteForByte) {
    const std::string bytes = Fixture("list.json");
    ASSERT_FALSE(bytes.empty());
    const estimate::DocumentReading reading = estimate::ReadDocument(bytes);
    ASSERT_TRUE(reading.ok()) << reading.error;
    EXPECT_EQ(estimate::DocumentBytes(reading.document), bytes);
    EXPECT_EQ(estimate::DocumentBytes(Held(reading.document)), bytes);
}

// Every shape, a price per kg, t, m and piece, a coating price, a row that
// is no pipe, and НДС by lines under a markup: the export's every column.
TEST(SharedFixture, DocumentExportsTheCsvFile) {
    const estimate::DocumentReading reading = estimate::ReadDocument(Fixture("list.json"));
    ASSERT_TRUE(reading.ok()) << reading.error;
    const estimate::HeldDocument held = Held(reading.document);
    EXPECT_EQ(estimate::ExportCsv(held.rows, &held.offer), Fixture("list.csv"));
}

TEST(SharedFixture, CsvFileImportsTheDocumentsRows) {
    const estimate::DocumentReading reading = estimate::ReadDocument(Fixture("list.json"));
    ASSERT_TRUE(reading.ok()) << reading.error;
    const estimate::CsvImport import =
        estimate::ImportCsv(estimate::csv::ReaderOf(Fixture("list.csv")));
    ASSERT_FALSE(import.error) << import.error->message;
    EXPECT_EQ(import.rows, reading.document.rows);
    EXPECT_TRUE(import.unknownColumns.empty());
}

} // namespace
