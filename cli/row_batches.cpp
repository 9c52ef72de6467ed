#include "cli/row_batches.h"

#include <algorithm>
#include <thread>

namespace cli {
namespace {

// Large enough that a thread's turns at reading and writing cost little
// against converting the batch, small enough that a batch a thread holds
// little memory and stays in its processor's cache.
constexpr std::size_t BatchRows = 512;
constexpr std::size_t BatchBytes = std::size_t{1} << 15;
constexpr unsigned MostThreads = 8;

} // namespace

void RowBatch::add(std::size_t line, const estimate::csv::RecordView& record) {
    Row& row = rows_.emplace_back(Row{line, std::nullopt, spans_.size(), record.fields.size()});
    if (!record.raw) {
        for (const std::string_view field : record.fields) {
            spans_.push_back({bytes_.size(), field.size()});
            bytes_ += field;
        }
        return;
    }
    // The fields are views into the raw bytes: copied with them at once.
    const std::size_t begin = bytes_.size();
    bytes_ += *record.raw;
    row.raw = Span{begin, record.raw->size()};
    for (const std::string_view field : record.fields)
        spans_.push_back(
            {begin + static_cast<std::size_t>(field.data() - record.raw->data()), field.size()});
}

bool RowBatch::full() const {
    return rows_.size() >= BatchRows || bytes_.size() >= BatchBytes;
}

std::string_view RowBatch::text(Span span) const {
    return {bytes_.data() + span.begin, span.size};
}

void RowBatch::fields(std::size_t row, estimate::csv::Fields& into) const {
    const Row& r = rows_[row];
    into.resize(r.fieldCount);
    for (std::size_t at = 0; at < r.fieldCount; ++at)
        into[at] = text(spans_[r.firstField + at]);
}

std::optional<std::string_view> RowBatch::raw(std::size_t row) const {
    if (const std::optional<Span>& raw = rows_[row].raw)
        return text(*raw);
    return std::nullopt;
}

void RowBatch::clear() {
    bytes_.clear();
    spans_.clear();
    rows_.clear();
    out.clear();
    invalid.clear();
    sum = {};
}

RowBatches::RowBatches(Fill fill, Convert convert, Done done)
    : fill_(std::move(fill)), convert_(std::move(convert)), done_(std::move(done)) {}

void RowBatches::run() {
    const unsigned processors = std::clamp(std::thread::hardware_concurrency(), 1U, MostThreads);
    std::vector<std::jthread> others;
    for (unsigned i = 1; i < processors; ++i)
        others.emplace_back([this] { work(); });
    work();
}

void RowBatches::work() {
    RowBatch batch;
    for (;;) {
        std::size_t number = 0;
        {
            const std::lock_guard lock(reading_);
            if (ended_)
                return;
            batch.clear();
            ended_ = !fill_(batch);
            number = filled_++;
        }
        convert_(batch);
        {
            std::unique_lock lock(writing_);
            turnTaken_.wait(lock, [&] { return turn_ == number; });
        }
        // The batches before it are written, the ones after it wait.
        done_(batch);
        {
            const std::lock_guard lock(writing_);
            ++turn_;
        }
        turnTaken_.notify_all();
    }
}

} // namespace cli
