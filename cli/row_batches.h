#pragma once

// Rows of a list converted on every processor and written in their order.
// One thread reads the records, as a CSV reader must, into batches; the
// others convert a batch at a time, each into its own output, and so does
// the reading thread while it waits; it writes the batches as they come
// back, oldest first. Only a few
// batches are out at once, so memory stays flat however long the list.

#include "estimate/csv.h"

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace cli {

class RowBatch {
public:
    // A record as the reader gave it: its fields and the bytes of raw() are
    // copied, since the reader's views go with its next reading.
    void add(std::size_t line, const estimate::csv::Fields& fields,
             std::optional<std::string_view> raw);
    bool full() const;
    bool empty() const { return rows_.empty(); }
    std::size_t size() const { return rows_.size(); }

    std::size_t line(std::size_t row) const { return rows_[row].line; }
    // The record's fields, as views into the batch.
    void fields(std::size_t row, estimate::csv::Fields& into) const;
    std::optional<std::string_view> raw(std::size_t row) const;

    // What converting the batch made of it.
    std::string out;
    std::vector<std::pair<std::size_t, std::string>> invalid; // line, reason

    void clear();

private:
    struct Span {
        std::size_t begin;
        std::size_t size;
    };
    struct Row {
        std::size_t line;
        std::optional<Span> raw; // the record's bytes, where the reader gave them
        std::size_t firstField;  // in spans_, where it did not
        std::size_t fieldCount;
    };
    std::string_view text(Span span) const;

    std::string bytes_;
    std::vector<Span> spans_; // of fields copied one by one into bytes_
    std::vector<Row> rows_;
};

class RowBatches {
public:
    using Convert = std::function<void(RowBatch&)>;
    using Done = std::function<void(RowBatch&)>;

    // `convert` runs on the converting threads, one batch each at a time;
    // `done` on the reading thread, in the batches' order.
    RowBatches(Convert convert, Done done);
    RowBatches(const RowBatches&) = delete;
    RowBatches& operator=(const RowBatches&) = delete;
    ~RowBatches();

    // The batch to fill: when all are out, the oldest is waited for and
    // handed to `done` first.
    RowBatch& filling();
    // Hands the batch being filled to the converting threads.
    void submit();
    // Submits what is filled and hands every batch still out to `done`.
    void finish();

private:
    enum class Stage { Free, Filling, Queued, Converting, Converted };
    struct Slot {
        RowBatch batch;
        Stage stage = Stage::Free;
    };

    Stage stage(const Slot& slot);
    void setStage(Slot& slot, Stage stage);
    // Converts the batch queued next; the lock is held before and after.
    void convertNext(std::unique_lock<std::mutex>& lock);
    void work();
    void giveBackOldest();

    Convert convert_;
    Done done_;
    std::vector<Slot> slots_;
    std::size_t oldest_ = 0; // the slot handed back next
    std::size_t fill_ = 0;   // the slot filled next
    std::size_t queued_ = 0; // the slot converted next
    bool filling_ = false;   // the slot at fill_ is being filled
    bool stopping_ = false;
    std::mutex mutex_;
    std::condition_variable work_;
    std::condition_variable converted_;
    std::vector<std::jthread> threads_;
};

} // namespace cli
