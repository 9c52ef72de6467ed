#include "estimate/formats/csv.h"

#include "calc/count_text.h"
#include "calc/number_text.h"
#include "estimate/formats/csv_bytes.h"
#include "text/codepage_1251.h"

#include <algorithm>
#include <array>
#include <functional>
#include <utility>

namespace estimate::csv {
namespace {

using bytes::ByteClass;
using bytes::ClassOf;

constexpr const char* BinaryMessage = "Файл не является CSV: двоичные данные";

// A spreadsheet takes a cell that begins with one of these for a formula (a
// tab or CR before one as well). Such a text gets a quote in front, as OWASP
// advises against CSV injection, so that it shows as the text it is; a number
// ("-5", "-1,5") stays a number.
constexpr std::string_view FormulaStarts = "=+-@\t\r";
constexpr char TextMark = '\'';

constexpr std::array<bool, 256> FormulaStartBytes = [] {
    std::array<bool, 256> starts{};
    for (const char c : FormulaStarts)
        starts[static_cast<unsigned char>(c)] = true;
    return starts;
}();

bool StartsLikeAFormula(char c) {
    return FormulaStartBytes[static_cast<unsigned char>(c)];
}

// Whether a field may need the mark at all: most fields begin with none of
// the characters, and are passed at a glance.
bool MayNeedTextMark(std::string_view field) {
    return !field.empty() && (StartsLikeAFormula(field.front()) || field.front() == TextMark);
}

// A text that begins with the mark and then reads as a marked one is marked
// too, so that taking one mark off on reading gives every text back.
bool NeedsTextMark(std::string_view field) {
    if (!MayNeedTextMark(field))
        return false;
    if (field.front() == TextMark)
        return NeedsTextMark(field.substr(1));
    return !calc::NumberFromText(field);
}

ReadError FieldTooLong(std::size_t line) {
    return {line, "Поле длиннее " + calc::TextFromCount(MaxFieldBytes) + " байт"};
}

void AppendQuotingFields(std::string& out, std::span<const std::string_view> fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += Separator;
        const std::string_view field = fields[i];
        const bool quoted = std::any_of(field.begin(), field.end(), bytes::NeedsQuotes);
        if (quoted)
            out += '"';
        if (NeedsTextMark(field))
            out += TextMark;
        for (const char c : field) {
            if (c == '"')
                out += '"';
            out += c;
        }
        if (quoted)
            out += '"';
    }
    out += LineEnd;
}

} // namespace

bool WrittenAsTheyStand(const Fields& fields) {
    // A list's records are checked as they are read: the glance is made
    // here, where it costs no call.
    return std::none_of(fields.begin(), fields.end(), [](std::string_view field) {
        return MayNeedTextMark(field) && NeedsTextMark(field);
    });
}

std::string_view Unmarked(std::string_view field) {
    if (!field.empty() && field.front() == TextMark && NeedsTextMark(field.substr(1)))
        field.remove_prefix(1);
    return field;
}

Reader::Reader(Source source) : source_(std::move(source)) {}

Reader ReaderOf(std::string_view bytes) {
    return Reader([bytes]() mutable { return std::exchange(bytes, std::string_view()); });
}

// The common case, a piece with bytes left, stays cheap: fill() runs once a
// field.
bool Reader::fill() {
    return (!chunk_.empty() && !carriageReturn_) || refill();
}

// After a line that ended in CR, an LF that follows belongs to that line end,
// whether it stands in the same piece or in the next.
bool Reader::refill() {
    for (;;) {
        if (chunk_.empty() && !fetch())
            return false;
        if (!carriageReturn_)
            return true;
        carriageReturn_ = false;
        if (chunk_.front() == '\n')
            chunk_.remove_prefix(1);
    }
}

bool Reader::fetch() {
    ++pieces_;
    if (atStart_) {
        atStart_ = false;
        while (start_.size() < ByteOrderMark.size() && !ended_) {
            const std::string_view piece = source_();
            ended_ = piece.empty();
            start_ += piece;
        }
        chunk_ = start_;
        if (chunk_.starts_with(ByteOrderMark)) {
            chunk_.remove_prefix(ByteOrderMark.size());
        } else if (const auto order = text::Utf16ByteOrder(chunk_)) {
            utf16_.emplace(*order);
            chunk_ = decoded(chunk_.substr(text::Utf16MarkSize), ended_);
        }
    }
    // The first piece, held whole for its mark, is read: its memory goes.
    if (chunk_.empty() && !start_.empty())
        std::string().swap(start_);
    while (chunk_.empty() && !ended_) {
        const std::string_view piece = source_();
        ended_ = piece.empty();
        chunk_ = utf16_ ? decoded(piece, ended_) : piece;
    }
    piece_ = chunk_;
    utf8Lines_.reset();
    return !chunk_.empty();
}

