// The whole local load over a save of random sealed contents: every key of the save table holds a value drawn
// from the input (or is missing), the game loads it as at a start and draws a frame. Any value reads as its
// bound or its default: no read past a list, no overflow, no exception out of the load.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "FuzzGame.h"
#include "core/SaveLoadKeys.h"
#include "platform/EncryptedPreferenceStore.h"

namespace {
// The input, read a piece at a time; zeros once it runs out.
class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : at(data), end(data + size) {}
    uint8_t Byte() { return at < end ? *at++ : 0; }
    // Small numbers, the int's ends and whole 32-bit values, as the kind byte chooses.
    int Int(uint8_t kind) {
        switch (kind % 4) {
            case 1: return static_cast<int8_t>(Byte());
            case 2: {
                constexpr int ends[] = {INT_MIN, INT_MAX, -1, INT_MAX / 2, 1 << 20};
                return ends[Byte() % std::size(ends)];
            }
            default: {
                uint32_t v = 0;
                for (int k = 0; k < 4; ++k) v = v << 8 | Byte();
                return static_cast<int>(v);
            }
        }
    }
    std::string Text() {
        std::string text;
        for (size_t n = Byte(); n > 0 && at < end; --n) text += static_cast<char>(Byte());
        return text;
    }

private:
    const uint8_t* at;
    const uint8_t* end;
};

// Every stored name of the table in a fresh game, and whether it holds a text.
std::vector<std::pair<std::string, bool>> StoredNames(const SaveLoad& sl) {
    std::vector<std::pair<std::string, bool>> names;
    for (const SaveKeys::Group& group : SaveKeys::Table())
        for (size_t outer = 0; outer < SaveKeys::Count(sl, group.scope); ++outer)
            for (const SaveKeys::Key& key : group.keys) {
                const size_t inner = key.inner == SaveKeys::Inner::None ? 1 : SaveKeys::Count(sl, key.inner, outer);
                for (size_t j = 0; j < inner; ++j)
                    names.emplace_back(SaveKeys::Name(group, key, {outer, group.scope == SaveKeys::Scope::One ? key.seat : j}),
                                       key.IsText());
            }
    return names;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzGame& game = FuzzGame::Shared();
    SaveLoad& sl = game.NewGame();
    static const std::vector<std::pair<std::string, bool>> names = StoredNames(sl);
    EncryptedPreferenceStore& store = EncryptedPreferenceStore::Shared();
    Bytes input(data, size);
    for (const auto& [name, isText] : names) {
        const uint8_t kind = input.Byte();
        if (kind == 0) store.DeleteKey(name);
        else if (isText) store.SetString(name, input.Text());
        else store.SetInt(name, input.Int(kind));
    }
    sl.LoadAllInfoSecure();
    game.Frame();
    return 0;
}
