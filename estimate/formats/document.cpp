#include "estimate/formats/document.h"

#include "alloys/alloy_catalogue.h"
#include "alloys/alloy_lookup.h"
#include "calc/count_text.h"
#include "calc/shape_names.h"
#include "estimate/cut/cut_document.h"
#include "estimate/formats/json_writer.h"
#include "estimate/list/price_basis.h"
#include "estimate/list/shape_names.h"

// nlohmann's JSON reads the document: Debian's, header only, and it reports a
// fault as a value where asked, which keeps reading free of exceptions.
#include <array>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

namespace estimate {
namespace {

using Json = nlohmann::json;

// How a member of a position is written and read.
enum class MemberKind : std::uint8_t {
    Text,
    // Only where a CSV file's mass made no count: the row keeps its reason.
    TextIfAny,
    Shape, // its name, the text that named none, or null
    Alloy, // {"position": …, "designation": …}, or null
    // The unit the price is per, as the list shows it ("т"); documents of
    // version 1 have none, and price per kg.
    PriceBasis,
};

struct PositionMember {
    std::string_view key;
    MemberKind kind;
    // Where the row keeps the member's text, where it is one.
    std::string& (*text)(ListRow& row) = nullptr;
};

template <calc::PipeInput input> std::string& InputText(ListRow& row) {
    return row.position.input(input);
}

// A position's members in the order they are written and read.
constexpr std::array<PositionMember, 14> PositionMembers = {{
    {"name", MemberKind::Text, [](ListRow& row) -> std::string& { return row.position.name; }},
    {"shape", MemberKind::Shape},
    {"size", MemberKind::Text, InputText<calc::PipeInput::MainDimension>},
    {"height", MemberKind::Text, InputText<calc::PipeInput::Height>},
    {"wall", MemberKind::Text, InputText<calc::PipeInput::Wall>},
    {"radius", MemberKind::Text, InputText<calc::PipeInput::CornerRadius>},
    {"length", MemberKind::Text, InputText<calc::PipeInput::Length>},
    {"count", MemberKind::Text, InputText<calc::PipeInput::Count>},
    {"alloy", MemberKind::Alloy},
    {"decimals", MemberKind::Text,
     [](ListRow& row) -> std::string& { return row.position.decimals; }},
    {"price", MemberKind::Text, [](ListRow& row) -> std::string& { return row.position.price; }},
    {"coating", MemberKind::Text,
     [](ListRow& row) -> std::string& { return row.position.coatingPerSquareMetre; }},
    {"wantedMass", MemberKind::TextIfAny,
     [](ListRow& row) -> std::string& { return row.wantedMass; }},
    {"priceBasis", MemberKind::PriceBasis,
     [](ListRow& row) -> std::string& { return row.unknownPriceBasis; }},
}};

// The text of a row being written: the table finds it for the reader, which
// fills it, and writing only reads it.
const std::string& TextOf(const ListRow& row, const PositionMember& member) {
    return member.text(const_cast<ListRow&>(row));
}

// The member of an object, or nothing.
const Json* Member(const Json& object, std::string_view key) {
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

// The document is written straight, one position a line, and a long list
// without a tree of it first.
constexpr std::string_view PositionIndent = "    ";

void WriteAlloy(JsonWriter& json, const ListRow& row) {
    const Position& position = row.position;
    if (position.alloy && *position.alloy < alloys::AlloyCount) {
        json.beginObject().key("position").count(*position.alloy);
        json.key("designation").string(alloys::AlloyCatalogue[*position.alloy].listText);
        json.endObject();
    } else if (!row.unknownAlloy.empty()) {
        json.beginObject().key("designation").string(row.unknownAlloy).endObject();
    } else {
        json.null();
    }
}

void WritePosition(JsonWriter& json, const ListRow& row) {
    json.lineBreak(PositionIndent).beginObject();
    for (const PositionMember& member : PositionMembers) {
        if (member.kind == MemberKind::TextIfAny && TextOf(row, member).empty())
            continue;
        json.key(member.key);
        switch (member.kind) {
        case MemberKind::Text:
        case MemberKind::TextIfAny:
            json.string(TextOf(row, member));
            break;
        case MemberKind::Shape:
            if (row.position.shape)
                json.string(calc::ShapeName(*row.position.shape));
            else if (!row.unknownShape.empty())
                json.string(row.unknownShape);
            else
                json.null();
            break;
        case MemberKind::Alloy:
            WriteAlloy(json, row);
            break;
        case MemberKind::PriceBasis:
            json.string(PriceBasisUnitText(row));
            break;
        }
    }
    json.endObject();
}

void WriteOffer(JsonWriter& json, const Offer& offer) {
    json.key("offer").beginObject();
    for (const OfferFieldTraits& field : OfferFields)
        json.key(field.key).string(offer.*field.member);
    for (const OfferSwitchTraits& traits : OfferSwitches)
        json.key(traits.key).boolean(offer.*traits.member);
    json.endObject();
}

// The offer a document without the member holds: the rate of its day.
Offer StoredOffer() {
    Offer offer;
    offer.vatRate = std::string(StoredVatRate);
    return offer;
}

// The offer's header: each member a text, a missing one the default's.
std::optional<Offer> OfferOf(const Json& object) {
    Offer offer = StoredOffer();
    for (const OfferFieldTraits& field : OfferFields) {
        const Json* value = Member(object, field.key);
        if (!value)
            continue;
        if (!value->is_string())
            return std::nullopt;
        offer.*field.member = value->get_ref<const std::string&>();
    }
    for (const OfferSwitchTraits& traits : OfferSwitches) {
        const Json* value = Member(object, traits.key);
        if (!value)
            continue;
        if (!value->is_boolean())
            return std::nullopt;
        offer.*traits.member = value->get<bool>();
    }
    return offer;
}

// Reads one position; the error names what is wrong, without the row.
class PositionReader {
public:
    explicit PositionReader(const Json& object) : object_(object) {}

    std::optional<ListRow> read() {
        ListRow row;
        for (const PositionMember& member : PositionMembers) {
            if (!read(member, row))
                return std::nullopt;
        }
        // Missing, as in the documents before the basis was given: a price per kg.
        row.position.priceBasis = PriceBasisFromText(row.unknownPriceBasis);
        if (row.position.priceBasis)
            row.unknownPriceBasis.clear();
        return row;
    }

    const std::string& error() const { return error_; }

private:
    bool fail(std::string error) {
        error_ = std::move(error);
        return false;
    }

    bool read(const PositionMember& member, ListRow& row) {
        switch (member.kind) {
        case MemberKind::Shape:
            return shape(member.key, row);
        case MemberKind::Alloy:
            return alloy(member.key, row);
        case MemberKind::Text:
        case MemberKind::TextIfAny:
        case MemberKind::PriceBasis:
            return text(member.key, member.text(row));
        }
        return false;
    }

    // A missing text reads as empty, as a missing CSV column does.
    bool text(std::string_view key, std::string& out) {
        const Json* value = Member(object_, key);
        if (!value) {
            out.clear();
            return true;
        }
        if (!value->is_string())
            return fail("поле «" + std::string(key) + "» не текст");
        out = value->get_ref<const std::string&>();
        return true;
    }

    bool shape(std::string_view key, ListRow& row) {
        const Json* value = Member(object_, key);
        row.position.shape.reset();
        if (!value || value->is_null())
            return true;
        if (!value->is_string())
            return fail("форма сечения не текст");
        const std::string& text = value->get_ref<const std::string&>();
        row.position.shape = ShapeFromName(text);
        if (!row.position.shape)
            row.unknownShape = text;
        return true;
    }

    // The position is the key; the designation must name the same entry, or
    // the document comes from a program with another catalogue.
    bool alloy(std::string_view key, ListRow& row) {
        const Json* value = Member(object_, key);
        if (!value || value->is_null())
            return true;
        if (!value->is_object())
            return fail("сплав записан не так");
        const Json* designation = Member(*value, "designation");
        if (!designation || !designation->is_string())
            return fail("у сплава нет обозначения");
        const std::string& text = designation->get_ref<const std::string&>();
        const Json* position = Member(*value, "position");
        if (!position) {
            row.position.alloy = alloys::FindAlloy(text);
            if (!row.position.alloy)
                row.unknownAlloy = text;
            return true;
        }
        // Checked as a double before it becomes an index: a position of 1e300
        // or -7 names no entry.
        const double number = position->is_number() ? position->get<double>() : -1.0;
        if (!(number >= 0.0 && number < static_cast<double>(alloys::AlloyCount)) ||
            std::trunc(number) != number)
            return fail("номер сплава в каталоге неверен");
        const auto index = static_cast<std::size_t>(number);
        if (text != alloys::AlloyCatalogue[index].listText && alloys::FindAlloy(text) != index)
            return fail("сплав №" + calc::TextFromCount(index) + " в каталоге не «" + text + "»");
        row.position.alloy = index;
        return true;
    }

    const Json& object_;
    std::string error_;
};

// The input's pieces as characters for the JSON reader, which takes them a
// byte at a time through this input iterator and asks for the next piece at
// the end of one. Not a stream: the browser's build would carry the C++
// library's locales for it. A reader of one pass advances one copy only,
// which holds the place; the default iterator is the end.
class PieceIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    PieceIterator() = default;
    explicit PieceIterator(const std::function<std::string_view()>& source) : source_(&source) {
        fetch();
    }

    reference operator*() const { return *next_; }
    PieceIterator& operator++() {
        if (++next_ == end_)
            fetch();
        return *this;
    }
    PieceIterator operator++(int) {
        PieceIterator before = *this;
        ++*this;
        return before;
    }
    friend bool operator==(const PieceIterator& a, const PieceIterator& b) {
        return (a.next_ == a.end_) == (b.next_ == b.end_);
    }

private:
    // An empty piece ends the input, and the reader asks for no more.
    void fetch() {
        const std::string_view piece = (*source_)();
        next_ = piece.data();
        end_ = next_ + piece.size();
    }

    const std::function<std::string_view()>* source_ = nullptr;
    const char* next_ = nullptr;
    const char* end_ = nullptr;
};

// Reads the document as the JSON reader's events come, without a tree of the
// whole: each position is made a small tree of its own, read into a row and
// dropped, so that memory holds the rows and little else. The other members
// of the document are kept as trees, and everything is checked at the end in
// the order a whole tree would be: a document that is no JSON object first,
// its format and version, its positions.
class DocumentEvents {
public:
    explicit DocumentEvents(std::size_t room) : room_(room) {}

