#include "cli/output_file.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <utility>

namespace cli {
namespace {

constexpr std::array<std::pair<int, std::string_view>, 8> Reasons = {{
    {ENOENT, "нет такой папки"},
    {EACCES, "нет прав на запись"},
    {EPERM, "нет прав на запись"},
    {EISDIR, "это папка"},
    {ENOSPC, "нет места на диске"},
    {EDQUOT, "превышена квота диска"},
    {EROFS, "файловая система только для чтения"},
    {EFBIG, "файл больше допустимого размера"},
}};

std::string Reason(int error) {
    for (const auto& [code, reason] : Reasons) {
        if (code == error)
            return "не удаётся записать файл: " + std::string(reason);
    }
    return "не удаётся записать файл: ошибка ввода-вывода";
}

} // namespace

std::optional<std::string> WriteOutputFile(const std::string& path, std::string_view bytes) {
    if (path.empty())
        return "не задано имя файла";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return Reason(errno);
    errno = 0;
    const bool written =
        std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
    int error = errno;
    const bool closed = std::fclose(file) == 0;
    if (written && closed)
        return std::nullopt;
    if (written)
        error = errno;
    std::remove(path.c_str());
    return Reason(error);
}

} // namespace cli
