#include "cli/row_batches.h"

#include "estimate/csv_bytes.h"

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

void RowBatch::add(std::size_t line, std::string_view raw) {
    rows_.push_back({line, Span{bytes_.size(), raw.size()}, 0, 0});
    bytes_ += raw;
}

void RowBatch::add(std::size_t line, const estimate::csv::Fields& fields) {
    rows_.push_back({line, std::nullopt, spans_.size(), fields.size()});
    for (const std::string_view field : fields) {
        spans_.push_back({bytes_.size(), field.size()});
        bytes_ += field;
    }
}

bool RowBatch::full() const {
    return rows_.size() >= BatchRows || bytes_.size() >= BatchBytes;
}

std::string_view RowBatch::text(Span span) const {
    return std::string_view(bytes_).substr(span.begin, span.size);
}

void RowBatch::fields(std::size_t row, estimate::csv::Fields& into) const {
    const Row& r = rows_[row];
    into.clear();
    if (r.raw) {
        // Raw bytes hold no quote: every separator in them parts two fields.
        const std::string_view raw = text(*r.raw);
        std::size_t start = 0;
        estimate::csv::bytes::Separators(raw, [&](std::size_t separator) {
            into.push_back(raw.substr(start, separator - start));
            start = separator + 1;
        });
        into.push_back(raw.substr(start));
        return;
    }
    for (std::size_t at = 0; at < r.fieldCount; ++at)
        into.push_back(text(spans_[r.firstField + at]));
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
