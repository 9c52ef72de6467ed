#include "estimate/clipboard_table.h"

#include <gtest/gtest.h>

namespace {

using estimate::ClipboardRow;

const std::vector<ClipboardRow> Table = {
    {{"Позиция", false}, {"Масса, кг", false}},
    {{"Труба <\"A&B\">\tдве\nстроки", false}, {"62831,85", true}},
    {{"", false}, {"", true}},
};

TEST(ClipboardTable, TabSeparatedTextKeepsOneLinePerRow) {
    EXPECT_EQ(estimate::TabSeparatedText(Table),
              "Позиция\tМасса, кг\nТруба <\"A&B\"> две строки\t62831,85\n\t\n");
}

TEST(ClipboardTable, HtmlCellsCarryTheirNumbersForSpreadsheets) {
    const std::string html = estimate::HtmlTable(Table, 1);
    const std::string text = " sdnum=\"1049;0;@\" style=\"mso-number-format:'\\@'\"";
    EXPECT_NE(html.find("<tr><th" + text + ">Позиция</th><th" + text + ">Масса, кг</th></tr>"),
              std::string::npos);
    EXPECT_NE(html.find("<td" + text + ">Труба &lt;&quot;A&amp;B&quot;&gt;\tдве<br>строки</td>"),
              std::string::npos);
    EXPECT_NE(html.find("<td sdval=\"62831,85\" sdnum=\"1049;\" x:num=\"62831.85\">62831,85</td>"),
              std::string::npos);
    EXPECT_NE(html.find("<tr><td></td><td></td></tr>"), std::string::npos); // no value, no number
}

} // namespace
