#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

class Image;
class MapMode;
class SaveLoad;
class SceneObject;
class StoryMap;
class Text;

// The stage menu of a stage-series spot: the next stage's monsters, the party's power against theirs and the
// battle; for a finished series its daily repeats, their rewards and the repeats bought with gems.
class CampModeMenu : public Component {
public:
    static constexpr int repeatsPerDay = 3, repeatPrice = 3;

    Ref<SaveLoad> sl;
    Ref<StoryMap> sm;
    std::vector<Ref<Image>> repeatItems;  // the repeat rewards' pictures
    Ref<SceneObject> repeatItemHolder;
    Ref<Text> campModeTitle;
    Ref<Image> campModeImage;
    std::vector<Ref<SceneObject>> stageTriesLeftObjects;  // 0 the stage view, 1 the repeats view
    std::vector<Ref<Image>> monsters;
    std::vector<Ref<Text>> modeInfo;  // 0 the stage counter, 1 the power comparison, 2 the repeats counter
    Ref<SceneObject> battleButton;
    Ref<Text> battleButtonText;
    Ref<Text> gemAmount;  // the price of more repeats
    Ref<MapMode> mode;    // the spot shown
    bool hasCompleted = false;

    // An unfinished series: the menu once the story has reached it, else the story step of the Monastery.
    void LoadCampModeMenu(MapMode* mapMode);
    // The repeats of a finished series.
    void LoadCampModeAfterComplete(MapMode* mapMode);
    // Fills and shows the menu.
    void ReadyLoadMapScreen(bool completed);
    // The repeat rewards' pictures.
    void LoadItems();
    // The price of more repeats against the player's gems.
    void RefreshGems();
    // Fights the stage shown, or buys repeats when the day's are used up.
    void BattleButton();
    // Back to the map.
    void CloseCampModeMenu();
    // A stage battle was won: the series goes on, completes, or spends a repeat.
    void StageBattleWon();
    // Whether the repeats of a finished series are open: late in the story, its kingdom's last level beaten.
    bool RepeatsOpen(const MapMode& spot) const;

private:
    // The stage shown: the last one for a repeat, else the next to win.
    int ShownStage() const;
    void ShowTopBar(bool shown);
};
