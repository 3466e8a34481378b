#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/RecordAssets.h"

#include "castle/Decoration.h"
#include "platform/Component.h"
#include "platform/Ref.h"

class CustomMap;
class SaveLoad;

// The house decoration editor with its two sets of decorations (wood and tree house).
class DecoMenu : public Component {
public:
    Ref<SaveLoad> sl;
    // Entry 0 the house level before quest 49, entry 1 from quest 49 on.
    std::vector<std::shared_ptr<CustomMap>> houseMaps;
    // The names of the house tile sheets, by style.
    std::vector<std::string> decoStyleTypes;
    int currDecoStyle = 0;
    Ref<SceneObject> decorButton;
    // 1 = style unlocked; entry 0 wood, entry 1 tree house.
    std::vector<int> decoTypeUnlocked;
    std::vector<Ref<Decoration>> woodDecos;
    std::vector<Ref<Decoration>> treeHouseDecos;

    // The template at an index of the wood set (type 0) or of the tree-house set (any other type); null past
    // the end of the set.
    Decoration* GetDecoByType(int type, int index) const;
    // The templates of the wood set (type 0) or of the tree-house set (any other type).
    const std::vector<Ref<Decoration>>& GetDecoObjArray(int type) const { return type == 0 ? woodDecos : treeHouseDecos; }
    // Every decoration of both sets owned 0 times.
    void ResetDecoQuantities();

    // The saved texts of the decorated house: its tile kinds row after row joined by ","; its placed
    // decorations as "set,index,tile" joined by "!"; the stock of the wood set, "!", the stock of the tree-house
    // set; the unlock flags joined by ",".
    std::string GetDecoLayoutString() const;
    std::string GetCurrDecosString() const;
    std::string GetDecoInventoryString() const;
    std::string GetDecoTypeUnlockedString() const;
    // Writes the style and the four texts into the encrypted store; the caller's save commits them.
    void SaveAllDecoStuff();
    // Rebuilds the decorated house from those texts, on the style already read. The texts come from a save or
    // the backend: a layout is taken only with one kind for every tile, a placed decoration only as three whole
    // numbers naming a decoration of its set and a tile of the house, stocks never below 0, unlock flags only
    // for the sets there are. Writes nothing to the store.
    void LoadAllDecoStuff(const std::string& layout, const std::string& currDecos, const std::string& inv,
                          const std::string& unlock);

    static constexpr int setCount = 2;
    static constexpr int decoratedHouse = 1;  // the house record from quest 49 on
};
