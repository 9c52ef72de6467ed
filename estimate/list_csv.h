#pragma once

// The list as a CSV file and back: the export writes every column with the
// window's texts; the import finds the columns by their names and takes each
// record as a row, however little of a pipe it describes.

#include "estimate/csv.h"
#include "estimate/list_limits.h"
#include "estimate/position_list.h"

#include <optional>
#include <vector>

namespace estimate {

// The whole export, byte-order mark, header and CRLF line ends included.
std::string ExportCsv(const PositionList& list);

struct CsvImport {
    std::vector<ListRow> rows;
    std::optional<csv::ReadError> error; // then rows is empty: nothing is imported
};

// The first record is the header. More than `room` rows are refused at the
// first row past it: the list they go into has room for no more.
CsvImport ImportCsv(csv::Reader reader, std::size_t room = MaxListRows);

} // namespace estimate
