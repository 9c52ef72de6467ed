/*
 * Turns an estimate::Workbook into the bytes of an XLSX file through libxlsxwriter, loaded at run
 * time. WorkbookFileOf gets the library, switches this thread's numeric locale to "C", makes a
 * folder of its own, and has Write lay each sheet and cell into a file there; it then reads the
 * file back and removes it. One Formats serves every sheet of a workbook, so each look and number
 * format pair is made once. Any failure becomes one Russian reason under a common prefix in
 * WorkbookFile::error, and bytes are set only when writing and reading both succeed.
 */
#include "xlsx/workbook_file.h"

#include "xlsx/xlsxwriter_library.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <locale.h>
#include <map>
#include <optional>
#include <sstream>
#include <string_view>
#include <unistd.h>
#include <utility>

namespace xlsx {
namespace {

using estimate::CellLook;
using estimate::WorkbookCell;

constexpr std::uint8_t A4Paper = 9;
constexpr double TitlePoints = 14.0;
// The height of a line of the default font, in points.
constexpr double LineHeight = 15.0;
constexpr lxw_color_t TitleRowColour = 0xF2F2F2;

// The numeric locale "C" on this thread while the object lives: the library
// formats numbers with the C library's snprintf, which follows it.
class NumericLocaleC {
public:
    // The thread's other categories stay as they are.
    NumericLocaleC() {
        // uselocale(nullptr) only reports the thread's locale; a copy is taken because newlocale
        // builds on the base it is given, and that base is freed here if newlocale fails, leaving
        // active() false.
        const locale_t current = duplocale(uselocale(static_cast<locale_t>(nullptr)));
        if (!current)
            return;
        c_ = newlocale(LC_NUMERIC_MASK, "C", current);
        if (c_)
            previous_ = uselocale(c_);
        else
            freelocale(current);
    }
    // The previous locale goes back before c_ is freed, so the thread never holds a freed locale.
    ~NumericLocaleC() {
        if (c_) {
            uselocale(previous_);
            freelocale(c_);
        }
    }
    NumericLocaleC(const NumericLocaleC&) = delete;
    NumericLocaleC& operator=(const NumericLocaleC&) = delete;

