#include "settings/settings_codec.h"

#include "encoding/codepage_1251.h"
#include "settings/block_text.h"
#include "settings/crc32.h"
#include "settings/settings_layout.h"

#include <QFileDevice>
#include <QIODevice>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <vector>

namespace settings {
namespace {

using namespace layout;

// Indexed by InputText; the extension block holds its texts in this order.
using Texts = std::array<QString, InputTextCount>;
using BlockTexts = std::array<BlockText, InputTextCount>;

static_assert(sizeof(std::uint16_t) == TagSize && sizeof(std::uint16_t) == TextCountSize);
static_assert(sizeof(std::int16_t) == Int16Size && sizeof(std::uint8_t) == ByteSize);
static_assert(sizeof(double) == DoubleSize);
static_assert(sizeof(std::uint32_t) == ExtensionChecksumSize &&
              sizeof(std::uint32_t) == ExtensionTextCountSize);
static_assert(std::count_if(Records.begin(), Records.end(), [](const Record& record) {
                  return record.encoding == Encoding::Text;
              }) == InputTextCount);

std::optional<InputText> InputOf(Field field) {
    switch (field) {
    case Field::MainDimension:
        return InputText::MainDimension;
    case Field::Height:
        return InputText::Height;
    case Field::Wall:
        return InputText::Wall;
    case Field::CornerRadius:
        return InputText::CornerRadius;
    case Field::Length:
        return InputText::Length;
    case Field::Count:
        return InputText::Count;
    default:
        return std::nullopt;
    }
}

int TextIndex(Field field) {
    return static_cast<int>(*InputOf(field));
}

QByteArray MagicBytes() {
    return QByteArray(ExtensionMagic.data(), ExtensionMagicSize);
}

template <typename T> T FromLittleEndian(const QByteArray& bytes) {
    return qFromLittleEndian<T>(bytes.constData());
}

template <typename T> QByteArray ToLittleEndian(T value) {
    QByteArray bytes(sizeof(T), '\0');
    qToLittleEndian<T>(value, bytes.data());
    return bytes;
}

// Reads at the file's 1-based positions. Everything that lies even partly
// beyond the end reads as nothing, which is also what an unreadable device
// gives: the load treats both alike.
class RecordReader {
public:
    explicit RecordReader(QIODevice& file) : file_(file), size_(file.size()) {}

    bool holds(qint64 position, qint64 count) const {
        return position >= 1 && count >= 0 && count <= size_ && position - 1 <= size_ - count;
    }

    std::optional<QByteArray> bytes(qint64 position, qint64 count) const {
        if (!holds(position, count))
            return std::nullopt;
        if (!file_.seek(position - 1))
            return std::nullopt;
        QByteArray data = file_.read(count);
        if (data.size() != count)
            return std::nullopt;
        return data;
    }

    template <typename T> std::optional<T> number(qint64 position) const {
        const auto data = bytes(position, sizeof(T));
        if (!data)
            return std::nullopt;
        return FromLittleEndian<T>(*data);
    }

