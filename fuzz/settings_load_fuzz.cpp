// Feeds arbitrary file contents to the settings load: it must neither crash,
// hang nor read outside the file. Whatever it makes of them, saving that state
// over the same bytes and loading again must give the same state back, or a
// damaged file would change under the user from one run to the next.

#include "settings/settings_codec.h"

#include <QBuffer>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

settings::SettingsValues Load(QByteArray& bytes) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return settings::ReadSettings(buffer);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const settings::SettingsValues loaded = Load(bytes);

    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadWrite);
    QString error;
    if (!settings::WriteSettings(buffer, loaded, error))
        std::abort();
    buffer.close();
    if (!(Load(bytes) == loaded))
        std::abort();
    return 0;
}