// The lines that a piece holds whole, from its first line end to its last,
// are checked for UTF-8 at once, faster than line by line, when a record
// needs it first: a record among them then needs no check of its own.
bool Reader::amongUtf8Lines(std::string_view raw) {
    if (!utf8Lines_) {
        const std::size_t first = piece_.find('\n');
        const std::size_t last = piece_.rfind('\n');
        const std::string_view lines =
            first == last ? std::string_view() : piece_.substr(first + 1, last - first - 1);
        utf8Lines_ = bytes::IsUtf8(lines) ? lines : std::string_view();
    }
    const std::less_equal<const char*> notAfter;
    return !utf8Lines_->empty() && notAfter(utf8Lines_->data(), raw.data()) &&
           notAfter(raw.data() + raw.size(), utf8Lines_->data() + utf8Lines_->size());
}

std::string_view Reader::decoded(std::string_view piece, bool end) {
    decoded_.clear();
    utf16_->decode(piece, decoded_);
    if (end)
        utf16_->finish(decoded_);
    return decoded_;
}

std::optional<std::size_t> Reader::quotedText() {
    const std::string_view text = chunk_.substr(0, chunk_.find('"'));
    for (const char c : text) {
        if (ClassOf(c) == ByteClass::Binary) {
            error_ = ReadError{line_, BinaryMessage};
            return std::nullopt;
        }
        line_ += c == '\n';
    }
    return text.size();
}

bool Reader::next(RecordView& record) {
    return read<Policy::Keep>(&record);
}

bool Reader::next(Record& record) {
    if (!next(view_))
        return false;
    record.assign(view_.fields.begin(), view_.fields.end());
    return true;
}

bool Reader::skip() {
    return read<Policy::Skip>(nullptr);
}