    // A record holding a value of another kind than its own is damage or
    // a foreign file, and reads as empty.
    bool hasTag(qint64 position, std::uint16_t tag) const {
        return number<std::uint16_t>(position) == tag;
    }

private:
    QIODevice& file_;
    qint64 size_;
};

std::optional<int> ReadInteger(const RecordReader& reader, const Record& record) {
    std::optional<int> value;
    if (record.encoding == Encoding::Int16 && reader.hasTag(record.position, TagInt16))
        value = reader.number<std::int16_t>(record.position + TagSize);
    if (record.encoding == Encoding::Byte && reader.hasTag(record.position, TagByte))
        value = reader.number<std::uint8_t>(record.position + TagSize);
    if (value && (*value < record.minValue || *value > record.maxValue))
        return std::nullopt;
    return value;
}

struct StoredText {
    QByteArray bytes;
    qint64 end; // 1-based position of the first byte after the text
};

std::optional<StoredText> ReadText(const RecordReader& reader, const Record& record) {
    if (!reader.hasTag(record.position, TagText))
        return std::nullopt;
    const auto count = reader.number<std::uint16_t>(record.position + TagSize);
    if (!count)
        return std::nullopt;
    const qint64 start = record.position + TagSize + TextCountSize;
    auto bytes = reader.bytes(start, *count);
    if (!bytes)
        return std::nullopt;
    return StoredText{std::move(*bytes), start + *count};
}

double ReadDouble(const RecordReader& reader, const Record& record) {
    const auto value = reader.number<double>(record.position);
    // No number text converts to an infinity or a NaN, so such a value is
    // damage, not a number of decimals.
    return value && std::isfinite(*value) ? *value : 0.0;
}

// The full texts of the extension block at `position`, or nothing when there
// is no block there, it does not belong to the fixed records before it, or it
// announces more than the device holds. Every count is checked against the
// block's limit and the device's size before a byte of text is read, so a
// damaged count in a huge file costs neither memory nor time.
std::optional<Texts> ReadExtension(const RecordReader& reader, qint64 position) {
    if (reader.bytes(position, ExtensionMagicSize) != MagicBytes())
        return std::nullopt;
    const auto stored = reader.number<std::uint32_t>(position + ExtensionMagicSize);
    if (!stored)
        return std::nullopt;
    const qint64 firstCount = position + ExtensionMagicSize + ExtensionChecksumSize;
    std::array<std::uint32_t, InputTextCount> counts{};
    qint64 next = firstCount;
    for (std::uint32_t& count : counts) {
        const auto announced = reader.number<std::uint32_t>(next);
        if (!announced || BlockTextSize(*announced) > ExtensionTextLimit ||
            !reader.holds(next + ExtensionTextCountSize, BlockTextSize(*announced)))
            return std::nullopt;
        count = *announced;
        next += ExtensionTextCountSize + BlockTextSize(count);
    }

    const auto fixedRecords = reader.bytes(1, position - 1);
    if (!fixedRecords)
        return std::nullopt;
    Crc32 checksum;
    checksum.add(*fixedRecords);
    std::array<QByteArray, InputTextCount> bytes;
    next = firstCount;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        auto text = reader.bytes(next + ExtensionTextCountSize, BlockTextSize(counts[i]));
        if (!text)
            return std::nullopt;
        checksum.add(ToLittleEndian(counts[i]));
        checksum.add(*text);
        bytes[i] = std::move(*text);
        next += ExtensionTextCountSize + BlockTextSize(counts[i]);
    }
    if (checksum.value() != *stored)
        return std::nullopt;

    Texts texts;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        auto text = FromBlockText(counts[i], bytes[i]);
        if (!text)
            return std::nullopt;
        texts[i] = std::move(*text);
    }
    return texts;
}

// The save's picture of the file from its first byte up to the end of what
// the save writes: the bytes the device holds there, with the records laid
// over them at their 1-based positions in the order of the save. Bytes that
// lie beyond the device's end and that no record covers are zero.
class FileImage {
public:
    FileImage(QIODevice& file, qint64 end) {
        const qint64 held = std::min(file.size(), end);
        if (!file.seek(0))
            return;
        bytes_ = file.read(held);
        readWhole_ = bytes_.size() == held;
    }

    bool readWhole() const { return readWhole_; }
    const QByteArray& bytes() const { return bytes_; }

    void lay(qint64 position, const QByteArray& bytes) {
        const qint64 offset = position - 1;
        if (bytes_.size() < offset + bytes.size())
            bytes_.resize(offset + bytes.size(), '\0');
        bytes_.replace(offset, bytes.size(), bytes);
    }

private:
    QByteArray bytes_;
    bool readWhole_ = false;
};

// The whole image goes to the device in one write call, so that a save cut
// short by a crash or a kill leaves the file as it was or as the save meant
// it, never the records of two runs mixed. A short write is retried, as a disk
// may take part of the bytes; the retry that takes none tells why.
bool WriteImage(QIODevice& file, const QByteArray& image, QString& error) {
    // A file that grows gets its room first: a full disk then fails the save
    // before a byte is written, instead of cutting the image short.
    if (auto* onDisk = qobject_cast<QFileDevice*>(&file); onDisk && image.size() > onDisk->size()) {
        if (const int failed = ::posix_fallocate(onDisk->handle(), 0, image.size()); failed != 0) {
            error = QString::fromLocal8Bit(std::strerror(failed));
            return false;
        }
    }
    if (!file.seek(0)) {
        error = file.errorString();
        return false;
    }
    for (qint64 done = 0; done < image.size();) {
        const qint64 written = file.write(image.constData() + done, image.size() - done);
        if (written <= 0) {
            error = file.errorString();
            return false;
        }
        done += written;
    }
    return true;
}

QByteArray Tagged(std::uint16_t tag, const QByteArray& data = {}) {
    return ToLittleEndian(tag) + data;
}

QByteArray EncodeText(const QByteArray& text, int room) {
    const QByteArray inPlace = text.left(room);
    return Tagged(TagText, ToLittleEndian(static_cast<std::uint16_t>(inPlace.size())) + inPlace);
}

// What a save lays into the file.
struct EncodedSave {
    struct Placed {
        int position;
        QByteArray bytes;
    };
    std::vector<Placed> records;  // in the order of layout::Records
    qint64 extensionPosition = 0; // right after the text at 251
    // The block's counted texts; empty when every text fits its record whole.
    QByteArray extensionPayload;

