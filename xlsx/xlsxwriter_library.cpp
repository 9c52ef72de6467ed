/*
 * Loads libxlsxwriter with dlopen on the first call and fills one static XlsxWriterLibrary with
 * its functions, each found by its own name. XlsxWriter runs Load once and keeps the result for
 * the whole process, so a library or function not found leaves library null with a Russian reason,
 * and no later call retries.
 */
#include "xlsx/xlsxwriter_library.h"

#include <cstring>
#include <dlfcn.h>

namespace xlsx {
namespace {

// The version whose header this program is built with.
constexpr const char* LibraryName = "libxlsxwriter.so.4";

// Copying the bytes carries the object pointer dlsym gives into a function pointer, which standard
// C++ does not convert directly; a name not found leaves the member as it was.
template <typename Function> bool Resolve(void* handle, const char* name, Function& function) {
    void* address = dlsym(handle, name);
    if (!address)
        return false;
    // A function's address from dlsym, as POSIX has it.
    std::memcpy(&function, &address, sizeof function);
    return true;
}

LoadedXlsxWriter Load() {
    // Static, so the pointer handed out in loaded stays valid after Load returns.
    static XlsxWriterLibrary library;
    LoadedXlsxWriter loaded;
    // RTLD_NOW binds every symbol at once, so a broken library fails here rather than
    // mid-workbook; the handle is never closed, so the functions stay loaded for the process.
    void* handle = dlopen(LibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        loaded.error =
            std::string("не найдена библиотека ") + LibraryName + " (пакет libxlsxwriter4)";
        return loaded;
    }
    // The first function the library lacks, if any: each named once, as the
    // member and as the symbol.
    const char* missing = nullptr;
// Once a name is missing, no later one is looked up, and missing keeps the first.
#define VEMLO_RESOLVE(function)                                                                    \
    if (!missing && !Resolve(handle, #function, library.function))                                 \
        missing = #function;
    VEMLO_RESOLVE(workbook_new_opt)
    VEMLO_RESOLVE(workbook_set_properties)
    VEMLO_RESOLVE(workbook_add_format)
    VEMLO_RESOLVE(workbook_add_worksheet)
    VEMLO_RESOLVE(workbook_close)
    VEMLO_RESOLVE(format_set_num_format)
    VEMLO_RESOLVE(format_set_align)
    VEMLO_RESOLVE(format_set_text_wrap)
    VEMLO_RESOLVE(format_set_bold)
    VEMLO_RESOLVE(format_set_font_size)
    VEMLO_RESOLVE(format_set_bottom)
    VEMLO_RESOLVE(format_set_top)
    VEMLO_RESOLVE(format_set_bg_color)
    VEMLO_RESOLVE(worksheet_set_paper)
    VEMLO_RESOLVE(worksheet_set_landscape)
    VEMLO_RESOLVE(worksheet_fit_to_pages)
    VEMLO_RESOLVE(worksheet_set_column)
    VEMLO_RESOLVE(worksheet_set_row)
    VEMLO_RESOLVE(worksheet_repeat_rows)
    VEMLO_RESOLVE(worksheet_freeze_panes)
    VEMLO_RESOLVE(worksheet_write_blank)
    VEMLO_RESOLVE(worksheet_write_string)
    VEMLO_RESOLVE(worksheet_write_number)
    VEMLO_RESOLVE(worksheet_write_formula_num)
    VEMLO_RESOLVE(lxw_strerror)
#undef VEMLO_RESOLVE
    if (missing) {
        // Members found so far stay filled, but library stays null, so none of them is reached.
        loaded.error = std::string("в библиотеке ") + LibraryName + " нет функции " + missing;
        return loaded;
    }
    loaded.library = &library;
    return loaded;
}

} // namespace

const LoadedXlsxWriter& XlsxWriter() {
    // A function-local static is initialised once, even with several threads, and a failure is
    // kept just like a success.
    static const LoadedXlsxWriter loaded = Load();
    return loaded;
}

} // namespace xlsx
