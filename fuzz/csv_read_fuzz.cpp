// Feeds arbitrary bytes to the list's CSV import: it must neither crash, hang
// nor read outside the input, and the pieces the bytes come in must not
// change what is read. Whatever rows it reads, exporting them and importing
// the export must give the same rows back.

#include "estimate/formats/list_csv.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

// The same bytes in pieces of seven, as a file read in small blocks.
estimate::csv::Reader InPieces(std::string_view bytes) {
    return estimate::csv::Reader([bytes]() mutable {
        const std::string_view piece = bytes.substr(0, 7);
        bytes.remove_prefix(piece.size());
        return piece;
    });
}

// Every member of a row: the position with its price basis, and the texts
// that named no shape, alloy or basis, and the mass that made no count.
bool SameRows(const std::vector<estimate::ListRow>& a, const std::vector<estimate::ListRow>& b) {
    return a == b;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const estimate::CsvImport whole = estimate::ImportCsv(estimate::csv::ReaderOf(bytes));
    const estimate::CsvImport pieces = estimate::ImportCsv(InPieces(bytes));
    if (!SameRows(whole.rows, pieces.rows) || whole.error.has_value() != pieces.error.has_value())
        std::abort();
    if (whole.error && (whole.error->line != pieces.error->line || !whole.rows.empty()))
        std::abort();

    estimate::PositionList list;
    list.assign(whole.rows);
    const std::string exported = estimate::ExportCsv(list);
    const estimate::CsvImport again = estimate::ImportCsv(estimate::csv::ReaderOf(exported));
    if (again.error || !SameRows(again.rows, whole.rows))
        std::abort();
    return 0;
}
