/*
 * Reads and writes CSV records whose fields are byte strings. A Reader pulls pieces from its
 * Source until the source gives an empty piece, and next() runs a state machine whose position
 * (chunk_, the pending carriage return, the line count) survives between calls and between pieces,
 * so a field or record may span pieces. The first call skips a byte order mark even when it is
 * split over pieces. Each finished record passes through decode, which settles the file's encoding
 * on the first record that is not plain ASCII and turns windows-1251 fields into UTF-8. After a
 * binary byte or an unclosed quote, error_ is set and every later next() returns false;
 * AppendRecord writes the other way, quoting only fields that need it.
 */
#include "estimate/csv.h"

#include "encoding/codepage_1251.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace estimate::csv {
namespace {

// Only the bytes the reader must act on have their own class; Plain bytes are copied in runs.
enum class ByteClass : std::uint8_t { Plain, Separator, Quote, CarriageReturn, LineFeed, Binary };

// Control characters other than tab and the line ends never stand in a text
// file: they tell a binary file from CSV.
constexpr std::array<ByteClass, 256> ByteClasses = [] {
    // Value-initialised, so every entry starts as Plain (the enum's first value), including all
    // bytes from 0x80 up: the non-ASCII bytes of UTF-8 and windows-1251 text pass through as field
    // text.
    std::array<ByteClass, 256> classes{};
    for (int c = 0; c < 0x20; ++c)
        classes[c] = ByteClass::Binary;
    // Tab is set back to Plain after the loop above has marked all of 0x00 to 0x1F as binary; the
    // order of these two steps matters.
    classes['\t'] = ByteClass::Plain;
    classes['\r'] = ByteClass::CarriageReturn;
    classes['\n'] = ByteClass::LineFeed;
    classes['"'] = ByteClass::Quote;
    classes[static_cast<unsigned char>(Separator)] = ByteClass::Separator;
    classes[0x7F] = ByteClass::Binary;
    return classes;
}();

ByteClass ClassOf(char c) {
    return ByteClasses[static_cast<unsigned char>(c)];
}

// An empty field counts as ASCII.
bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Checks strict UTF-8: lead bytes 0x80 to 0xC1 and 0xF5 up are refused, as are cut-off sequences,
// overlong forms (a code below the smallest for its length), surrogates and codes past 0x10FFFF.
// Example: E0 80 80 decodes to 0, below 0x800, so it is refused.
bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        char32_t smallest = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            smallest = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            smallest = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            smallest = 0x10000;
        } else if (lead >= 0x80) {
            return false;
        }
        if (i + length > text.size())
            return false;
        // The mask keeps the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07
        // for four; for a one-byte character the value is never checked.
        char32_t code = lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        if (length > 1 &&
            (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)))
            return false;
        i += length;
    }
    return true;
}

// An empty field, or one with spaces at its ends, is written without quotes.
bool NeedsQuotes(std::string_view field) {
    return std::any_of(field.begin(), field.end(),
                       [](char c) { return c == Separator || c == '"' || c == '\r' || c == '\n'; });
}

} // namespace

Reader::Reader(Source source) : source_(std::move(source)) {}

// The source hands over the whole view on its first call and an empty view on every call after;
// only the view is kept, so the bytes must outlive the reader.
Reader ReaderOf(std::string_view bytes) {
    return Reader([bytes]() mutable { return std::exchange(bytes, std::string_view()); });
}

// Returns whether unread bytes are left in chunk_. An empty piece from the source means the end,
// so a source must not give one before its end.
bool Reader::fill() {
    if (atStart_) {
        atStart_ = false;
        // The first pieces are gathered until there are at least as many bytes as the mark has, so
        // a mark split over pieces is still seen.
        while (start_.size() < ByteOrderMark.size() && !ended_) {
            const std::string_view piece = source_();
            ended_ = piece.empty();
            start_ += piece;
        }
        // chunk_ views start_, a member, so it stays valid while the rest of this first piece is
        // read.
        chunk_ = start_;
        if (chunk_.starts_with(ByteOrderMark))
            chunk_.remove_prefix(ByteOrderMark.size());
    }
    while (chunk_.empty() && !ended_) {
        chunk_ = source_();
        ended_ = chunk_.empty();
    }
    return !chunk_.empty();
}

