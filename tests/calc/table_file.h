#pragma once

// The calculation's test tables are data files shared with the browser's
// build, whose tests read the same files: one row a line, fields separated
// by tabs, a header line naming the columns, and lines starting with "#" as
// comments.

#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace calc_test {

struct TableRow {
    std::string name; // "group_name", or the name alone without a group
    std::map<std::string, std::string, std::less<>> fields;

    const std::string& operator[](std::string_view column) const;

    // Names the row in test listings instead of dumping its fields.
    friend void PrintTo(const TableRow& row, std::ostream* os) { *os << row.name; }
};

// The rows of a file in tests/calc/tables; a file that cannot be read or a
// row that does not fit the header ends the program with a message.
std::vector<TableRow> ReadTable(std::string_view fileName);

// A double written in C notation in a table ("2.7", "-0", "5e-324", "NaN",
// "Infinity"): the test data's own notation, independent of the code under test.
double TableNumber(std::string_view text);

// For INSTANTIATE_TEST_SUITE_P: the row's name.
struct RowName {
    template <typename Info> std::string operator()(const Info& info) const {
        return info.param.name;
    }
};

} // namespace calc_test
