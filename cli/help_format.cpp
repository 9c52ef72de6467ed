/*
 * Builds CLI11 help from a caller-given usage: the description, the usage, the positionals, each
 * group's non-positional options, and then the footer. Option lines pad their names to a fixed
 * column counted in UTF-8 characters, and each further line of a description starts under that
 * column.
 */
#include "cli/help_format.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

namespace cli {
namespace {

// The column, in characters, where descriptions start; names this wide or wider push the
// description onto the next line.
constexpr std::size_t NameColumnWidth = 27;

std::size_t CharacterCount(std::string_view utf8) {
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so a two-byte
        // Cyrillic letter counts once.
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// "-s, --shape ФОРМА", or "    --diameter ЧИСЛО" where there is no short name,
// so that the long names stand in one column.
std::string OptionNames(const CLI::Option& option, bool positional) {
    if (positional)
        return option.get_option_text();
    std::string names;
    for (const std::string& name : option.get_snames())
        names += "-" + name + ", ";
    // Four spaces stand in for "-x, " so that the long names line up.
    if (names.empty())
        names = "    ";
    for (std::size_t i = 0; i < option.get_lnames().size(); ++i)
        names += (i > 0 ? ", --" : "--") + option.get_lnames()[i];
    if (!option.get_option_text().empty())
        names += " " + option.get_option_text();
    return names;
}

} // namespace

RussianHelp::RussianHelp(std::string usage) : usage_(std::move(usage)) {
    // Renames CLI11's label for the positionals group.
    label("Positionals", "Аргументы");
}

std::string RussianHelp::make_help(const CLI::App* app, std::string, CLI::AppFormatMode) const {
    std::string help = make_description(app) + usage_ + make_positionals(app);
    // Groups are visited in CLI11's order; a group without non-positional options is skipped,
    // since the positionals are already written above.
    for (const std::string& group : app->get_groups()) {
        const std::vector<const CLI::Option*> options =
            app->get_options([&group](const CLI::Option* option) {
                return option->get_group() == group && option->nonpositional();
            });
        if (!options.empty())
            help += make_group(group, false, options);
    }
    return help + "\n" + app->get_footer() + "\n";
}

std::string RussianHelp::make_option(const CLI::Option* option, bool positional) const {
    const std::string names = "  " + OptionNames(*option, positional);
    const std::string indent(NameColumnWidth, ' ');
    std::string line = names;
    const std::size_t width = CharacterCount(names);
    // For example, names of 20 characters get 7 spaces of padding, while names of 27 or more end
    // the line and the description starts on the next one after 27 spaces.
    line += width < NameColumnWidth ? std::string(NameColumnWidth - width, ' ') : "\n" + indent;
    for (const char c : option->get_description()) {
        line += c;
        // Each line break inside the description is followed by the indent, so the later lines
        // align.
        if (c == '\n')
            line += indent;
    }
    return line + "\n";
}

} // namespace cli
