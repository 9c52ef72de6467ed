#pragma once

// CLI11's help laid out for Russian texts: a usage of several lines, one
// blank line between the groups, and the columns aligned by characters rather
// than bytes, since a Cyrillic letter takes two bytes of UTF-8.

#include <CLI/CLI.hpp>
#include <string>

namespace cli {

class RussianHelp : public CLI::Formatter {
public:
    explicit RussianHelp(std::string usage);

    std::string make_help(const CLI::App* app, std::string name,
                          CLI::AppFormatMode mode) const override;
    std::string make_option(const CLI::Option* option, bool positional) const override;

private:
    std::string usage_;
};

} // namespace cli
