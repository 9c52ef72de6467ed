/*
 * Writes and reads the cut settings member of the list's document. Writing emits the stock array
 * of length and on-hand texts followed by kerf, trim and minOffcut; reading starts from the
 * default settings and replaces only what the member holds, stopping with a reason text at the
 * first member of the wrong kind.
 */
#include "estimate/cut/cut_document.h"

#include <nlohmann/json.hpp>

namespace estimate {
namespace {

using Json = nlohmann::json;

// A text member: kept as it is when missing, false when it is no text.
bool ReadText(const Json& object, const char* key, std::string& out) {
    // A missing key leaves `out` untouched, so the default or previously read value stays.
    const auto found = object.find(key);
    if (found == object.end())
        return true;
    if (!found->is_string())
        return false;
    out = found->get_ref<const std::string&>();
    return true;
}

} // namespace

void WriteCutMember(JsonWriter& json, const CutSettings& settings) {
    json.key("cut").beginObject().key("stock").beginArray();
    for (const CutStockText& bar : settings.stock) {
        json.beginObject().key("length").string(bar.length);
        json.key("onHand").string(bar.onHand).endObject();
    }
    json.endArray();
    json.key("kerf").string(settings.kerf);
    json.key("trim").string(settings.trim);
    json.key("minOffcut").string(settings.minOffcut);
    json.endObject();
}

std::string ReadCutMember(const Json& member, CutSettings& settings) {
    const std::string wrong = "настройки раскроя записаны не так";
    // Defaults first, so a member that leaves a field out reads it as the default.
    settings = {};
    if (!member.is_object())
        return wrong;
    if (const auto stock = member.find("stock"); stock != member.end()) {
        if (!stock->is_array())
            return wrong;
        // A present stock array replaces the default stock list wholly; an empty array leaves no
        // stock lengths, which ReadCutSettings reports.
        settings.stock.clear();
        for (const Json& bar : *stock) {
            CutStockText text;
            if (!bar.is_object() || !ReadText(bar, "length", text.length) ||
                !ReadText(bar, "onHand", text.onHand))
                return wrong;
            settings.stock.push_back(std::move(text));
        }
    }
    if (!ReadText(member, "kerf", settings.kerf) || !ReadText(member, "trim", settings.trim) ||
        !ReadText(member, "minOffcut", settings.minOffcut))
        return wrong;
    // An empty reason means the member read well.
    return {};
}

} // namespace estimate
