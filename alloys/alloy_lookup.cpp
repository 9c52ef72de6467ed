#include "alloys/alloy_lookup.h"

#include "alloys/alloy_catalogue.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

namespace alloys {
namespace {

// Decodes one UTF-8 character at `i` and moves past it; an invalid byte
// stands for itself, so that no text is ever taken for another.
char32_t NextCharacter(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t at) { return static_cast<std::uint8_t>(text[at]); };
    const std::uint8_t lead = byte(i);
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : 4;
    if (length == 1 || i + static_cast<std::size_t>(length) > text.size()) {
        ++i;
        return lead < 0x80 ? lead : 0xDC00 + lead;
    }
    char32_t code = lead & (0x3F >> (length - 1));
    for (int k = 1; k < length; ++k)
        code = (code << 6) | (byte(i + static_cast<std::size_t>(k)) & 0x3F);
    i += static_cast<std::size_t>(length);
    return code;
}

// Latin letters that look like Cyrillic capitals, upper and lower case.
constexpr std::array<std::pair<char, char32_t>, 12> Lookalikes = {{
    {'A', U'А'},
    {'B', U'В'},
    {'C', U'С'},
    {'E', U'Е'},
    {'H', U'Н'},
    {'K', U'К'},
    {'M', U'М'},
    {'O', U'О'},
    {'P', U'Р'},
    {'T', U'Т'},
    {'X', U'Х'},
    {'Y', U'У'},
}};

char32_t Folded(char32_t c) {
    if (c >= U'a' && c <= U'z')
        c -= U'a' - U'A';
    for (const auto& [latin, cyrillic] : Lookalikes) {
        if (c == static_cast<char32_t>(latin))
            return cyrillic;
    }
    if (c >= U'а' && c <= U'я')
        return c - (U'а' - U'А');
    if (c == U'ё')
        return U'Ё';
    return c;
}

std::u32string Fold(std::string_view text) {
    const std::size_t begin = text.find_first_not_of(' ');
    const std::size_t end = text.find_last_not_of(' ');
    text =
        begin == std::string_view::npos ? std::string_view() : text.substr(begin, end - begin + 1);
    std::u32string folded;
    folded.reserve(text.size());
    for (std::size_t i = 0; i < text.size();)
        folded += Folded(NextCharacter(text, i));
    return folded;
}

// The folded texts of every entry, made once.
struct FoldedEntry {
    std::u32string listText;
    std::u32string first;
    std::u32string second;
};

const std::array<FoldedEntry, AlloyCount>& FoldedCatalogue() {
    static const std::array<FoldedEntry, AlloyCount> entries = [] {
        std::array<FoldedEntry, AlloyCount> folded;
        for (std::size_t i = 0; i < AlloyCount; ++i) {
            const Designations designations = AlloyDesignations(i);
            folded[i] = {Fold(AlloyCatalogue[i].listText), Fold(designations.first),
                         Fold(designations.second)};
        }
        return folded;
    }();
    return entries;
}

std::optional<std::size_t> FindFolded(std::string_view text) {
    const std::u32string wanted = Fold(text);
    if (wanted.empty())
        return std::nullopt;
    const auto& entries = FoldedCatalogue();
    // The whole list text first, then a designation where an entry lists it
    // first, and only then one that stands in brackets alone.
    for (const auto member : {&FoldedEntry::listText, &FoldedEntry::first, &FoldedEntry::second}) {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].*member == wanted)
                return i;
        }
    }
    return std::nullopt;
}

// The catalogue's own texts, which most lists write, each with what the
// folded search gives for it, in an open-addressed table: a list of a million
// rows then folds none, and finds each text with one short hash and mostly
// one comparison.
class ExactTexts {
public:
    ExactTexts() {
        for (std::size_t i = 0; i < AlloyCount; ++i) {
            const Designations designations = AlloyDesignations(i);
            for (const std::string_view text :
                 {AlloyCatalogue[i].listText, designations.first, designations.second}) {
                if (const std::optional<std::size_t> position = FindFolded(text))
                    insert(text, *position);
            }
        }
    }

    std::optional<std::size_t> find(std::string_view text) const {
        for (std::size_t slot = Hash(text);; ++slot) {
            const Entry& entry = slots_[slot % SlotCount];
            if (entry.text.empty())
                return std::nullopt;
            if (entry.text == text)
                return entry.position;
        }
    }

private:
    struct Entry {
        std::string_view text; // empty: a free slot
        std::size_t position = 0;
    };
    // A power of two, four times the texts: slots are found with a mask.
    static constexpr std::size_t SlotCount = 1024;

    // The length and the first and last bytes, read eight at a time: most
    // texts differ there, and a text of a million rows is hashed in a few
    // operations rather than a few a byte. The comparison settles the rest.
    static std::size_t Hash(std::string_view text) {
        std::uint64_t first = 0;
        std::uint64_t last = 0;
        if (text.size() >= sizeof first) {
            // Of a fixed size, the copies are single loads.
            std::memcpy(&first, text.data(), sizeof first);
            std::memcpy(&last, text.data() + text.size() - sizeof last, sizeof last);
        } else {
            for (const char c : text)
                first = (first << 8) | static_cast<std::uint8_t>(c);
        }
        const std::uint64_t mixed = (first * 0x9E3779B97F4A7C15) ^ last ^ text.size();
        return static_cast<std::size_t>((mixed * 0xFF51AFD7ED558CCD) >> 32);
    }

    void insert(std::string_view text, std::size_t position) {
        for (std::size_t slot = Hash(text);; ++slot) {
            Entry& entry = slots_[slot % SlotCount];
            if (entry.text == text)
                return; // listed before: the earlier listing stands
            if (entry.text.empty()) {
                entry = {text, position};
                return;
            }
        }
    }

    std::array<Entry, SlotCount> slots_{};
};

} // namespace

Designations AlloyDesignations(std::size_t position) {
    const std::string_view listText = AlloyCatalogue.at(position).listText;
    const std::size_t bracket = listText.find(" (");
    if (bracket == std::string_view::npos || listText.back() != ')')
        return {listText, {}};
    return {listText.substr(0, bracket),
            listText.substr(bracket + 2, listText.size() - bracket - 3)};
}

std::optional<std::size_t> FindAlloy(std::string_view text) {
    static const ExactTexts exact;
    if (const std::optional<std::size_t> found = exact.find(text))
        return found;
    return FindFolded(text);
}

std::string UnknownAlloyText(std::string_view text) {
    return "Неизвестный сплав «" + std::string(text) + "»";
}

} // namespace alloys
