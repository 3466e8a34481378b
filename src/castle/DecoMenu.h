#pragma once
#include <memory>
#include <string>
#include <vector>

#include "castle/Decoration.h"
#include "platform/Component.h"
#include "platform/Ref.h"

class CustomMap;

// The house decoration editor with its two sets of decorations (wood and tree house).
class DecoMenu : public Component {
public:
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
};