    bool null() { return value(Json(nullptr)); }
    bool boolean(bool flag) { return value(Json(flag)); }
    bool number_integer(Json::number_integer_t number) { return value(Json(number)); }
    bool number_unsigned(Json::number_unsigned_t number) { return value(Json(number)); }
    bool number_float(Json::number_float_t number, const Json::string_t&) {
        return value(Json(number));
    }
    bool string(Json::string_t& text) { return value(Json(std::move(text))); }
    bool binary(Json::binary_t&) { return false; } // JSON text holds none

    bool start_object(std::size_t) {
        if (level_ == Level::Document && building_.empty()) {
            level_ = Level::Members;
            return true;
        }
        return open(Json::object());
    }
    bool key(Json::string_t& key) {
        key_ = std::move(key);
        return true;
    }
    bool end_object() {
        if (building_.empty()) {
            level_ = Level::Ended;
            return true;
        }
        return close();
    }
    bool start_array(std::size_t) {
        if (level_ == Level::Members && building_.empty() && key_ == "positions") {
            level_ = Level::Positions;
            positions_ = true;
            return true;
        }
        return open(Json::array());
    }
    bool end_array() {
        if (level_ == Level::Positions && building_.empty()) {
            level_ = Level::Members;
            return true;
        }
        return close();
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
        broken_ = true;
        return false;
    }

