/*
 * Writes JSON into a caller's string as the calls come, keeping one flag per open container that
 * says whether it already has an item. separate() runs before each key and value; right after a
 * key it adds nothing. Otherwise it writes a comma before every item but the first, then either a
 * pending line break or, in Spaced mode, a space. lineBreak only records the request, and the next
 * separate() or close() writes it. Calls must nest: each begin is matched by its end, and a key is
 * followed by exactly one value.
 */
#include "estimate/formats/json_writer.h"

#include "calc/count_text.h"
#include "estimate/formats/json_text.h"

namespace estimate {

JsonWriter::JsonWriter(std::string& out, Spacing spacing) : out_(out), spacing_(spacing) {}

void JsonWriter::separate() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (filled_.empty())
        return;
    // In an object's second member, filled_.back() is already true, so a comma is written,
    // followed by the space.
    const bool first = !filled_.back();
    filled_.back() = true;
    if (!first)
        out_ += ',';
    // A line break takes the place of the space after the comma.
    if (!breakLine() && !first && spacing_ == Spacing::Spaced)
        out_ += ' ';
}

bool JsonWriter::breakLine() {
    if (!lineBreak_)
        return false;
    out_ += '\n';
    out_ += indent_;
    lineBreak_ = false;
    return true;
}

JsonWriter& JsonWriter::open(char bracket) {
    separate();
    out_ += bracket;
    filled_.push_back(false);
    return *this;
}

JsonWriter& JsonWriter::close(char bracket) {
    // A pending break comes before the bracket, which puts the end of the positions array on its
    // own line.
    breakLine();
    out_ += bracket;
    filled_.pop_back();
    return *this;
}

JsonWriter& JsonWriter::beginObject() {
    return open('{');
}

JsonWriter& JsonWriter::endObject() {
    return close('}');
}

JsonWriter& JsonWriter::beginArray() {
    return open('[');
}

JsonWriter& JsonWriter::endArray() {
    return close(']');
}

JsonWriter& JsonWriter::key(std::string_view name) {
    separate();
    AppendJsonString(out_, name);
    out_ += spacing_ == Spacing::Spaced ? ": " : ":";
    // This tells the value's separate() to add no comma after the key.
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::string(std::string_view text) {
    separate();
    AppendJsonString(out_, text);
    return *this;
}

JsonWriter& JsonWriter::number(std::string_view numberText) {
    separate();
    AppendJsonNumber(out_, numberText);
    return *this;
}

JsonWriter& JsonWriter::count(std::size_t count) {
    separate();
    out_ += calc::TextFromCount(count);
    return *this;
}

JsonWriter& JsonWriter::boolean(bool value) {
    separate();
    out_ += value ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::null() {
    separate();
    out_ += "null";
    return *this;
}

JsonWriter& JsonWriter::lineBreak(std::string_view indent) {
    lineBreak_ = true;
    indent_ = indent;
    return *this;
}

} // namespace estimate
