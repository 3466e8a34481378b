#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/Dialogue.h"
#include "core/RecordAssets.h"
#include "map/CustomMap.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vec.h"

class CampModeMenu;
class Item;

// A stage-series spot: a fixed sequence of battles against authored monsters on a story level. The authored
// spot keeps the progress; a copy placed on the map points back at it and writes both.
class MapMode : public Component {
public:
    std::string nickName;  // the menu's title; "Monastery" has a story step of its own
    Picture modeSprite;
    int spawnTile = 0;
    int currentLevel = 0;  // stages won so far
    int dailyRepeats = 3;  // repeats left today
    int resets = 0;        // while not 0 and no repeats are left, no battle is offered
    int monLevelForRepeat = 1;
    int defModeUnlockId = 0;  // the defence kingdom whose last level opens the repeats
    std::vector<std::shared_ptr<Item>> repeatItems;  // at least three
    bool removeAfterComplete = false;
    bool useLevelAlgo = false;
    std::vector<Vec3> levelMonsters;  // per stage up to three story monsters; a negative entry is an empty place
    int questIndex = -1;         // the main quest the completed series advances
    int questReadyToEnter = 0;   // the main quest from which the series can be entered
    std::vector<Dialogue> storyDialogues, storyDialogues_Japan, storyDialogues_Korean, storyDialogues_German,
                          storyDialogues_Russian, storyDialogues_French;  // 0 before the first stage, 1 after the last
    Ref<MapMode> original;       // the authored spot this copy was made from
    CustomMap::landTypes landType = CustomMap::landTypes::Grass;
    std::vector<CustomMap::decoTypes> decoTypes;
    Ref<CampModeMenu> cmm;       // the stage menu the spot opens

    // Line index of the list of a language (0 English ... 3 German, 4 Russian, else French). A line missing in
    // that language is the English one; a line missing in English is none.
    const Dialogue* GetDialogue(int index, int language) const;
    const Dialogue* GetDialogue(int index) const;
    int GetNumberOfLevels() const { return static_cast<int>(levelMonsters.size()); }
    CustomMap::landTypes GetLandType() const { return landType; }
    std::vector<int> GetDecoTypes() const;
    bool HasCompleted() const { return currentLevel >= GetNumberOfLevels(); }

    // The hero touched the spot: its stage menu, its repeats, or a word on why it is closed.
    void OnContactEnter(SceneObject& other) override;
};
