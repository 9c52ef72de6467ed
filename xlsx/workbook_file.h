#pragma once

// A workbook as the bytes of an XLSX file. The numbers go into the file with
// a decimal point whatever the process's locale (the library writes them
// through the C library's, and a Russian one would write "0,645", which a
// spreadsheet reads as 0), and number formats in the file format's own
// syntax, which a viewer shows in its language: "20 898,60" in a Russian one.

#include "estimate/formats/workbook.h"

#include <string>

namespace xlsx {

struct WorkbookFile {
    std::string bytes;
    std::string error; // Russian, empty when the file was made
    bool ok() const { return error.empty(); }
};

WorkbookFile WorkbookFileOf(const estimate::Workbook& workbook);

} // namespace xlsx
