/*
 * Writes a list of positions as a JSON estimate document and reads one back into list rows.
 * DocumentBytes writes it by hand: the format name, the version, then one position object per
 * line. ReadDocument parses with nlohmann without exceptions, checks the format and version,
 * refuses lists longer than `room`, and reads each position with a PositionReader. The first fault
 * anywhere refuses the whole document and leaves no rows. Shapes and alloys the program does not
 * know are kept under their written names, so a later save writes them back.
 */
#include "estimate/document.h"

#include "alloys/alloy_catalogue.h"
#include "alloys/alloy_lookup.h"
#include "calc/count_text.h"
#include "estimate/json_text.h"
#include "estimate/shape_names.h"

// nlohmann's JSON reads the document: Debian's, header only, and it reports a
// fault as a value where asked, which keeps reading free of exceptions.
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

namespace estimate {
namespace {

using Json = nlohmann::json;

// The keys of a position's input texts, in the order of calc::PipeInput.
constexpr std::array<std::string_view, calc::PipeInputCount> InputKeys = {
    "size", "height", "wall", "radius", "length", "count",
};

// The member of an object, or nothing.
const Json* Member(const Json& object, std::string_view key) {
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

// The document is written by hand: one position per line, and a long list
// written without building a tree of it first.
void AppendMember(std::string& out, std::string_view key, std::string_view text) {
    // Each member starts with ", ", so it must follow the "name" member that opens the position.
    out += ", \"";
    out += key;
    out += "\": ";
    AppendJsonString(out, text);
}

void AppendAlloy(std::string& out, const ListRow& row) {
    const Position& position = row.position;
    out += ", \"alloy\": ";
    // A catalogue alloy is written with both its index and its designation, and the reader checks
    // that the two agree.
    if (position.alloy && *position.alloy < alloys::AlloyCount) {
        out += "{\"position\": " + calc::TextFromCount(*position.alloy) + ", \"designation\": ";
        AppendJsonString(out, alloys::AlloyCatalogue[*position.alloy].listText);
        out += '}';
    } else if (!row.unknownAlloy.empty()) {
        out += "{\"designation\": ";
        AppendJsonString(out, row.unknownAlloy);
        out += '}';
    } else {
        out += "null";
    }
}

void AppendPosition(std::string& out, const ListRow& row) {
    const Position& position = row.position;
    out += "    {\"name\": ";
    AppendJsonString(out, position.name);
    out += ", \"shape\": ";
    // The shape is written as its known name, else as the name read earlier that was not
    // recognised, else as null.
    if (position.shape)
        AppendJsonString(out, ShapeName(*position.shape));
    else if (!row.unknownShape.empty())
        AppendJsonString(out, row.unknownShape);
    else
        out += "null";
    // Inputs go out in AllPipeInputs' order, each under the key that InputKeys holds at the
    // input's index.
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
    explicit PositionReader(const Json& object) : object_(object) {}

    std::optional<ListRow> read() {
        ListRow row;
        Position& position = row.position;
        // Members are read in a fixed order and the first failure stops the read; error() then
        // holds its text.
        if (!text("name", position.name) || !shape(row))
            return std::nullopt;
        for (const calc::PipeInput input : calc::AllPipeInputs) {
            if (!text(InputKeys[static_cast<std::size_t>(input)], position.input(input)))
                return std::nullopt;
        }
        if (!alloy(row) || !text("decimals", position.decimals) ||
            !text("price", position.pricePerKilogram) ||
            !text("coating", position.coatingPerSquareMetre))
            return std::nullopt;
        return row;
    }

    const std::string& error() const { return error_; }

private:
    // Returns false so that a failure can end a chain of && checks in one expression.
    bool fail(std::string error) {
        error_ = std::move(error);
        return false;
    }

    // A missing text reads as empty, as a missing CSV column does.
    bool text(std::string_view key, std::string& out) {
        const Json* value = Member(object_, key);
        if (!value) {
            out.clear();
            return true;
        }
        // A number such as 1850 is refused, not converted: every input is kept as text.
        if (!value->is_string())
            return fail("поле «" + std::string(key) + "» не текст");
        out = value->get_ref<const std::string&>();
        return true;
    }

    bool shape(ListRow& row) {
        const Json* value = Member(object_, "shape");
        // Cleared first, so a missing or null shape reads as no shape.
        row.position.shape.reset();
        if (!value || value->is_null())
            return true;
        if (!value->is_string())
            return fail("форма сечения не текст");
        const std::string& text = value->get_ref<const std::string&>();
        // An unrecognised name leaves the row with no shape and keeps the name in unknownShape.
        row.position.shape = ShapeFromName(text);
        if (!row.position.shape)
            row.unknownShape = text;
        return true;
    }

    // The position is the key; the designation must name the same entry, or
    // the document comes from a program with another catalogue.
    bool alloy(ListRow& row) {
        const Json* value = Member(object_, "alloy");
        if (!value || value->is_null())
            return true;
        if (!value->is_object())
            return fail("сплав записан не так");
        const Json* designation = Member(*value, "designation");
        if (!designation || !designation->is_string())
            return fail("у сплава нет обозначения");
        const std::string& text = designation->get_ref<const std::string&>();
        const Json* position = Member(*value, "position");
        // Without an index the designation alone decides: a name outside the catalogue is kept in
        // unknownAlloy, not refused.
        if (!position) {
            row.position.alloy = alloys::FindAlloy(text);
            if (!row.position.alloy)
                row.unknownAlloy = text;
            return true;
        }
        // Checked as a double before it becomes an index: a position of 1e300
        // or -7 names no entry.
        const double number = position->is_number() ? position->get<double>() : -1.0;
        // The trunc test also refuses fractions such as 2.5.
        if (!(number >= 0.0 && number < static_cast<double>(alloys::AlloyCount)) ||
            std::trunc(number) != number)
            return fail("номер сплава в каталоге неверен");
        const auto index = static_cast<std::size_t>(number);
        // Either the exact designation at that index or any designation FindAlloy maps to the same
        // index passes; anything else is refused.
        if (text != alloys::AlloyCatalogue[index].listText && alloys::FindAlloy(text) != index)
            return fail("сплав №" + calc::TextFromCount(index) + " в каталоге не «" + text + "»");
        row.position.alloy = index;
        return true;
    }

    const Json& object_;
    std::string error_;
};

} // namespace

std::string DocumentBytes(std::span<const ListRow> rows) {
    std::string out = "{\"format\": ";
    AppendJsonString(out, DocumentFormat);
    out += ", \"version\": " + calc::TextFromCount(DocumentVersion) + ", \"positions\": [";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        out += i == 0 ? "\n" : ",\n";
        AppendPosition(out, rows[i]);
    }
    out += "\n]}\n";
    return out;
}

DocumentReading ReadDocument(std::string_view bytes, std::size_t room) {
    DocumentReading reading;
    // Rows are cleared so a refused reading never carries part of a list, and the reading is moved
    // out as the result.
    const auto refuse = [&reading](std::string error) {
        reading.rows.clear();
        reading.error = std::move(error);
        return std::move(reading);
    };
    // With exceptions off, bad JSON gives a discarded value, which is no object and fails the next
    // test.
    const Json document = Json::parse(bytes, nullptr, false);
    if (!document.is_object())
        return refuse("Файл не является сметой");
    const Json* format = Member(document, "format");
    if (!format || !format->is_string() || format->get_ref<const std::string&>() != DocumentFormat)
        return refuse("Файл не является сметой");
    const Json* version = Member(document, "version");
    // The version must be a number of at least 1: 0, a string or a missing one are refused.
    if (!version || !version->is_number() || !(version->get<double>() >= 1.0))
        return refuse("У сметы неверный номер версии");
    if (version->get<double>() > DocumentVersion) {
        // The newer flag is set before refuse moves the reading out, so the returned reading
        // carries it with the error.
        reading.newer = true;
        return refuse("Смета записана более новой версией программы");
    }
    const Json* positions = Member(document, "positions");
    if (!positions || !positions->is_array())
        return refuse("В смете нет списка позиций");
    // The size is checked before any position is read, so an oversized list is refused as a whole.
    if (positions->size() > room)
        return refuse(TooManyRowsText());
    reading.rows.reserve(positions->size());
    for (std::size_t i = 0; i < positions->size(); ++i) {
        const Json& value = (*positions)[i];
        // Messages count positions from one.
        const std::string where = "Позиция " + calc::TextFromCount(i + 1);
        if (!value.is_object())
            return refuse(where + " записана не так");
        PositionReader reader(value);
        std::optional<ListRow> row = reader.read();
        if (!row)
            return refuse(where + ": " + reader.error());
        reading.rows.push_back(std::move(*row));
    }
    return reading;
}

} // namespace estimate
