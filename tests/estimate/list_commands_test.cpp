#include "estimate/list/list_commands.h"

#include <gtest/gtest.h>
#include <set>

namespace {

using estimate::ListCommand;

// The window finds its actions by key and the page its buttons: a key used
// twice would give one command's shortcut to another.
TEST(ListCommands, KeysAreUniqueAndLabelsLoseOnlyTheMnemonic) {
    std::set<std::string_view> keys;
    for (std::size_t i = 0; i < estimate::ListCommandCount; ++i) {
        const auto command = static_cast<ListCommand>(i);
        EXPECT_TRUE(keys.insert(estimate::CommandKey(command)).second)
            << estimate::CommandKey(command);
        EXPECT_EQ(estimate::CommandLabel(command).find('&'), std::string::npos);
    }
    EXPECT_EQ(estimate::CommandText(ListCommand::ToCalculator), "В &калькулятор");
    EXPECT_EQ(estimate::CommandLabel(ListCommand::ToCalculator), "В калькулятор");
    EXPECT_EQ(estimate::CommandLabel(ListCommand::AddToList), "Добавить в смету");
}

} // namespace
