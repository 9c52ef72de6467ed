#pragma once

// How much one list may hold. The window keeps a list whole in memory, with
// its undo steps and the copy being saved beside it; a million rows take
// about 2 GB (bench/list_loading_bench.cpp measures it), well under what a
// desktop has, and a file past the limits is refused before it is read.

#include <cstdint>
#include <string>

namespace estimate {

inline constexpr std::size_t MaxListRows = 1'000'000;

// A million rows of a list take about 110 MB as CSV and 270 MB as a
// document; a file is refused by its size before a byte of it is read.
inline constexpr std::uint64_t MaxCsvBytes = std::uint64_t{256} << 20;
inline constexpr std::uint64_t MaxDocumentBytes = std::uint64_t{512} << 20;

// Why rows past MaxListRows are refused, in Russian.
std::string TooManyRowsText();

// Why a file of more than `limit` bytes is refused, in Russian.
std::string TooLargeFileText(std::uint64_t limit);

} // namespace estimate
