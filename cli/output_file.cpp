/*
 * Writes the bytes to a named file in one go, reports any failure as a Russian reason and removes
 * a partly written file.
 */
#include "cli/output_file.h"

#include "estimate/formats/file_reason.h"

#include <cerrno>
#include <cstdio>

namespace cli {
namespace {

std::string Reason(int error) {
    return "не удаётся записать файл: " + estimate::FileErrorReason(error);
}

} // namespace

std::optional<std::string> WriteOutputFile(const std::string& path, std::string_view bytes) {
    if (path.empty())
        return "не задано имя файла";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return Reason(errno);
    // errno is cleared so that a failure in fwrite or fflush is not confused with an older value.
    errno = 0;
    const bool written =
        std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
    int error = errno;
    const bool closed = std::fclose(file) == 0;
    if (written && closed)
        return std::nullopt;
    // When only fclose failed, its errno gives the reason.
    if (written)
        error = errno;
    std::remove(path.c_str());
    return Reason(error);
}

} // namespace cli
