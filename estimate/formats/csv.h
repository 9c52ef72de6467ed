#pragma once

// The CSV format that lists of pipes are exchanged in with spreadsheets:
// fields separated by ';', quoted as RFC 4180 says (a field holding ';', '"',
// CR or LF stands in double quotes, its quotes doubled), numbers with a
// decimal comma. Written as UTF-8 with a byte-order mark and CRLF line ends;
// read with or without the mark, with CRLF or LF, as windows-1251 where the
// bytes are not UTF-8, and as UTF-16 after its byte-order mark. Records stream through: nothing
// holds a whole file.

#include "text/utf16.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace estimate::csv {

inline constexpr char Separator = ';';
inline constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
inline constexpr std::string_view LineEnd = "\r\n";
// The longest field a reader takes, in bytes: a longer one is an error of its
// line rather than memory that grows with the input. skip() finds it in a
// quoted field; an unquoted one is no longer than its line.
inline constexpr std::size_t MaxFieldBytes = std::size_t{1} << 20;

// A record's fields, in UTF-8.
using Record = std::vector<std::string>;
// A record's fields as views, where a reading needs no copy of them.
using Fields = std::vector<std::string_view>;

// A record as views, valid until the next reading.
struct RecordView {
    // Into the input where a field stands in it as it is, into the reader's
    // own room otherwise: a long list is read without copying its fields.
    Fields fields;
    // The record's bytes, separators and all, as they stood in the input,
    // where writing its fields again gives exactly them: they stood in one
    // piece, held no quote and no text that the writer marks, and needed no
    // decoding. The fields are then views into them.
    std::optional<std::string_view> raw;
};

struct ReadError {
    std::size_t line;    // from 1
    std::string message; // Russian, for the user
};

class Reader {
public:
    // Gives the next piece of the input, and an empty one at its end. A view
    // stays valid until the next call.
    using Source = std::function<std::string_view()>;

    explicit Reader(Source source);

    // Reads the next record. False at the end of the input, and at the first
    // error, after which error() tells what it is. Blank lines are no
    // records.
    bool next(RecordView& record);
    // The same into `record`, reusing its strings.
    bool next(Record& record);

    // Reads the next record as next() does, without keeping its fields: for
    // a first reading that only checks that the input is CSV.
    bool skip();
    // Reads every record left as skip() does, passing whole lines of plain
    // fields at once: for a check of a whole input. True where the input
    // ends with no error.
    bool skipToEnd();

    const std::optional<ReadError>& error() const { return error_; }

    // The line on which the last record read begins, from 1.
    std::size_t line() const { return recordLine_; }

private:
    enum class State { FieldStart, Unquoted, Quoted, QuoteInQuoted };
    enum class Encoding { Undecided, Utf8, Windows1251 };
    enum class Policy { Keep, Skip };

    // The one reading of a record, field by field: Keep makes its fields,
    // Skip only finds where it ends and whether it is CSV.
    template <Policy policy> bool read(RecordView* record);
    // Makes the piece hold the next byte of a line; false at the end.
    bool fill();
    bool refill();
    bool fetch();
    // The UTF-8 of a piece of UTF-16 input; the end of the input at `end`.
    std::string_view decoded(std::string_view piece, bool end);
    void giveRaw(RecordView& record, std::string_view raw);
    // next() for a record of plain fields that ends within the piece.
    bool nextPlain(RecordView& record);
    // Whether the `length` bytes at the piece's start are a record's whole
    // line, with its end in the piece; and passing them and that end.
    bool endsLine(std::size_t length) const;
    void passLine(std::size_t length);
    // The length of the quoted text at the start of the piece, up to the
    // next quote or the piece's end, whose lines it counts; nothing, with the
    // error set, at a byte that no text holds.
    std::optional<std::size_t> quotedText();
    bool amongUtf8Lines(std::string_view raw);
    // Gives whether it decoded the fields from windows-1251.
    bool decode(Fields& fields, std::optional<std::string_view> raw);

    Source source_;
    std::string start_; // the input's first bytes, where a byte-order mark may stand
    std::string_view chunk_;
    std::optional<text::Utf16Decoder> utf16_; // for input that began with its mark
    std::string decoded_;                     // the UTF-8 of the last piece of it
    std::size_t pieces_ = 0;                  // how many pieces have been asked for
    bool atStart_ = true;
    bool ended_ = false;
    bool carriageReturn_ = false; // the last line ended in CR
    std::size_t line_ = 1;
    std::size_t recordLine_ = 0;
    Encoding encoding_ = Encoding::Undecided;
    std::optional<ReadError> error_;
    std::string_view piece_;                    // the last piece fetched
    std::optional<std::string_view> utf8Lines_; // its whole lines, where they are UTF-8
    Record own_;                                // fields that are no views of the input
    RecordView view_;                           // for next(Record&)
};

// A reader over bytes held in memory.
Reader ReaderOf(std::string_view bytes);

// Appends one record with its line end, quoting the fields that need it. A
// text that a spreadsheet would run as a formula (beginning with = + - @, a
// tab or CR, and no number) gets a quote in front, as OWASP advises.
// Unmarked() takes that quote off again.
void AppendRecord(std::string& out, std::span<const std::string> fields);
void AppendRecord(std::string& out, std::span<const std::string_view> fields);

// Whether writing the fields gives them as they stand: none gets the mark.
bool WrittenAsTheyStand(const Fields& fields);

// A field as it was before the writer marked it.
std::string_view Unmarked(std::string_view field);

// The same as AppendRecord() for a record whose first fields are the raw
// bytes of a record read, and the rest `fields`.
void AppendRecord(std::string& out, std::string_view raw, std::span<const std::string_view> fields);

// How many LF bytes the text holds: for a reading that counts lines ahead of
// the reader.
std::size_t LineFeeds(std::string_view text);

} // namespace estimate::csv
