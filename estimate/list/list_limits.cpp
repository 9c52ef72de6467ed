/*
 * Words the refusals of too many rows and of too large a file; the limit is shifted down 20 bits,
 * so 256 << 20 reads "256 МБ".
 */
#include "estimate/list/list_limits.h"

#include "calc/count_text.h"

namespace estimate {

std::string TooManyRowsText() {
    return "В смете может быть не больше " + calc::TextFromCount(MaxListRows) + " позиций";
}

std::string TooLargeFileText(std::uint64_t limit) {
    return "файл больше предела в " + calc::TextFromCount(static_cast<std::size_t>(limit >> 20)) +
           " МБ";
}

} // namespace estimate
