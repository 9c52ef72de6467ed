#include "cli/row_batches.h"

#include <algorithm>

namespace cli {
namespace {

// Large enough that handing a batch over costs little against converting
// it, small enough that the batches out at once hold little memory.
constexpr std::size_t BatchRows = 128;
constexpr std::size_t BatchBytes = std::size_t{1} << 13;
constexpr unsigned MostThreads = 8;

} // namespace

void RowBatch::add(std::size_t line, const estimate::csv::Fields& fields,
                   std::optional<std::string_view> raw) {
    // Raw bytes are the fields written again, so they are all a record of
    // them needs: the fields are cut from them where they are converted.
    if (raw) {
        rows_.push_back({line, Span{bytes_.size(), raw->size()}, 0, 0});
        bytes_ += *raw;
        return;
    }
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
        std::string_view rest = text(*r.raw);
        for (std::size_t at; (at = rest.find(estimate::csv::Separator)) != rest.npos;) {
            into.push_back(rest.substr(0, at));
            rest.remove_prefix(at + 1);
        }
        into.push_back(rest);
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
}

RowBatches::RowBatches(Convert convert, Done done)
    : convert_(std::move(convert)), done_(std::move(done)) {
    // The reading thread converts too while it waits, so one processor
    // takes no thread of its own: each costs memory.
    const unsigned processors = std::clamp(std::thread::hardware_concurrency(), 1U, MostThreads);
    // One batch filling, one converting on each processor, and as many
    // again converted and waiting for their turn to be written.
    slots_ = std::vector<Slot>(2 * processors + 1);
    for (unsigned i = 1; i < processors; ++i)
        threads_.emplace_back([this] { work(); });
}

RowBatches::~RowBatches() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    work_.notify_all();
}

RowBatches::Stage RowBatches::stage(const Slot& slot) {
    const std::lock_guard lock(mutex_);
    return slot.stage;
}

void RowBatches::setStage(Slot& slot, Stage stage) {
    const std::lock_guard lock(mutex_);
    slot.stage = stage;
}

RowBatch& RowBatches::filling() {
    Slot& slot = slots_[fill_];
    if (filling_)
        return slot.batch;
    // Every slot is out: the one to fill next is the oldest.
    if (stage(slot) != Stage::Free)
        giveBackOldest();
    setStage(slot, Stage::Filling);
    filling_ = true;
    return slot.batch;
}

void RowBatches::submit() {
    {
        const std::lock_guard lock(mutex_);
        slots_[fill_].stage = Stage::Queued;
        fill_ = (fill_ + 1) % slots_.size();
    }
    filling_ = false;
    work_.notify_one();
}

void RowBatches::finish() {
    if (filling_ && !slots_[fill_].batch.empty()) {
        submit();
    } else if (filling_) {
        setStage(slots_[fill_], Stage::Free);
        filling_ = false;
    }
    while (stage(slots_[oldest_]) != Stage::Free)
        giveBackOldest();
}

void RowBatches::convertNext(std::unique_lock<std::mutex>& lock) {
    Slot& slot = slots_[queued_];
    queued_ = (queued_ + 1) % slots_.size();
    slot.stage = Stage::Converting;
    lock.unlock();
    convert_(slot.batch);
    lock.lock();
    slot.stage = Stage::Converted;
    converted_.notify_all();
}

void RowBatches::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        work_.wait(lock, [this] { return stopping_ || slots_[queued_].stage == Stage::Queued; });
        if (stopping_)
            return;
        convertNext(lock);
    }
}

void RowBatches::giveBackOldest() {
    Slot& slot = slots_[oldest_];
    {
        std::unique_lock lock(mutex_);
        while (slot.stage != Stage::Converted) {
            if (slots_[queued_].stage == Stage::Queued)
                convertNext(lock);
            else
                converted_.wait(lock);
        }
    }
    done_(slot.batch);
    slot.batch.clear();
    setStage(slot, Stage::Free);
    oldest_ = (oldest_ + 1) % slots_.size();
}
} // namespace cli