    // The 0-based end of all that the save may write or clear.
    qint64 end() const {
        qint64 end = extensionPosition - 1 + ExtensionMagicSize + ExtensionChecksumSize +
                     extensionPayload.size();
        for (const Placed& record : records)
            end = std::max<qint64>(end, record.position - 1 + record.bytes.size());
        return end;
    }
};

EncodedSave Encode(const SettingsValues& values) {
    EncodedSave save;
    BlockTexts texts;
    bool needsExtension = false;
    for (const Record& record : Records) {
        QByteArray bytes;
        switch (record.encoding) {
        case Encoding::Int16:
            bytes = Tagged(TagInt16, ToLittleEndian(record.field == Field::AlloyPosition
                                                        ? values.alloyPosition
                                                        : values.alloyListHidden));
            break;
        case Encoding::Byte:
            bytes = Tagged(TagByte, QByteArray(1, static_cast<char>(values.shapeKind)));
            break;
        case Encoding::Text: {
            const QString& text = values.inputTexts[TextIndex(record.field)];
            const QByteArray codePage = encoding::EncodeCp1251(text);
            const BlockText& whole = texts[TextIndex(record.field)] = ToBlockText(text, codePage);
            needsExtension = needsExtension || codePage.size() > record.room ||
                             (whole.count & ExtensionUtf8Flag) != 0;
            bytes = EncodeText(codePage, record.room);
            if (record.position == CountPosition)
                save.extensionPosition = record.position + bytes.size();
            break;
        }
        case Encoding::Double:
            // Without a number the decimals keep what the file holds.
            if (values.decimals)
                bytes = ToLittleEndian(*values.decimals);
            break;
        case Encoding::Empty:
            bytes = Tagged(TagEmpty);
            break;
        }
        if (!bytes.isEmpty())
            save.records.push_back({record.position, std::move(bytes)});
    }
    if (needsExtension) {
        for (const BlockText& text : texts)
            save.extensionPayload += ToLittleEndian(text.count) + text.bytes;
    }
    return save;
}

} // namespace

SettingsValues ReadSettings(QIODevice& file) {
    const RecordReader reader(file);
    SettingsValues values; // the first-start values
    Texts texts;
    std::optional<qint64> extensionPosition;
    for (const Record& record : Records) {
        switch (record.encoding) {
        case Encoding::Int16:
        case Encoding::Byte: {
            const int value = ReadInteger(reader, record).value_or(0);
            if (record.field == Field::AlloyPosition)
                values.alloyPosition = static_cast<std::int16_t>(value);
            else if (record.field == Field::ShapeKind)
                values.shapeKind = static_cast<std::uint8_t>(value);
            else if (record.field == Field::AlloyListHidden)
                values.alloyListHidden = static_cast<std::int16_t>(value);
            break;
        }
        case Encoding::Text:
            if (const auto text = ReadText(reader, record)) {
                texts[TextIndex(record.field)] = encoding::DecodeCp1251(text->bytes);
                if (record.position == CountPosition)
                    extensionPosition = text->end;
            }
            break;
        case Encoding::Double:
            values.decimals = ReadDouble(reader, record);
            break;
        case Encoding::Empty:
            break;
        }
    }
    if (extensionPosition) {
        if (auto fullTexts = ReadExtension(reader, *extensionPosition))
            texts = std::move(*fullTexts);
    }
    values.inputTexts = std::move(texts);
    return values;
}

bool WriteSettings(QIODevice& file, const SettingsValues& values, QString& error) {
    if (file.isSequential()) {
        error = QStringLiteral("the settings file is not a random-access file");
        return false;
    }
    const EncodedSave save = Encode(values);
    FileImage image(file, save.end());
    if (!image.readWhole()) {
        error = QStringLiteral("the settings file cannot be read: %1").arg(file.errorString());
        return false;
    }
    for (const EncodedSave::Placed& record : save.records)
        image.lay(record.position, record.bytes);
    if (!save.extensionPayload.isEmpty()) {
        Crc32 checksum;
        checksum.add(QByteArrayView(image.bytes()).first(save.extensionPosition - 1));
        checksum.add(save.extensionPayload);
        image.lay(save.extensionPosition,
                  MagicBytes() + ToLittleEndian(checksum.value()) + save.extensionPayload);
    } else if (image.bytes().mid(save.extensionPosition - 1, ExtensionMagicSize) == MagicBytes()) {
        // A long text cut to its room and the same first bytes typed as a
        // short text give the same fixed records, so an earlier block would
        // still match them and bring the long text back.
        image.lay(save.extensionPosition, QByteArray(ExtensionMagicSize, '\0'));
    }
    return WriteImage(file, image.bytes(), error);
}

} // namespace settings