    bool active() const { return c_ != static_cast<locale_t>(nullptr); }

private:
    locale_t c_ = static_cast<locale_t>(nullptr);
    // Read only when c_ was set, and then the constructor has overwritten it.
    locale_t previous_ = LC_GLOBAL_LOCALE;
};

// A folder of this process's own for the library's file and its temporary
// files, removed with everything in it.
class TemporaryFolder {
public:
    TemporaryFolder() {
        const char* base = std::getenv("TMPDIR");
        // TMPDIR when it is set and not empty, otherwise /tmp; mkdtemp fills in the six X in
        // place, and on failure path_ stays empty, which WorkbookFileOf checks.
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/vemlo-xlsx-XXXXXX";
        if (mkdtemp(pattern.data()))
            path_ = std::move(pattern);
    }
    ~TemporaryFolder() {
        // rmdir removes only an empty folder, so the workbook file has to be gone first;
        // WorkbookFileOf removes it before this destructor runs.
        if (!path_.empty())
            rmdir(path_.c_str());
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// File and archive errors share one reason, since to the user they all mean the temporary folder;
// any other error carries the library's own text.
std::string Reason(const XlsxWriterLibrary& x, lxw_error error) {
    switch (error) {
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
        return "не хватило памяти";
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
        return "не удалось записать временный файл (нет места во временной папке?)";
    case LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE:
        return "строк больше, чем вмещает лист (1 048 576)";
    default:
        return std::string("ошибка библиотеки libxlsxwriter: ") + x.lxw_strerror(error);
    }
}

// The cell formats of a workbook, each made once.
class Formats {
public:
    Formats(const XlsxWriterLibrary& x, lxw_workbook* workbook) : x_(x), workbook_(workbook) {}

    // The key pairs the look with the number format code: two Total cells with the same code get
    // one lxw_format. The pointers belong to the workbook and are good until workbook_close.
    lxw_format* of(const WorkbookCell& cell) {
        const std::string code = estimate::NumberFormatOf(cell);
        const auto key = std::make_pair(cell.look, code);
        auto found = formats_.find(key);
        if (found == formats_.end())
            found = formats_.emplace(key, make(cell.look, code)).first;
        return found->second;
    }

private:
    // Every format aligns to the top; an empty code leaves the library's general number format.
    lxw_format* make(CellLook look, const std::string& code) {
        lxw_format* format = x_.workbook_add_format(workbook_);
        if (!code.empty())
            x_.format_set_num_format(format, code.c_str());
        x_.format_set_align(format, LXW_ALIGN_VERTICAL_TOP);
        switch (look) {
        case CellLook::Plain:
            // Of the plain cells, only text cells wrap.
            if (code == estimate::TextFormat)
                x_.format_set_text_wrap(format);
            break;
        case CellLook::Line:
            break;
        case CellLook::Title:
            x_.format_set_bold(format);
            x_.format_set_font_size(format, TitlePoints);
            break;
        case CellLook::ColumnTitle:
            x_.format_set_bold(format);
            x_.format_set_text_wrap(format);
            x_.format_set_bottom(format, LXW_BORDER_THIN);
            x_.format_set_bg_color(format, TitleRowColour);
            break;
        case CellLook::Total:
            x_.format_set_bold(format);
            x_.format_set_top(format, LXW_BORDER_THIN);
            break;
        case CellLook::Strong:
            x_.format_set_bold(format);
            break;
        }
        return format;
    }

    const XlsxWriterLibrary& x_;
    lxw_workbook* workbook_;
    std::map<std::pair<CellLook, std::string>, lxw_format*> formats_;
};

lxw_error WriteCell(const XlsxWriterLibrary& x, lxw_worksheet* sheet, lxw_row_t row,
                    lxw_col_t column, const WorkbookCell& cell, Formats& formats) {
    lxw_format* format = formats.of(cell);
    switch (cell.kind) {
    case WorkbookCell::Kind::Empty:
        // A blank with no look of its own is no cell at all.
        return cell.look == CellLook::Plain || cell.look == CellLook::Line
                   ? LXW_NO_ERROR
                   : x.worksheet_write_blank(sheet, row, column, format);
    case WorkbookCell::Kind::Text:
        return x.worksheet_write_string(sheet, row, column, cell.text.c_str(), format);
    case WorkbookCell::Kind::Number:
        return x.worksheet_write_number(sheet, row, column, cell.value, format);
    // The formula is kept without its "=", added here; cell.value is written as the result a
    // viewer shows until it recalculates.
    case WorkbookCell::Kind::Formula:
        return x.worksheet_write_formula_num(sheet, row, column, ("=" + cell.formula).c_str(),
                                             format, cell.value);
    }
    return LXW_NO_ERROR;
}

lxw_error WriteSheet(const XlsxWriterLibrary& x, lxw_workbook* workbook,
                     const estimate::WorkbookSheet& content, Formats& formats) {
    // A sheet the library refuses comes back as a parameter error, so Reason gives the library's
    // own text for it.
    lxw_worksheet* sheet = x.workbook_add_worksheet(workbook, content.name.c_str());
    if (!sheet)
        return LXW_ERROR_PARAMETER_VALIDATION;
    x.worksheet_set_paper(sheet, A4Paper);
    x.worksheet_set_landscape(sheet);
    // As wide as a page, as long as it takes.
    x.worksheet_fit_to_pages(sheet, 1, 0);
    for (std::size_t column = 0; column < content.columnWidths.size(); ++column) {
        const auto at = static_cast<lxw_col_t>(column);
        x.worksheet_set_column(sheet, at, at, content.columnWidths[column], nullptr);
    }
    // The title row repeats on every printed page and the panes freeze under it: with titleRow 2,
    // rows 0 to 2 stay in view.
    if (content.titleRow) {
        const auto titles = static_cast<lxw_row_t>(*content.titleRow);
        x.worksheet_repeat_rows(sheet, titles, titles);
        x.worksheet_freeze_panes(sheet, titles + 1, 0);
    }
    for (std::size_t row = 0; row < content.rows.size(); ++row) {
        // Beyond the library's row limit the whole workbook fails, with the reason about the
        // sheet's capacity.
        if (row >= LXW_ROW_MAX)
            return LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE;
        // rowLines may be shorter than rows; only rows of more than one line get a height, 3 lines
        // giving 45 points.
        if (row < content.rowLines.size() && content.rowLines[row] > 1)
            x.worksheet_set_row(sheet, static_cast<lxw_row_t>(row),
                                LineHeight * static_cast<double>(content.rowLines[row]), nullptr);
        for (std::size_t column = 0; column < content.rows[row].size(); ++column) {
            const lxw_error error =
                WriteCell(x, sheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column),
                          content.rows[row][column], formats);
            // The first cell that fails ends the sheet and, through Write, the workbook.
            if (error != LXW_NO_ERROR)
                return error;
        }
    }
    return LXW_NO_ERROR;
}

// Lays the workbook into the file at `path`.
lxw_error Write(const XlsxWriterLibrary& x, const estimate::Workbook& content,
                const std::string& path, const std::string& folder) {
    // tmpdir points into folder's string, so that string must live until workbook_close.
    lxw_workbook_options options{};
    options.tmpdir = const_cast<char*>(folder.c_str());
    lxw_workbook* workbook = x.workbook_new_opt(path.c_str(), &options);
    if (!workbook)
        return LXW_ERROR_CREATING_XLSX_FILE;
    lxw_doc_properties properties{};
    properties.created = static_cast<time_t>(content.created);
    x.workbook_set_properties(workbook, &properties);
    // One cache for all sheets, since formats belong to the workbook, not to a sheet.
    Formats formats(x, workbook);
    lxw_error error = LXW_NO_ERROR;
    for (const estimate::WorkbookSheet& sheet : content.sheets) {
        error = WriteSheet(x, workbook, sheet, formats);
        if (error != LXW_NO_ERROR)
            break;
    }
    // Closing frees the workbook, whether or not a sheet failed.
    const lxw_error closed = x.workbook_close(workbook);
    // A sheet's error is reported before the error of closing.
    return error != LXW_NO_ERROR ? error : closed;
}

// Nothing when the file cannot be opened or reading fails; an empty file gives an empty string.
std::optional<std::string> ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad())
        return std::nullopt;
    return std::move(bytes).str();
}

} // namespace

