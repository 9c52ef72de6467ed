/*
 * Decides, one keystroke at a time, whether a number box takes a character. AllowedCharacters
 * picks the set for the input kind, TypedCode turns a point into a comma where the set has a
 * comma, and KeyFilter passes the code or cancels it with 0. RefusedKeyText runs the same steps
 * and explains any refusal.
 */
#include "calc/key_filter.h"

namespace calc {
namespace {

constexpr char16_t Backspace = 8;
constexpr char16_t DecimalComma = u',';

} // namespace

std::u16string_view AllowedCharacters(PipeInput input) {
    // Every input kind other than Length and Count gets the dimension set, which includes the
    // comma.
    return input == PipeInput::Length || input == PipeInput::Count ? WholeNumberCharacters
                                                                   : DimensionCharacters;
}

char16_t KeyFilter(char16_t code, std::u16string_view allowed) {
    return code == Backspace || allowed.find(code) != std::u16string_view::npos ? code : 0;
}

char16_t TypedCode(char16_t code, std::u16string_view allowed) {
    const bool commaAllowed = allowed.find(DecimalComma) != std::u16string_view::npos;
    // For example, '.' typed in a dimension box becomes ','. In a length box it stays '.', and
    // KeyFilter cancels it.
    return KeyFilter(code == u'.' && commaAllowed ? DecimalComma : code, allowed);
}

std::string_view RefusedKeyText(PipeInput input, char16_t code) {
    const std::u16string_view allowed = AllowedCharacters(input);
    // A character the box takes after the point-to-comma step has no message.
    if (TypedCode(code, allowed) != 0)
        return {};
    const bool fraction = code == u'.' || code == DecimalComma;
    switch (input) {
    case PipeInput::Length:
        return fraction ? "Длина — целое число миллиметров, без запятой"
                        : "В длину вводятся только цифры";
    case PipeInput::Count:
        return fraction ? "Количество труб — целое число, без запятой"
                        : "В количество труб вводятся только цифры";
    default:
        return "В размеры вводятся цифры и запятая";
    }
}

} // namespace calc
