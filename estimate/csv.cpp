#include "estimate/csv.h"

#include "encoding/codepage_1251.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

namespace estimate::csv {
namespace {

enum class ByteClass : std::uint8_t { Plain, Separator, Quote, CarriageReturn, LineFeed, Binary };

// Control characters other than tab and the line ends never stand in a text
// file: they tell a binary file from CSV.
constexpr std::array<ByteClass, 256> ByteClasses = [] {
    std::array<ByteClass, 256> classes{};
    for (int c = 0; c < 0x20; ++c)
        classes[c] = ByteClass::Binary;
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

// Eight bytes at a time, to find the end of the ASCII run that a field
// begins with: most fields are ASCII throughout.
using Word = std::uint64_t;
constexpr Word HighBits = 0x8080808080808080;

Word WordAt(const char* bytes) {
    Word word = 0;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// The length of the run of Plain bytes that the text begins with. Fields are
// short, so a byte at a time beats any wider test.
std::size_t PlainPrefix(std::string_view text) {
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* c = begin;
    while (c != end && ClassOf(*c) == ByteClass::Plain)
        ++c;
    return static_cast<std::size_t>(c - begin);
}

// The length of the ASCII run that the text begins with.
std::size_t AsciiPrefix(std::string_view text) {
    std::size_t i = 0;
    while (i + sizeof(Word) <= text.size() && (WordAt(text.data() + i) & HighBits) == 0)
        i += sizeof(Word);
    while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80)
        ++i;
    return i;
}

bool IsAscii(std::string_view text) {
    return AsciiPrefix(text) == text.size();
}

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // Cyrillic letters take two bytes: the common case goes first.
        if (lead >= 0xC2 && lead <= 0xDF && i + 1 < text.size() &&
            IsContinuation(static_cast<unsigned char>(text[i + 1]))) {
            i += 2;
            continue;
        }
        std::size_t length = 0;
        char32_t smallest = 0;
        if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            smallest = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            smallest = 0x10000;
        } else {
            return false;
        }
        if (i + length > text.size())
            return false;
        char32_t code = lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if (!IsContinuation(next))
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

bool NeedsQuotes(char c) {
    const ByteClass byteClass = ClassOf(c);
    return byteClass != ByteClass::Plain && byteClass != ByteClass::Binary;
}

void AppendQuotingFields(std::string& out, std::span<const std::string> fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += Separator;
        const std::string& field = fields[i];
        if (std::none_of(field.begin(), field.end(), [](char c) { return NeedsQuotes(c); })) {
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

} // namespace

Reader::Reader(Source source) : source_(std::move(source)) {}

Reader ReaderOf(std::string_view bytes) {
    return Reader([bytes]() mutable { return std::exchange(bytes, std::string_view()); });
}

// The common case, a piece with bytes left, stays cheap: fill() runs once a
// field.
bool Reader::fill() {
    return !chunk_.empty() || refill();
}

bool Reader::refill() {
    if (atStart_) {
        atStart_ = false;
        while (start_.size() < ByteOrderMark.size() && !ended_) {
            const std::string_view piece = source_();
            ended_ = piece.empty();
            start_ += piece;
        }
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

bool Reader::next(Record& record) {
    return read<true>(record);
}

bool Reader::skip() {
    Record unused;
    return read<false>(unused);
}

// Without Keep, the fields are only scanned: their bytes are neither copied
// nor decoded, and `record` stays as it is.
template <bool Keep> bool Reader::read(Record& record) {
    if (error_)
        return false;
    std::size_t fields = 0;
    const auto startField = [&] {
        if constexpr (Keep) {
            if (fields == record.size())
                record.emplace_back();
            else
                record[fields].clear();
        }
        ++fields;
    };
    const auto append = [&](std::string_view text) {
        if constexpr (Keep)
            record[fields - 1] += text;
    };

    State state = State::FieldStart;
    recordLine_ = line_;
    bool any = false; // a record has begun: more than a blank line
    for (;;) {
        if (!fill())
            break;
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

        if (state == State::Quoted) {
            const std::size_t quote = chunk_.find('"');
            const std::string_view text = chunk_.substr(0, quote);
            for (const char c : text) {
                if (ClassOf(c) == ByteClass::Binary) {
                    error_ = ReadError{line_, "Файл не является CSV: двоичные данные"};
                    return false;
                }
                line_ += c == '\n';
            }
            append(text);
            chunk_.remove_prefix(text.size());
            if (quote != std::string_view::npos) {
                chunk_.remove_prefix(1);
                state = State::QuoteInQuoted;
            }
            continue;
        }
        if (state == State::QuoteInQuoted && chunk_.front() == '"') {
            append("\"");
            chunk_.remove_prefix(1);
            state = State::Quoted;
            continue;
        }

        // Unquoted, or after the closing quote: up to the next special byte.
        const std::size_t i = PlainPrefix(chunk_);
        append(chunk_.substr(0, i));
        any = any || i > 0;
        chunk_.remove_prefix(i);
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
            append("\"");
            any = true;
            break;
        case ByteClass::CarriageReturn:
            carriageReturn_ = true;
            [[fallthrough]];
        case ByteClass::LineFeed:
            ++line_;
            if (!any) { // a blank line
                fields = 0;
                state = State::FieldStart;
                recordLine_ = line_;
                break;
            }
            if constexpr (Keep)
                decode(record, fields);
            return true;
        case ByteClass::Binary:
            error_ = ReadError{line_, "Файл не является CSV: двоичные данные"};
            return false;
        case ByteClass::Plain:
            break;
        }
    }

    if (state == State::Quoted) {
        error_ = ReadError{recordLine_, "Кавычка не закрыта до конца файла"};
        return false;
    }
    if (!any)
        return false;
    if (state == State::FieldStart)
        startField(); // the record ends in a separator: its last field is empty
    if constexpr (Keep)
        decode(record, fields);
    return true;
}

// The first record that is not plain ASCII decides the file's encoding; a
// later record that is not UTF-8 is still read as windows-1251.
void Reader::decode(Record& record, std::size_t fields) {
    record.resize(fields);
    bool ascii = true;
    bool utf8 = true;
    for (const std::string& field : record) {
        const std::size_t prefix = AsciiPrefix(field);
        if (prefix == field.size())
            continue;
        ascii = false;
        utf8 = IsUtf8(std::string_view(field).substr(prefix));
        if (!utf8)
            break;
    }
    if (ascii)
        return;
    if (encoding_ == Encoding::Undecided)
        encoding_ = utf8 ? Encoding::Utf8 : Encoding::Windows1251;
    if (encoding_ == Encoding::Utf8 && utf8)
        return;
    for (std::string& field : record) {
        if (!IsAscii(field))
            field = encoding::DecodeCp1251(field).toStdString();
    }
}

// Most records need no quotes: they are copied byte by byte into room made
// once, and a record with a field that needs quotes starts over the longer way.
void AppendRecord(std::string& out, std::span<const std::string> fields) {
    std::size_t size = LineEnd.size() + (fields.empty() ? 0 : fields.size() - 1);
    for (const std::string& field : fields)
        size += field.size();
    const std::size_t start = out.size();
    out.resize(start + size);
    char* to = out.data() + start;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            *to++ = Separator;
        for (const char c : fields[i]) {
            if (NeedsQuotes(c)) {
                out.resize(start);
                AppendQuotingFields(out, fields);
                return;
            }
            *to++ = c;
        }
    }
    std::copy(LineEnd.begin(), LineEnd.end(), to);
}

} // namespace estimate::csv
