#pragma once

// The list as a CSV file and back: the export writes every column with the
// window's texts; the import finds the columns by their names and takes each
// record as a row, however little of a pipe it describes.

#include "estimate/formats/csv.h"
#include "estimate/list/list_limits.h"
#include "estimate/list/position_list.h"
#include "estimate/offer/offer.h"

#include <optional>
#include <vector>

namespace estimate {

// The whole export, byte-order mark, header and CRLF line ends included;
// with an offer, its totals follow the rows (csv::TotalsRecords), which the
// import passes over.
std::string ExportCsv(const PositionList& list, const Offer* totals = nullptr);

struct CsvImport {
    std::vector<ListRow> rows;
    std::optional<csv::ReadError> error;     // then rows is empty: nothing is imported
    std::vector<std::string> unknownColumns; // as the header wrote them
    std::size_t rowsWithoutSection = 0;      // no shape, or no main dimension
};

// The first record is the header. A header without any column of a pipe
// imports nothing and says so, naming the columns it did not recognise. More
// than `room` rows are refused at the first row past it: the list they go
// into has room for no more.
CsvImport ImportCsv(csv::Reader reader, std::size_t room = MaxListRows);

// What an import added, in Russian: "добавлено позиций: 12", and how many of
// them have no section and which columns were passed over.
std::string ImportSummary(const CsvImport& import);

// Why an import read nothing, in Russian: "строка 3: …".
std::string ImportErrorText(const csv::ReadError& error);

} // namespace estimate
