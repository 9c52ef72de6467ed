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
constexpr std::array<QLatin1StringView, calc::PipeInputCount> InputKeys = {
    QLatin1StringView("size"),   QLatin1StringView("height"), QLatin1StringView("wall"),
    QLatin1StringView("radius"), QLatin1StringView("length"), QLatin1StringView("count"),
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

QString Text(std::string_view utf8) {
    return encoding::FromUtf8(utf8);
}

QJsonValue AlloyValue(const csv::Row& row) {
    const Position& position = row.position;
    if (position.alloy && *position.alloy < alloys::AlloyCount) {
        return QJsonObject{
            {AlloyPositionKey, static_cast<int>(*position.alloy)},
            {DesignationKey, Text(alloys::AlloyCatalogue[*position.alloy].listText)}};
    }
    if (!row.unknownAlloy.empty())
        return QJsonObject{{DesignationKey, Text(row.unknownAlloy)}};
    return QJsonValue::Null;
}

QJsonObject PositionObject(const csv::Row& row) {
    const Position& position = row.position;
    QJsonObject object;
    object.insert(NameKey, Text(position.name));
    if (position.shape)
        object.insert(ShapeKey, Text(csv::ShapeText(*position.shape)));
    else
        object.insert(ShapeKey, row.unknownShape.empty() ? QJsonValue(QJsonValue::Null)
                                                         : QJsonValue(Text(row.unknownShape)));
    for (const calc::PipeInput input : calc::AllPipeInputs)
        object.insert(InputKeys[static_cast<std::size_t>(input)], Text(position.input(input)));
    object.insert(AlloyKey, AlloyValue(row));
    object.insert(DecimalsKey, Text(position.decimals));
    object.insert(PriceKey, Text(position.pricePerKilogram));
    object.insert(CoatingKey, Text(position.coatingPerSquareMetre));
    return object;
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
            if (!text(InputKeys[static_cast<std::size_t>(input)], position.input(input)))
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
        if (alloys::FindAlloy(text) != index)
            return fail("сплав №" + calc::TextFromNumber(number) + " в каталоге не «" + text + "»");
        row.position.alloy = index;
        return true;
    }

    const QJsonObject& object_;
    std::string error_;
};

} // namespace

QByteArray DocumentBytes(std::span<const csv::Row> rows) {
    QJsonArray positions;
    for (const csv::Row& row : rows)
        positions.append(PositionObject(row));
    const QJsonObject document{{FormatKey, Text(DocumentFormat)},
                               {VersionKey, DocumentVersion},
                               {PositionsKey, positions}};
    return QJsonDocument(document).toJson(QJsonDocument::Indented);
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
    if (document.value(FormatKey).toString() != Text(DocumentFormat)) {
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
        const std::string where = "Позиция " + calc::TextFromNumber(static_cast<double>(i + 1));
        if (!value.isObject()) {
            reading.rows.clear();
            reading.error = where + " записана не так";
            return reading;
        }
        const QJsonObject object = value.toObject();
        PositionReader reader(object);
        std::optional<csv::Row> row = reader.read();
        if (!row) {
            reading.rows.clear();
            reading.error = where + ": " + reader.error();
            return reading;
        }
        reading.rows.push_back(std::move(*row));
    }
    return reading;
}

} // namespace estimate
