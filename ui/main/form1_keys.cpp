#include "ui/main/form1.h"

namespace ui {
namespace {

constexpr char16_t Backspace = 8;

// The digit 0 stands twice in the dimension set; it changes nothing.
constexpr std::u16string_view DimensionCharacters = u"01234567890,";
constexpr std::u16string_view WholeNumberCharacters = u"1234567890";
constexpr std::u16string_view ResultCharacters = u"";

} // namespace

char16_t Форма1::KeyFilter(char16_t code, std::u16string_view allowed) {
    return code == Backspace || allowed.find(code) != std::u16string_view::npos ? code : 0;
}

void Форма1::ConnectKeyFilters() {
    const std::pair<toolkit::TextBox*, std::u16string_view> filters[] = {
        {Текст2, DimensionCharacters},   {Текст3, DimensionCharacters},
        {Текст4, DimensionCharacters},   {Текст5, DimensionCharacters},
        {Текст6, WholeNumberCharacters}, {Текст7, WholeNumberCharacters},
        {Текст1, ResultCharacters},      {Текст8, ResultCharacters},
    };
    for (const auto& [box, allowed] : filters)
        box->setKeyHook([allowed](char16_t code) { return KeyFilter(code, allowed); });
}

} // namespace ui
