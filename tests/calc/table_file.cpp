/*
 * Reads tab-separated test tables from the VEMLO_CALC_TABLES directory into TableRow values for
 * parameterised tests. ReadTable skips lines starting with '#', takes the first remaining line as
 * the header and maps each later line's fields onto the header's column names.
 * TableRow::operator[] looks a column up and throws when it is absent. A malformed file ends the
 * test program through Fail, and TableNumber reads a field with std::from_chars, which ignores the
 * locale.
 */
#include "table_file.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace calc_test {
namespace {

// Prints the file name and the reason to stderr and ends the whole test program with a failure
// status.
[[noreturn]] void Fail(std::string_view fileName, const std::string& why) {
    std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(fileName.size()), fileName.data(),
                 why.c_str());
    std::exit(EXIT_FAILURE);
}

// Always yields at least one field, plus one more per tab: "a\t\tb" gives "a", "", "b".
std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> fields(1);
    for (const char c : line) {
        if (c == '\t')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

} // namespace

const std::string& TableRow::operator[](std::string_view column) const {
    const auto field = fields.find(column);
    if (field == fields.end())
        throw std::out_of_range("no column " + std::string(column) + " in row " + name);
    return field->second;
}

std::vector<TableRow> ReadTable(std::string_view fileName) {
    std::ifstream file(std::string(VEMLO_CALC_TABLES) + "/" + std::string(fileName));
    if (!file)
        Fail(fileName, "cannot be read");
    std::vector<std::string> header;
    std::vector<TableRow> rows;
    std::string line;
    while (std::getline(file, line)) {
        if (line.starts_with('#'))
            continue;
        std::vector<std::string> fields = Split(line);
        // The first line that is not a comment becomes the header, and every later row must have
        // exactly as many fields.
        if (header.empty()) {
            header = std::move(fields);
            continue;
        }
        if (fields.size() != header.size())
            Fail(fileName, "a row of " + std::to_string(fields.size()) + " fields: " + line);
        TableRow row;
        for (std::size_t i = 0; i < header.size(); ++i)
            row.fields.emplace(header[i], std::move(fields[i]));
        const auto group = row.fields.find("group");
        // With a "group" column the row is named group_name, e.g. "Square" and "Thin" give
        // "Square_Thin". row["name"] throws if the table has no name column.
        row.name = group == row.fields.end() ? row["name"] : group->second + "_" + row["name"];
        rows.push_back(std::move(row));
    }
    // An empty table would instantiate no tests and pass silently, so it is refused.
    if (rows.empty())
        Fail(fileName, "has no rows");
    return rows;
}

double TableNumber(std::string_view text) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Trailing characters are refused too, so a comma decimal like "2,7" throws instead of reading
    // as 2.
    if (error != std::errc{} || end != text.data() + text.size())
        throw std::invalid_argument("not a C number: " + std::string(text));
    return value;
}

} // namespace calc_test
