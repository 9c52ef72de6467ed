// Feeds arbitrary bytes to the list's document reader: it must neither crash
// nor hang, and a document it reads must come back the same when written
// and read again, or a kept list would change under the user between runs.

#include "estimate/formats/document.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const estimate::DocumentReading reading = estimate::ReadDocument(bytes);
    if (!reading.ok())
        return 0;
    const estimate::DocumentReading again =
        estimate::ReadDocument(estimate::DocumentBytes(reading.document));
    if (!again.ok() || !(again.document == reading.document))
        std::abort();
    return 0;
}
