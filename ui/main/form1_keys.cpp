/*
 * Each input box gets a key hook that passes every typed code to calc::TypedCode with that input's
 * allowed characters; the result boxes Текст1 and Текст8 take ResultCharacters.
 */
#include "calc/key_filter.h"
#include "ui/main/form1.h"

namespace ui::main {

void Форма1::ConnectKeyFilters() {
    const auto filter = [](std::u16string_view allowed) {
        return [allowed](char16_t code) { return calc::TypedCode(code, allowed); };
    };
    for (const calc::PipeInput input : calc::AllPipeInputs)
        InputBox(input)->setKeyHook(filter(calc::AllowedCharacters(input)));
    for (toolkit::TextBox* result : {Текст1, Текст8})
        result->setKeyHook(filter(calc::ResultCharacters));
}

} // namespace ui::main
