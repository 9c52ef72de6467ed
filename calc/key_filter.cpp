#include "calc/key_filter.h"

namespace calc {
namespace {

constexpr char16_t Backspace = 8;
constexpr char16_t DecimalComma = u',';

} // namespace

std::u16string_view AllowedCharacters(PipeInput input) {
    return input == PipeInput::Length || input == PipeInput::Count ? WholeNumberCharacters
                                                                   : DimensionCharacters;
}

char16_t KeyFilter(char16_t code, std::u16string_view allowed) {
    return code == Backspace || allowed.find(code) != std::u16string_view::npos ? code : 0;
}

char16_t TypedCode(char16_t code, std::u16string_view allowed) {
    const bool commaAllowed = allowed.find(DecimalComma) != std::u16string_view::npos;
    return KeyFilter(code == u'.' && commaAllowed ? DecimalComma : code, allowed);
}

} // namespace calc
