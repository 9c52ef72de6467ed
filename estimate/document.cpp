#include "estimate/document.h"

#include "alloys/alloy_catalogue.h"
#include "alloys/alloy_lookup.h"
#include "calc/number_text.h"
#include "encoding/utf8.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <array>
#include <optional>

namespace estimate {
namespace {

// The keys of a position's input texts, in the order of calc::PipeInput.
constexpr std::array<std::string_view, calc::PipeInputCount> InputKeys = {
    "size", "height", "wall", "radius", "length", "count",
};

const QLatin1StringView FormatKey("format");
const QLatin1StringView VersionKey("version");
const QLatin1StringView PositionsKey("positions");
const QLatin1StringView NameKey("name");
const QLatin1StringView ShapeKey("shape");
const QLatin1StringView AlloyKey("alloy");
const QLatin1StringView AlloyPositionKey("position");
const QLatin1StringView DesignationKey("designation");
const QLatin1StringView DecimalsKey("decimals");
const QLatin1StringView PriceKey("price");
const QLatin1StringView CoatingKey("coating");

// The document is written by hand: building a QJsonObject per row costs a
// long list more time than the whole computation. One position per line.
void AppendString(std::string& out, std::string_view text) {
    static constexpr char Hex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            out += "\\u00";
            out += Hex[byte >> 4];
            out += Hex[byte & 0xF];
        } else {
            out += c;
        }
    }
    out += '"';
}

void AppendMember(std::string& out, std::string_view key, std::string_view text) {
    out += ", \"";
    out += key;
    out += "\": ";
    AppendString(out, text);
}

void AppendAlloy(std::string& out, const csv::Row& row) {
    const Position& position = row.position;
    out += ", \"alloy\": ";
    if (position.alloy && *position.alloy < alloys::AlloyCount) {
        out += "{\"position\": " + calc::TextFromNumber(static_cast<double>(*position.alloy)) +
               ", \"designation\": ";
        AppendString(out, alloys::AlloyCatalogue[*position.alloy].listText);
        out += '}';
    } else if (!row.unknownAlloy.empty()) {
        out += "{\"designation\": ";
        AppendString(out, row.unknownAlloy);
        out += '}';
    } else {
        out += "null";
    }
}

void AppendPosition(std::string& out, const csv::Row& row) {
    const Position& position = row.position;
    out += "    {\"name\": ";
    AppendString(out, position.name);
    out += ", \"shape\": ";
    if (position.shape)
        AppendString(out, csv::ShapeText(*position.shape));
    else if (!row.unknownShape.empty())
        AppendString(out, row.unknownShape);
    else
        out += "null";
    for (const calc::PipeInput input : calc::AllPipeInputs)
        AppendMember(out, InputKeys[static_cast<std::size_t>(input)], position.input(input));
    AppendAlloy(out, row);
    AppendMember(out, "decimals", position.decimals);
    AppendMember(out, "price", position.pricePerKilogram);
    AppendMember(out, "coating", position.coatingPerSquareMetre);
    out += '}';
}

// Reads one position; the error names what is wrong, without the row.
class PositionReader {
public:
    explicit PositionReader(const QJsonObject& object) : object_(object) {}

    std::optional<csv::Row> read() {
        csv::Row row;
        Position& position = row.position;
        if (!text(NameKey, position.name) || !shape(row))
            return std::nullopt;
        for (const calc::PipeInput input : calc::AllPipeInputs) {
            const std::string_view key = InputKeys[static_cast<std::size_t>(input)];
            if (!text(QLatin1StringView(key.data(), static_cast<qsizetype>(key.size())),
                      position.input(input)))
                return std::nullopt;
        }
        if (!alloy(row) || !text(DecimalsKey, position.decimals) ||
            !text(PriceKey, position.pricePerKilogram) ||
            !text(CoatingKey, position.coatingPerSquareMetre))
            return std::nullopt;
        return row;
    }

    const std::string& error() const { return error_; }

private:
    bool fail(std::string error) {
        error_ = std::move(error);
        return false;
    }

    // A missing text reads as empty, as a missing CSV column does.
    bool text(QLatin1StringView key, std::string& out) {
        const QJsonValue value = object_.value(key);
        if (value.isUndefined()) {
            out.clear();
            return true;
        }
        if (!value.isString())
            return fail("поле «" + key.toString().toStdString() + "» не текст");
        out = encoding::ToUtf8(value.toString());
        return true;
    }

