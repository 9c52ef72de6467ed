/*
 * Writes a list's cut settings as a "cut" JSON member of an object already being written, and
 * reads such a member back. The writer puts out every setting as a JSON string, the stock bars in
 * their order. The reader starts from the defaults and overwrites only the members present. A
 * member of the wrong type makes it return a Russian fault text, and an empty text means the
 * member was read.
 */
#include "estimate/cut_document.h"

#include "estimate/json_text.h"

#include <nlohmann/json.hpp>
#include <string_view>

namespace estimate {
namespace {

using Json = nlohmann::json;

// The key goes out unescaped; every caller here passes a fixed ASCII key.
void AppendText(std::string& out, std::string_view key, std::string_view text) {
    out += '"';
    out += key;
    out += "\": ";
    AppendJsonString(out, text);
}

// A text member: kept as it is when missing, false when it is no text.
bool ReadText(const Json& object, const char* key, std::string& out) {
    const auto found = object.find(key);
    if (found == object.end())
        return true;
    if (!found->is_string())
        return false;
    out = found->get_ref<const std::string&>();
    return true;
}

} // namespace

void AppendCutMember(std::string& out, const CutSettings& settings) {
    // The leading ", " means the caller must already have opened the object and written a member
    // before this one.
    out += ", \"cut\": {\"stock\": [";
    for (std::size_t i = 0; i < settings.stock.size(); ++i) {
        out += i == 0 ? "{" : ", {";
        AppendText(out, "length", settings.stock[i].length);
        out += ", ";
        AppendText(out, "onHand", settings.stock[i].onHand);
        out += '}';
    }
    out += "], ";
    AppendText(out, "kerf", settings.kerf);
    out += ", ";
    AppendText(out, "trim", settings.trim);
    out += ", ";
    AppendText(out, "minOffcut", settings.minOffcut);
    out += '}';
}

std::string ReadCutMember(const Json& member, CutSettings& settings) {
    const std::string wrong = "настройки раскроя записаны не так";
    // Resetting first means absent members keep CutSettings' defaults: a member without "trim"
    // reads trim as "0".
    settings = {};
    if (!member.is_object())
        return wrong;
    if (const auto stock = member.find("stock"); stock != member.end()) {
        if (!stock->is_array())
            return wrong;
        // A present "stock" replaces the default 6000 mm bar rather than adding to it, and an
        // empty array leaves no stock at all.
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
    return {};
}

} // namespace estimate