// Reading and skipping pass a record alike: a run of bytes that neither ends
// a line, nor opens a quoted field, nor tells a binary file at once, quoted
// text up to its next quote at once, and the bytes between one at a time.
// Reading cuts the runs' fields at their separators and makes them in own_;
// skipping counts the bytes of quoted fields only, since an unquoted one is
// no longer than its line.
template <Reader::Policy policy> bool Reader::read(RecordView* record) {
    constexpr bool keep = policy == Policy::Keep;
    if constexpr (keep)
        record->raw.reset();
    if (error_)
        return false;
    std::size_t fields = 0;
    std::size_t quotedBytes = 0; // of the field being skipped
    const auto startField = [&] {
        if constexpr (keep) {
            if (fields == own_.size())
                own_.emplace_back();
            else
                own_[fields].clear();
        }
        ++fields;
    };
    const auto tooLong = [&](std::size_t size) {
        if (size <= MaxFieldBytes)
            return false;
        error_ = FieldTooLong(line_);
        return true;
    };
    const auto take = [&](std::string_view text) {
        if constexpr (keep) {
            std::string& field = own_[fields - 1];
            field += text;
            return !tooLong(field.size());
        } else {
            quotedBytes += text.size();
            return !tooLong(quotedBytes);
        }
    };
    // Where the record's bytes begin, while they stand in one piece: they are
    // then checked for UTF-8 in one go rather than field by field.
    const char* begin = nullptr;
    std::size_t piece = 0;
    bool quotes = false;

    State state = State::FieldStart;
    recordLine_ = line_;
    bool any = false; // a record has begun: more than a blank line
    for (;;) {
        if (!fill())
            break;
        if (fields == 0) {
            if constexpr (keep) {
                if (nextPlain(*record))
                    return true;
                begin = chunk_.data();
                piece = pieces_;
            }
            startField();
        }
        if (state == State::FieldStart && chunk_.front() == '"') {
            chunk_.remove_prefix(1);
            quotedBytes = 0;
            state = State::Quoted;
            any = true;
            quotes = true;
            continue;
        }
        if (state == State::Quoted) {
            const std::optional<std::size_t> length = quotedText();
            if (!length || !take(chunk_.substr(0, *length)))
                return false;
            chunk_.remove_prefix(*length);
            if (!chunk_.empty()) {
                chunk_.remove_prefix(1);
                state = State::QuoteInQuoted;
            }
            continue;
        }
        if (state == State::QuoteInQuoted && chunk_.front() == '"') {
            if (!take("\""))
                return false;
            chunk_.remove_prefix(1);
            state = State::Quoted;
            continue;
        }

        // Unquoted, or what follows a closing quote: plain, a quote in it too.
        std::size_t start = 0;
        bool overlong = false;
        const auto cut = [&](std::size_t end) {
            if constexpr (keep) {
                std::string& field = own_[fields - 1];
                field += chunk_.substr(start, end - start);
                overlong = overlong || field.size() > MaxFieldBytes;
            }
        };
        const std::size_t length = bytes::QuietRun(chunk_, [&](std::size_t separator) {
            if constexpr (keep) {
                cut(separator);
                start = separator + 1;
                startField();
            }
        });
        cut(length);
        if (overlong && tooLong(MaxFieldBytes + 1))
            return false;
        if (length > 0) {
            any = true;
            state = chunk_[length - 1] == Separator ? State::FieldStart : State::Unquoted;
        } else if (state == State::QuoteInQuoted) {
            state = State::Unquoted;
        }
        chunk_.remove_prefix(length);
        if (chunk_.empty() || (state == State::FieldStart && chunk_.front() == '"'))
            continue;
        const char c = chunk_.front();
        chunk_.remove_prefix(1);
        if (c == '\r' || c == '\n') {
            carriageReturn_ = c == '\r';
            ++line_;
            if (!any) { // a blank line
                fields = 0;
                state = State::FieldStart;
                recordLine_ = line_;
                continue;
            }
            if constexpr (keep) {
                std::optional<std::string_view> raw;
                if (piece == pieces_)
                    raw.emplace(begin, static_cast<std::size_t>(chunk_.data() - 1 - begin));
                record->fields.assign(own_.begin(),
                                      own_.begin() + static_cast<std::ptrdiff_t>(fields));
                const bool decoded = decode(record->fields, raw);
                if (raw && !decoded && !quotes && WrittenAsTheyStand(record->fields))
                    giveRaw(*record, *raw);
            }
            return true;
        }
        if (ClassOf(c) == ByteClass::Binary) {
            error_ = ReadError{line_, BinaryMessage};
            return false;
        }
        // A tab, or a quote inside an unquoted field, kept as it is.
        if constexpr (keep) {
            if (!take(std::string_view(&c, 1)))
                return false;
        }
        quotes = quotes || c == '"';
        any = true;
        state = State::Unquoted;
    }

    if (state == State::Quoted) {
        error_ = ReadError{recordLine_, "Кавычка не закрыта до конца файла"};
        return false;
    }
    if (!any)
        return false;
    if constexpr (keep) {
        record->fields.assign(own_.begin(), own_.begin() + static_cast<std::ptrdiff_t>(fields));
        decode(record->fields, std::nullopt);
    }
    return true;
}

// The fields made in own_ are cut again from the raw bytes, which hold no
// quote, so that a record's fields are always views into its raw bytes.
void Reader::giveRaw(RecordView& record, std::string_view raw) {
    record.raw = raw;
    record.fields.clear();
    std::size_t start = 0;
    bytes::Separators(raw, [&](std::size_t separator) {
        record.fields.push_back(raw.substr(start, separator - start));
        start = separator + 1;
    });
    record.fields.push_back(raw.substr(start));
}

// Most records of a list stand whole in one piece and hold neither a quote
// nor a tab: the bytes up to the line end are then found in one pass, and the
// fields cut from them at the separators, rather than byte by byte. Gives
// false, having read nothing, for any other record.
bool Reader::nextPlain(RecordView& record) {
    Fields& fields = record.fields;
    fields.clear();
    std::size_t start = 0;
    const std::size_t length = bytes::QuietRun(chunk_, [&](std::size_t separator) {
        fields.push_back(chunk_.substr(start, separator - start));
        start = separator + 1;
    });
    if (!endsLine(length))
        return false;
    const std::string_view line = chunk_.substr(0, length);
    fields.push_back(line.substr(start));
    passLine(length);
    if (!decode(fields, line) && WrittenAsTheyStand(fields))
        record.raw = line;
    return true;
}