    DocumentReading reading() {
        DocumentReading reading;
        const auto refuse = [&reading](std::string error) {
            reading.error = std::move(error);
            return std::move(reading);
        };
        if (broken_ || (level_ != Level::Ended && !stopped_))
            return refuse("Файл не является сметой");
        const Json* format = Member(members_, "format");
        if (!format || !format->is_string() ||
            format->get_ref<const std::string&>() != DocumentFormat)
            return refuse("Файл не является сметой");
        const Json* version = Member(members_, "version");
        if (!version || !version->is_number() || !(version->get<double>() >= 1.0))
            return refuse("У сметы неверный номер версии");
        if (version->get<double>() > DocumentVersion) {
            reading.newer = true;
            return refuse("Смета записана более новой версией программы");
        }
        if (!positions_)
            return refuse("В смете нет списка позиций");
        if (!positionError_.empty())
            return refuse(std::move(positionError_));
        reading.document.offer = StoredOffer();
        if (const Json* offer = Member(members_, "offer"); offer && version->get<double>() >= 2.0) {
            std::optional<Offer> read = offer->is_object() ? OfferOf(*offer) : std::nullopt;
            if (!read)
                return refuse("Реквизиты сметы записаны не так");
            reading.document.offer = std::move(*read);
        }
        if (const Json* cut = Member(members_, "cut")) {
            if (std::string error = ReadCutMember(*cut, reading.document.cut); !error.empty())
                return refuse("В смете " + error);
        }
        reading.document.rows = std::move(rows_);
        return reading;
    }

private:
    enum class Level : std::uint8_t { Document, Members, Positions, Ended };

