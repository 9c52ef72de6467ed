#pragma once

// JSON as the program writes it, its document and the batch command's
// answers: straight into a string, a long list without a tree of it first.
// The writer puts the separators between members and items itself, so a
// caller only names what it writes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace estimate {

class JsonWriter {
public:
    // The document has a space after each comma and colon, the batch
    // command's answers none.
    enum class Spacing : std::uint8_t { Compact, Spaced };

    JsonWriter(std::string& out, Spacing spacing);

    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    // Names the next member of the object open; its value follows.
    JsonWriter& key(std::string_view name);

    JsonWriter& string(std::string_view text);
    // A number text with a decimal comma; null where it is empty, as for no
    // value.
    JsonWriter& number(std::string_view numberText);
    JsonWriter& count(std::size_t count);
    JsonWriter& boolean(bool value);
    JsonWriter& null();

    // Puts the next member or item, or else the end of what is open, on a
    // line of its own after `indent`: the document's positions one a line.
    JsonWriter& lineBreak(std::string_view indent = {});

private:
    // Before a member or a value: the separator where one is due.
    void separate();
    // Writes the line break asked for, if any; whether it did.
    bool breakLine();
    JsonWriter& open(char bracket);
    JsonWriter& close(char bracket);

    std::string& out_;
    Spacing spacing_;
    std::vector<bool> filled_; // of each object and array open: it has an item
    bool afterKey_ = false;
    bool lineBreak_ = false;
    std::string_view indent_;
};

} // namespace estimate
