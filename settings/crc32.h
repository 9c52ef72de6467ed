#pragma once

// CRC-32 (the polynomial of zip and PNG), which ties the extension block of
// the settings file to the fixed records that it was written with.

#include <QByteArrayView>
#include <array>
#include <cstdint>

namespace settings {

namespace crc32_detail {

inline constexpr std::uint32_t ReversedPolynomial = 0xEDB88320u;

constexpr std::array<std::uint32_t, 256> MakeTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < table.size(); ++i) {
        std::uint32_t entry = i;
        for (int bit = 0; bit < 8; ++bit)
            entry = (entry & 1u) ? (entry >> 1) ^ ReversedPolynomial : entry >> 1;
        table[i] = entry;
    }
    return table;
}

inline constexpr std::array<std::uint32_t, 256> Table = MakeTable();

} // namespace crc32_detail

class Crc32 {
public:
    void add(QByteArrayView bytes) {
        for (const char byte : bytes)
            remainder_ =
                crc32_detail::Table[(remainder_ ^ static_cast<std::uint8_t>(byte)) & 0xFFu] ^
                (remainder_ >> 8);
    }
    std::uint32_t value() const { return ~remainder_; }

private:
    std::uint32_t remainder_ = 0xFFFFFFFFu;
};

} // namespace settings
