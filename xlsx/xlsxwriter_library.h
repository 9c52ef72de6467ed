#pragma once

// libxlsxwriter, loaded when the first workbook is written rather than when
// the program starts: vemlo-calc converts lists in a few MiB, and the
// library with what it links (zlib, minizip, OpenSSL's libcrypto) would add
// more than that to every run, a workbook or not. The members are the
// library's functions under their own names, with their own types.

#include <string>
#include <xlsxwriter.h>

namespace xlsx {

struct XlsxWriterLibrary {
    decltype(&::workbook_new_opt) workbook_new_opt;
    decltype(&::workbook_set_properties) workbook_set_properties;
    decltype(&::workbook_add_format) workbook_add_format;
    decltype(&::workbook_add_worksheet) workbook_add_worksheet;
    decltype(&::workbook_close) workbook_close;
    decltype(&::format_set_num_format) format_set_num_format;
    decltype(&::format_set_align) format_set_align;
    decltype(&::format_set_text_wrap) format_set_text_wrap;
    decltype(&::format_set_bold) format_set_bold;
    decltype(&::format_set_font_size) format_set_font_size;
    decltype(&::format_set_bottom) format_set_bottom;
    decltype(&::format_set_top) format_set_top;
    decltype(&::format_set_bg_color) format_set_bg_color;
    decltype(&::worksheet_set_paper) worksheet_set_paper;
    decltype(&::worksheet_set_landscape) worksheet_set_landscape;
    decltype(&::worksheet_fit_to_pages) worksheet_fit_to_pages;
    decltype(&::worksheet_set_column) worksheet_set_column;
    decltype(&::worksheet_set_row) worksheet_set_row;
    decltype(&::worksheet_repeat_rows) worksheet_repeat_rows;
    decltype(&::worksheet_freeze_panes) worksheet_freeze_panes;
    decltype(&::worksheet_write_blank) worksheet_write_blank;
    decltype(&::worksheet_write_string) worksheet_write_string;
    decltype(&::worksheet_write_number) worksheet_write_number;
    decltype(&::worksheet_write_formula_num) worksheet_write_formula_num;
    decltype(&::lxw_strerror) lxw_strerror;
};

struct LoadedXlsxWriter {
    const XlsxWriterLibrary* library = nullptr;
    std::string error; // Russian, when the library could not be loaded
};

// Loads the library once, for the whole process.
const LoadedXlsxWriter& XlsxWriter();

} // namespace xlsx
