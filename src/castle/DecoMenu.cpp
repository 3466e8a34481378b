/*
 * Turns the decorated house and the decoration stock into texts and back. Layout, placed
 * decorations, stock and unlock flags each have a getter, and LoadAllDecoStuff reads the same
 * formats, so a change to a separator or field order must be made on both sides. Stock is kept on
 * the decoration templates themselves, by position within their set. Saving writes the local store
 * first and then, when logged in, the server.
 */
#include "castle/DecoMenu.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "core/Helpers.h"
#include "core/SaveLoad.h"
#include "core/SaveLoadKeys.h"
#include "platform/EncryptedPreferenceStore.h"
#include "map/CustomMap.h"
#include "online/Web.h"

namespace {
// Gives one part more than there are separators, so empty text yields one empty part and "1,,2"
// yields three. The layout length check in LoadAllDecoStuff depends on empty parts being kept.
std::vector<std::string> SplitAt(const std::string& text, char separator) {
    std::vector<std::string> parts{""};
    for (char c : text) {
        if (c == separator) parts.emplace_back();
        else parts.back() += c;
    }
    return parts;
}

// A whole number and nothing else; none for anything else.
std::optional<int> WholeNumber(const std::string& text) {
    int value = 0;
    // The parse must end exactly at the end of the text, so "12a", "1.5" and " 3" are refused; a
    // number too large for int gives an error. A leading minus is accepted, so callers check the
    // range.
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || at != end) return std::nullopt;
    return value;
}

template <class T, class Fn>
std::string Join(const std::vector<T>& values, char separator, Fn&& text) {
    std::string out;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0) out += separator;
        out += text(values[i]);
    }
    return out;
}

std::string Number(int value) { return std::to_string(value); }
}  // namespace

// Only the index is checked here; type goes straight to GetDecoObjArray, so a type read from a
// text needs its own check first.
Decoration* DecoMenu::GetDecoByType(int type, int index) const {
    const auto& set = GetDecoObjArray(type);
    if (index < 0 || index >= static_cast<int>(set.size())) return nullptr;
    return set[static_cast<size_t>(index)].get();
}

void DecoMenu::ResetDecoQuantities() {
    for (const auto* set : {&woodDecos, &treeHouseDecos})
        for (const auto& deco : *set)
            if (deco) deco->decoQuantity = 0;
}

std::string DecoMenu::GetDecoLayoutString() const {
    if (houseMaps.size() <= decoratedHouse || !houseMaps[decoratedHouse]) return "";
    return Join(houseMaps[decoratedHouse]->GetMapInt(), ',', Number);
}

std::string DecoMenu::GetCurrDecosString() const {
    if (houseMaps.size() <= decoratedHouse || !houseMaps[decoratedHouse]) return "";
    // A decoration is written as set, index in the set, tile: "0,4,37!1,2,55" is two of them.
    return Join(houseMaps[decoratedHouse]->decos, '!', [](const Vec3& d) {
        return Number(static_cast<int>(d.x)) + "," + Number(static_cast<int>(d.y)) + "," + Number(static_cast<int>(d.z));
    });
}

std::string DecoMenu::GetDecoInventoryString() const {
    // An empty template slot is written as 0 rather than left out, since the position in the list
    // is what ties a count to its template.
    const auto stock = [](const Ref<Decoration>& deco) { return Number(deco ? deco->decoQuantity : 0); };
    return Join(woodDecos, ',', stock) + "!" + Join(treeHouseDecos, ',', stock);
}

std::string DecoMenu::GetDecoTypeUnlockedString() const { return Join(decoTypeUnlocked, ',', Number); }

void DecoMenu::SaveAllDecoStuff() {
    // The same group the full save writes from quest 50 on, so both write the same keys the same way.
    if (!sl) return;
    SaveKeys::SaveGroupOf(*sl, EncryptedPreferenceStore::Shared(), "DecoLayout");
    if (sl->isLoggedIn && Web::web)
        Web::web->SaveFields("user_userFarm", {{"decoStyle", currDecoStyle}, {"decoLayout", GetDecoLayoutString()},
                                               {"currDecos", GetCurrDecosString()},
                                               {"decoInventory", GetDecoInventoryString()},
                                               {"decoUnlock", GetDecoTypeUnlockedString()}});
}

void DecoMenu::LoadAllDecoStuff(const std::string& layout, const std::string& currDecos, const std::string& inv,
                                const std::string& unlock) {
    // Without a house only the layout and placed decorations are skipped; stock and unlock flags
    // still load.
    CustomMap* house = houseMaps.size() > decoratedHouse ? houseMaps[decoratedHouse].get() : nullptr;
    if (house) {
        // The style is read from the member, not from a parameter, so it must be set before this
        // call.
        if (currDecoStyle >= 0 && currDecoStyle < static_cast<int>(decoStyleTypes.size()))
            house->texture = decoStyleTypes[static_cast<size_t>(currDecoStyle)];
        const int tiles = static_cast<int>(house->GetMapInt().size());
        // A layout of another length would leave tiles undefined: the house stays as it was.
        if (static_cast<int>(SplitAt(layout, ',').size()) == tiles) house->SetCurrDecoLayout(layout);
        std::vector<Vec3> placed;
        for (const std::string& part : SplitAt(currDecos, '!')) {
            const std::vector<std::string> elements = SplitAt(part, ',');
            if (elements.size() != 3) continue;
            const auto set = WholeNumber(elements[0]), index = WholeNumber(elements[1]), tile = WholeNumber(elements[2]);
            if (!set || !index || !tile) continue;
            // The set is checked before GetDecoByType is called, and the order of the && keeps it
            // so. Entries naming a missing template or a tile off the map are dropped one by one,
            // and the rest still load.
            const bool known = *set >= 0 && *set < setCount && GetDecoByType(*set, *index);
            if (known && *tile >= 0 && *tile < tiles)
                placed.push_back({static_cast<float>(*set), static_cast<float>(*index), static_cast<float>(*tile)});
        }
        // Replaces the whole list, so an empty text clears the placed decorations.
        house->decos = placed;
    }
    const std::vector<std::string> stocks = SplitAt(inv, '!');
    for (size_t set = 0; set < stocks.size() && set < setCount; ++set) {
        const std::vector<int> numbers = Helpers::TryParseSplit(stocks[set]);
        const auto& templates = GetDecoObjArray(static_cast<int>(set));
        // Templates beyond a short list keep their count, and a negative count becomes 0.
        for (size_t i = 0; i < numbers.size() && i < templates.size(); ++i)
            if (templates[i]) templates[i]->decoQuantity = std::max(0, numbers[i]);
    }
    // An empty text keeps the present flags.
    if (unlock.empty()) return;
    // Growing the list first keeps the writes below in range; new flags start locked at 0.
    if (decoTypeUnlocked.size() < setCount) decoTypeUnlocked.resize(setCount, 0);
    const std::vector<std::string> flags = SplitAt(unlock, ',');
    // An entry that is not a whole number leaves its flag as it was.
    for (size_t i = 0; i < flags.size() && i < setCount; ++i)
        if (const auto flag = WholeNumber(flags[i])) decoTypeUnlocked[i] = *flag;
}