    bool shape(csv::Row& row) {
        const QJsonValue value = object_.value(ShapeKey);
        row.position.shape.reset();
        if (value.isNull() || value.isUndefined())
            return true;
        if (!value.isString())
            return fail("форма сечения не текст");
        const std::string text = encoding::ToUtf8(value.toString());
        row.position.shape = csv::ShapeFromText(text);
        if (!row.position.shape)
            row.unknownShape = text;
        return true;
    }

    // The position is the key; the designation must name the same entry, or
    // the document comes from a program with another catalogue.
    bool alloy(csv::Row& row) {
        const QJsonValue value = object_.value(AlloyKey);
        if (value.isNull() || value.isUndefined())
            return true;
        if (!value.isObject())
            return fail("сплав записан не так");
        const QJsonObject alloy = value.toObject();
        const QJsonValue designation = alloy.value(DesignationKey);
        if (!designation.isString())
            return fail("у сплава нет обозначения");
        const std::string text = encoding::ToUtf8(designation.toString());
        const QJsonValue position = alloy.value(AlloyPositionKey);
        if (position.isUndefined()) {
            row.position.alloy = alloys::FindAlloy(text);
            if (!row.position.alloy)
                row.unknownAlloy = text;
            return true;
        }
        const double number = position.toDouble(-1.0);
        const auto index = static_cast<std::size_t>(number);
        if (!position.isDouble() || number < 0.0 || number >= alloys::AlloyCount ||
            static_cast<double>(index) != number)
            return fail("номер сплава в каталоге неверен");
        if (text != alloys::AlloyCatalogue[index].listText && alloys::FindAlloy(text) != index)
            return fail("сплав №" + calc::TextFromNumber(number) + " в каталоге не «" + text + "»");
        row.position.alloy = index;
        return true;
    }

    const QJsonObject& object_;
    std::string error_;
};

} // namespace

QByteArray DocumentBytes(std::span<const csv::Row> rows) {
    std::string out = "{\"format\": ";
    AppendString(out, DocumentFormat);
    out += ", \"version\": " + calc::TextFromNumber(DocumentVersion) + ", \"positions\": [";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        out += i == 0 ? "\n" : ",\n";
        AppendPosition(out, rows[i]);
    }
    out += "\n]}\n";
    return QByteArray::fromStdString(out);
}

DocumentReading ReadDocument(QByteArrayView bytes) {
    DocumentReading reading;
    QJsonParseError parseError;
    const QJsonDocument json = QJsonDocument::fromJson(bytes.toByteArray(), &parseError);
    if (parseError.error != QJsonParseError::NoError || !json.isObject()) {
        reading.error = "Файл не является сметой";
        return reading;
    }
    const QJsonObject document = json.object();
    if (document.value(FormatKey).toString() != encoding::FromUtf8(DocumentFormat)) {
        reading.error = "Файл не является сметой";
        return reading;
    }
    const QJsonValue version = document.value(VersionKey);
    if (!version.isDouble() || version.toDouble() < 1.0) {
        reading.error = "У сметы неверный номер версии";
        return reading;
    }
    if (version.toDouble() > DocumentVersion) {
        reading.error = "Смета записана более новой версией программы";
        return reading;
    }
    const QJsonValue positions = document.value(PositionsKey);
    if (!positions.isArray()) {
        reading.error = "В смете нет списка позиций";
        return reading;
    }
    const QJsonArray array = positions.toArray();
    reading.rows.reserve(static_cast<std::size_t>(array.size()));
    for (qsizetype i = 0; i < array.size(); ++i) {
        const QJsonValue value = array.at(i);
        const auto where = [i] {
            return "Позиция " + calc::TextFromNumber(static_cast<double>(i + 1));
        };
        if (!value.isObject()) {
            reading.rows.clear();
            reading.error = where() + " записана не так";
            return reading;
        }
        const QJsonObject object = value.toObject();
        PositionReader reader(object);
        std::optional<csv::Row> row = reader.read();
        if (!row) {
            reading.rows.clear();
            reading.error = where() + ": " + reader.error();
            return reading;
        }
        reading.rows.push_back(std::move(*row));
    }
    return reading;
}

} // namespace estimate
