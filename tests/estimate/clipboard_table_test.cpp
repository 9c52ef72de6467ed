#include "estimate/formats/clipboard_table.h"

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

// A value from an imported file is any text at all: in an attribute or in a
// cell, none of its characters ends the markup around it.
TEST(ClipboardTable, HtmlEscapesEveryValueWhereverItStands) {
    const std::string hostile = "1\"><img src=x onerror='alert(1)'>&\n";
    const std::string html = estimate::HtmlTable({{{hostile, true}, {hostile, false}}}, 0);
    const std::string escaped = "1&quot;&gt;&lt;img src=x onerror=&#39;alert(1)&#39;&gt;&amp;";
    EXPECT_EQ(html.find("<img"), std::string::npos);
    EXPECT_NE(html.find("<td sdval=\"" + escaped + "&#10;\" sdnum=\"1049;\" x:num=\"" + escaped +
                        "&#10;\">" + escaped + "<br></td>"),
              std::string::npos)
        << html;
    EXPECT_NE(html.find(">" + escaped + "<br></td></tr>"), std::string::npos) << html;
}

} // namespace

namespace grouped {

// A grouped number shows its groups and carries its value without them, so
// that a spreadsheet takes it as a number.
TEST(HtmlTable, GivesAGroupedCellsValueWithoutItsGroups) {
    const std::string html = estimate::HtmlTable({{{"20\u202F898,60", true}}}, 0);
    EXPECT_NE(html.find("sdval=\"20898,60\""), std::string::npos) << html;
    EXPECT_NE(html.find("x:num=\"20898.60\""), std::string::npos) << html;
    EXPECT_NE(html.find(">20\u202F898,60</td>"), std::string::npos) << html;
    EXPECT_EQ(estimate::TabSeparatedText({{{"20\u202F898,60", true}}}), "20\u202F898,60\n");
}

} // namespace grouped