// Fields are cleared and reused in place and the vector is trimmed only in decode, so passing the
// same record on every call keeps its strings' storage. Returns false at the end of the input or
// on an error; blank lines are skipped.
bool Reader::next(Record& record) {
    if (error_)
        return false;
    std::size_t fields = 0;
    const auto startField = [&] {
        if (fields == record.size())
            record.emplace_back();
        else
            record[fields].clear();
        ++fields;
    };

    State state = State::FieldStart;
    // recordLine_ is the line the record starts on, for the unclosed-quote message, since line_
    // moves on through quoted line ends.
    recordLine_ = line_;
    bool any = false; // a record has begun: more than a blank line
    for (;;) {
        if (!fill())
            break;
        // The line feed of a CRLF may start the next piece, or even the next call: with pieces
        // "a\r" and "\nb", the record "a" is returned and the following call drops the "\n" here.
        if (carriageReturn_) {
            carriageReturn_ = false;
            if (chunk_.front() == '\n')
                chunk_.remove_prefix(1);
            continue;
        }
        if (state == State::FieldStart) {
            startField();
            if (chunk_.front() == '"') {
                chunk_.remove_prefix(1);
                state = State::Quoted;
                any = true;
                continue;
            }
            state = State::Unquoted;
        }

        // Inside quotes everything up to the next quote is field text, separators and line ends
        // included; with no quote in this piece, npos takes the whole piece and the state stays
        // Quoted for the next one.
        if (state == State::Quoted) {
            const std::size_t quote = chunk_.find('"');
            const std::string_view text = chunk_.substr(0, quote);
            for (const char c : text) {
                if (ClassOf(c) == ByteClass::Binary) {
                    error_ = ReadError{line_, "Файл не является CSV: двоичные данные"};
                    return false;
                }
                // Only line feeds count, so a CRLF inside quotes counts as one line.
                line_ += c == '\n';
            }
            record[fields - 1] += text;
            chunk_.remove_prefix(text.size());
            if (quote != std::string_view::npos) {
                chunk_.remove_prefix(1);
                state = State::QuoteInQuoted;
            }
            continue;
        }
        // A doubled quote inside a quoted field is one quote; the state survives fill(), so the
        // two quotes may sit in different pieces.
        if (state == State::QuoteInQuoted && chunk_.front() == '"') {
            record[fields - 1] += '"';
            chunk_.remove_prefix(1);
            state = State::Quoted;
            continue;
        }

        // Unquoted, or after the closing quote: up to the next special byte.
        // Past a closing quote the field goes on unquoted, so that a later
        // quote is kept as it is wherever the input's pieces end.
        state = State::Unquoted;
        // Scans the run of plain bytes in one pass rather than a byte at a time.
        std::size_t i = 0;
        while (i < chunk_.size() && ClassOf(chunk_[i]) == ByteClass::Plain)
            ++i;
        record[fields - 1].append(chunk_.data(), i);
        any = any || i > 0;
        chunk_.remove_prefix(i);
        // The piece ended inside the field: the loop fetches the next piece and goes on in the
        // same state.
        if (chunk_.empty())
            continue;
        const char c = chunk_.front();
        chunk_.remove_prefix(1);
        switch (ClassOf(c)) {
        case ByteClass::Separator:
            state = State::FieldStart;
            any = true;
            break;
        case ByteClass::Quote: // a quote inside an unquoted field is kept as it is
            record[fields - 1] += '"';
            any = true;
            break;
        // A lone CR, a lone LF and a CRLF each end the line and count it once.
        case ByteClass::CarriageReturn:
            carriageReturn_ = true;
            [[fallthrough]];
        case ByteClass::LineFeed:
            ++line_;
            // Nothing but a line end since the record began; the field startField made is dropped.
            // A line holding only "" sets any, so it reads as a record with one empty field.
            if (!any) { // a blank line
                fields = 0;
                state = State::FieldStart;
                recordLine_ = line_;
                break;
            }
            decode(record, fields);
            return true;
        case ByteClass::Binary:
            error_ = ReadError{line_, "Файл не является CSV: двоичные данные"};
            return false;
        case ByteClass::Plain:
            break;
        }
    }

    // The input ended inside quotes; the error names the line where the record began.
    if (state == State::Quoted) {
        error_ = ReadError{recordLine_, "Кавычка не закрыта до конца файла"};
        return false;
    }
    // Nothing but blank lines were left: the end of the input.
    if (!any)
        return false;
    if (state == State::FieldStart)
        startField(); // the record ends in a separator: its last field is empty
    decode(record, fields);
    return true;
}

// The first record that is not plain ASCII decides the file's encoding; a
// later record that is not UTF-8 is still read as windows-1251.
void Reader::decode(Record& record, std::size_t fields) {
    // Drops the fields left over from a longer record read into the same vector earlier.
    record.resize(fields);
    // All-ASCII records read the same in either encoding, so they leave the encoding undecided.
    if (std::all_of(record.begin(), record.end(), [](const std::string& f) { return IsAscii(f); }))
        return;
    const bool utf8 =
        std::all_of(record.begin(), record.end(), [](const std::string& f) { return IsUtf8(f); });
    if (encoding_ == Encoding::Undecided)
        encoding_ = utf8 ? Encoding::Utf8 : Encoding::Windows1251;
    // In a windows-1251 file every non-ASCII field is converted, even one that happens to be valid
    // UTF-8.
    if (encoding_ == Encoding::Utf8 && utf8)
        return;
    for (std::string& field : record) {
        if (!IsAscii(field))
            field = encoding::DecodeCp1251(field).toStdString();
    }
}

// A quote in a quoted field is doubled: a"b is written as "a""b". A record of no fields is just
// the line end.
void AppendRecord(std::string& out, std::span<const std::string> fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += Separator;
        const std::string& field = fields[i];
        if (!NeedsQuotes(field)) {
            out += field;
            continue;
        }
        out += '"';
        for (const char c : field) {
            if (c == '"')
                out += '"';
            out += c;
        }
        out += '"';
    }
    out += LineEnd;
}

} // namespace estimate::csv
