#pragma once

#include "settings/settings_values.h"

#include <utility>

namespace settings {

// Where the window's state is kept between runs. The window reads it once in
// its load and writes it once in its unload; neither may throw or fail the
// window: a store that cannot be read gives the first-start values.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual SettingsValues load() = 0;
    virtual void save(const SettingsValues& values) = 0;
};

// Keeps the values in memory only: a store for a window that must not touch
// any file.
class MemorySettingsStore final : public SettingsStore {
public:
    MemorySettingsStore() = default;
    explicit MemorySettingsStore(SettingsValues values) : values_(std::move(values)) {}

    SettingsValues load() override { return values_; }
    void save(const SettingsValues& values) override { values_ = values; }

    const SettingsValues& values() const { return values_; }

private:
    SettingsValues values_;
};

} // namespace settings
