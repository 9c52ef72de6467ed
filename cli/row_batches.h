#pragma once

// Rows of a list converted on every processor and written in their order.
// Each thread carries a batch of its own through the three steps: it reads
// records into it, in turn with the others, as a CSV reader must; converts
// them, alongside the others; and writes the output when the batches read
// before it have been written. A batch then stays in one processor's cache
// from its reading to its writing, and memory stays flat however long the
// list: a batch a thread.

#include "estimate/formats/csv.h"
#include "estimate/offer/offer.h"

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cli {

class RowBatch {
public:
    // A record as the reader gave it, copied, since the reader's views go
    // with its next reading: its raw bytes where it has them, its fields
    // views into them, or its fields one by one.
    void add(std::size_t line, const estimate::csv::RecordView& record);
    bool full() const;
    std::size_t size() const { return rows_.size(); }

    std::size_t line(std::size_t row) const { return rows_[row].line; }
    // The record's fields, as views into the batch, and its raw bytes where
    // the reader gave them.
    void fields(std::size_t row, estimate::csv::Fields& into) const;
    std::optional<std::string_view> raw(std::size_t row) const;

    // What converting the batch made of it.
    std::string out;
    std::vector<std::pair<std::size_t, std::string>> invalid; // line, reason
    estimate::OfferSum sum; // of the offer's amounts, where the list is one

    void clear();

private:
    struct Span {
        std::size_t begin;
        std::size_t size;
    };
    struct Row {
        std::size_t line;
        std::optional<Span> raw; // the record's bytes, where the reader gave them
        std::size_t firstField;  // in spans_
        std::size_t fieldCount;
    };
    std::string_view text(Span span) const;

    std::string bytes_;
    std::vector<Span> spans_; // of the rows' fields in bytes_
    std::vector<Row> rows_;
};

class RowBatches {
public:
    // Reads the next records into the batch, as many as it takes; false once
    // the input has no more.
    using Fill = std::function<bool(RowBatch&)>;
    // Converts the batch's records into its output.
    using Convert = std::function<void(RowBatch&)>;
    // Writes what converting the batch made.
    using Done = std::function<void(RowBatch&)>;

    RowBatches(Fill fill, Convert convert, Done done);

    // Runs on every processor until the input ends: `fill` one thread at a
    // time, in the input's order; `convert` on all at once; `done` one
    // thread at a time, in the order the batches were filled.
    void run();

private:
    void work();

    Fill fill_;
    Convert convert_;
    Done done_;
    std::mutex reading_;
    bool ended_ = false;     // the input has no more records
    std::size_t filled_ = 0; // batches handed out by `fill`
    std::mutex writing_;
    std::condition_variable turnTaken_;
    std::size_t turn_ = 0; // the batch whose output is written next
};

} // namespace cli