bool Reader::endsLine(std::size_t length) const {
    return length > 0 && length < chunk_.size() &&
           (chunk_[length] == '\r' || chunk_[length] == '\n');
}

void Reader::passLine(std::size_t length) {
    carriageReturn_ = chunk_[length] == '\r';
    chunk_.remove_prefix(length + 1);
    ++line_;
}

bool Reader::skipToEnd() {
    for (;;) {
        // Between two records: the plain lines ahead are passed whole.
        if (!error_ && fill()) {
            const bytes::PlainLines plain = bytes::PlainLinesPrefix(chunk_);
            chunk_.remove_prefix(plain.length);
            line_ += plain.lines;
        }
        if (!skip())
            return !error_;
    }
}

// The first record that is not plain ASCII decides the file's encoding; a
// later record that is not UTF-8 is still read as windows-1251. `raw` holds
// the record's bytes as they stood in the input, where they stood in one
// piece: its separators and quotes are ASCII, so where it is ASCII or UTF-8
// its fields are too, and one test of it spares a test of each field.
bool Reader::decode(Fields& fields, std::optional<std::string_view> raw) {
    if (encoding_ == Encoding::Utf8 && raw && amongUtf8Lines(*raw))
        return false;
    bool ascii = true;
    bool utf8 = true;
    const auto check = [&](std::string_view text) {
        const std::size_t prefix = bytes::AsciiPrefix(text);
        if (prefix == text.size())
            return true;
        ascii = false;
        utf8 = bytes::IsUtf8(text.substr(prefix));
        return utf8;
    };
    // Quotes may split a character that the field joins again: a record that
    // is no UTF-8 as it stood is looked at field by field.
    if (!raw || !check(*raw)) {
        ascii = true;
        utf8 = true;
        for (const std::string_view field : fields) {
            if (!check(field))
                break;
        }
    }
    if (ascii)
        return false;
    if (encoding_ == Encoding::Undecided)
        encoding_ = utf8 ? Encoding::Utf8 : Encoding::Windows1251;
    if (encoding_ == Encoding::Utf8 && utf8)
        return false;
    if (own_.size() < fields.size())
        own_.resize(fields.size()); // only where no field is made in it yet
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (bytes::AsciiPrefix(fields[i]) != fields[i].size()) {
            own_[i] = text::Utf8FromCp1251(fields[i]);
            fields[i] = own_[i];
        }
    }
    return true;
}

namespace {

// Most records need no quotes: they are copied into room made once, after a
// read record's raw bytes where they follow them, and a record with a field
// that needs quotes starts over the longer way.
void AppendFields(std::string& out, std::optional<std::string_view> raw,
                  std::span<const std::string_view> fields) {
    const std::string_view first = raw.value_or(std::string_view());
    // A separator after each field but the last, and after the raw bytes.
    const std::size_t separators = fields.size() + (raw ? 1 : 0);
    std::size_t size = first.size() + LineEnd.size() + (separators > 0 ? separators - 1 : 0);
    for (const std::string_view field : fields)
        size += field.size();
    const std::size_t start = out.size();
    out.resize(start + size);
    char* to = std::copy(first.begin(), first.end(), out.data() + start);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0 || raw)
            *to++ = Separator;
        // The glance first, where it costs no call.
        to = MayNeedTextMark(fields[i]) && NeedsTextMark(fields[i])
                 ? nullptr
                 : bytes::CopyUnquoted(fields[i], to);
        if (!to) {
            out.resize(start + first.size());
            if (raw)
                out += Separator;
            AppendQuotingFields(out, fields);
            return;
        }
    }
    std::copy(LineEnd.begin(), LineEnd.end(), to);
}

} // namespace

void AppendRecord(std::string& out, std::span<const std::string_view> fields) {
    AppendFields(out, std::nullopt, fields);
}

std::size_t LineFeeds(std::string_view text) {
    return bytes::LineFeeds(text);
}

void AppendRecord(std::string& out, std::span<const std::string> fields) {
    const Fields views(fields.begin(), fields.end());
    AppendRecord(out, views);
}

// A record's raw bytes are only bytes that writing their fields would give
// back, so they go out as they stand.
void AppendRecord(std::string& out, std::string_view raw,
                  std::span<const std::string_view> fields) {
    AppendFields(out, raw, fields);
}

} // namespace estimate::csv