    // A value inside the one being built, or a whole one.
    bool value(Json value) {
        if (building_.empty())
            return place(std::move(value));
        Json& parent = *building_.back();
        if (parent.is_array())
            parent.push_back(std::move(value));
        else
            parent[key_] = std::move(value);
        return true;
    }

    bool open(Json container) {
        if (building_.empty()) {
            built_ = std::move(container);
            builtKey_ = key_; // the keys inside it come and go
            building_.push_back(&built_);
            return true;
        }
        Json& parent = *building_.back();
        building_.push_back(parent.is_array() ? &parent.emplace_back(std::move(container))
                                              : &(parent[key_] = std::move(container)));
        return true;
    }

    bool close() {
        building_.pop_back();
        if (!building_.empty())
            return true;
        key_ = builtKey_;
        return place(std::move(built_));
    }

    // A whole value, where it stands.
    bool place(Json value) {
        switch (level_) {
        case Level::Members:
            members_[key_] = std::move(value);
            return true;
        case Level::Positions:
            return position(value);
        case Level::Document: // the document is no object
        case Level::Ended:
            broken_ = true;
            return false;
        }
        return false;
    }

    // Past the room of the list the reading stops, and what was read of it
    // is refused; after a position in error the others are only parsed.
    bool position(const Json& value) {
        ++count_;
        if (!positionError_.empty())
            return true;
        const std::string where = "Позиция " + calc::TextFromCount(count_);
        if (count_ > room_) {
            positionError_ = TooManyRowsText();
            rows_ = {};
            stopped_ = true;
            return false;
        }
        if (!value.is_object()) {
            positionError_ = where + " записана не так";
        } else {
            PositionReader reader(value);
            std::optional<ListRow> row = reader.read();
            if (row)
                rows_.push_back(std::move(*row));
            else
                positionError_ = where + ": " + reader.error();
        }
        if (!positionError_.empty())
            rows_ = {};
        return true;
    }

    std::size_t room_;
    Level level_ = Level::Document;
    std::string key_;
    Json members_ = Json::object();
    Json built_;
    std::string builtKey_; // the member that built_ is the value of
    std::vector<Json*> building_;
    bool positions_ = false;
    bool broken_ = false;
    bool stopped_ = false; // at a position past the room of the list
    std::size_t count_ = 0;
    std::vector<ListRow> rows_;
    std::string positionError_;
};

} // namespace

namespace {

// The document of `count` rows, which `rowAt` gives by their place.
template <class RowAt>
std::string DocumentOf(std::size_t count, const RowAt& rowAt, const Offer& offer,
                       const CutSettings& cut) {
    std::string out;
    JsonWriter json(out, JsonWriter::Spacing::Spaced);
    json.beginObject().key("format").string(DocumentFormat);
    json.key("version").count(DocumentVersion);
    WriteOffer(json, offer);
    json.lineBreak().key("positions").beginArray();
    for (std::size_t i = 0; i < count; ++i)
        WritePosition(json, rowAt(i));
    json.lineBreak().endArray();
    WriteCutMember(json, cut);
    json.endObject();
    out += '\n';
    return out;
}

} // namespace

std::string DocumentBytes(const ListDocument& document) {
    const std::vector<ListRow>& rows = document.rows;
    return DocumentOf(
        rows.size(), [&rows](std::size_t i) -> const ListRow& { return rows[i]; }, document.offer,
        document.cut);
}

std::string DocumentBytes(const HeldDocument& document) {
    const PositionList& list = document.rows;
    return DocumentOf(
        list.size(), [&list](std::size_t i) -> const ListRow& { return list.row(i); },
        document.offer, document.cut);
}

DocumentReading ReadDocument(std::string_view bytes, std::size_t room) {
    return ReadDocument([bytes]() mutable { return std::exchange(bytes, std::string_view()); },
                        room);
}

DocumentReading ReadDocument(const std::function<std::string_view()>& source, std::size_t room) {
    DocumentEvents events(room);
    Json::sax_parse(PieceIterator(source), PieceIterator(), &events);
    return events.reading();
}

} // namespace estimate