WorkbookFile WorkbookFileOf(const estimate::Workbook& workbook) {
    constexpr std::string_view Failed = "не удалось составить файл XLSX: ";
    WorkbookFile file;
    const LoadedXlsxWriter& loaded = XlsxWriter();
    if (!loaded.library) {
        file.error = std::string(Failed) + loaded.error;
        return file;
    }
    // The locale must hold through Write; it is restored when the function returns.
    NumericLocaleC locale;
    if (!locale.active()) {
        file.error = std::string(Failed) + "нет локали «C»";
        return file;
    }
    const TemporaryFolder folder;
    if (folder.path().empty()) {
        file.error = std::string(Failed) + "не создаётся временная папка";
        return file;
    }
    // A fixed name is enough, as the folder is this call's own.
    const std::string path = folder.path() + "/workbook.xlsx";
    const lxw_error error = Write(*loaded.library, workbook, path, folder.path());
    std::optional<std::string> bytes;
    if (error == LXW_NO_ERROR)
        bytes = ReadWhole(path);
    // Removed on every path, before the folder's destructor tries rmdir.
    std::remove(path.c_str());
    // A writing error wins over a reading one; only with neither are the bytes taken.
    if (error != LXW_NO_ERROR)
        file.error = std::string(Failed) + Reason(*loaded.library, error);
    else if (!bytes)
        file.error = std::string(Failed) + "не читается временный файл";
    else
        file.bytes = std::move(*bytes);
    return file;
}

} // namespace xlsx
