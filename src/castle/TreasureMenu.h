#pragma once
#include <array>
#include <memory>
#include <vector>

#include "core/RecordAssets.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

class CastleWindow;
class Image;
class Item;
class SaveLoad;
class SceneObject;
class Text;
class TreasureItem;

// Siren Rock: a free chest a day, chests for gold picked by a short roulette over three chests, a buy of four
// or five at once, and hero tokens for gems. The treasure building lowers the prices.
class TreasureMenu : public Component {
public:
    Ref<SaveLoad> sl;
    Ref<CastleWindow> cw;
    // The confirm window's slots, at least one per chest of the largest buy.
    std::vector<Ref<TreasureItem>> itemsGained;
    std::array<Ref<Image>, 3> chests;
    // 0 single chest, 1 multiple chests, 2 hero tokens; the labels of the first two and the prices under them.
    std::array<Ref<SceneObject>, 3> buyButtons;
    std::array<Ref<Text>, 2> buyButtonLabels;
    std::array<Ref<Text>, 2> buyButtonAmounts;
    // 0-2 the closed chests, 3-5 the same chests open.
    std::vector<Picture> chestImages;
    Ref<Text> singleChestAmountText, currGoldText, currGemText, tokenAmount;
    Ref<SceneObject> treasureConfirmMenu, backButton, gemCounter;
    // List prices in gold, and the prices after the building's discount.
    int singleChestAmount = 100;
    int multipleChestAmount = 350;
    int singleAmtAfterBuilting = 0;
    int multipleAmtAfterBuilding = 0;
    bool getMultiple = false;
    int totalMultipleChests = 4;
    int gemAmt = 5;

    static constexpr int treasureBuilding = 2;
    static constexpr int tutorialStep = 17;

    // Hub menu 6.
    void OpenSirenRock();
    // The building's discount in percent: 0, 10, then 20.
    int GetChestPercentOff() const;
    // A list price less the discount, the discount rounded half to even.
    int Discounted(int listPrice) const;
    void ResetChests();
    void ToggleButtons(bool turnOn);
    void TutorialCheck();
    // A buy button: one chest (true) or several (false).
    void GetTreasure(bool getOnce);
    // The roulette: the chests shake in turn, slower and slower, until one opens.
    Routine ChooseChest();
    void GetMultipleChests();
    // Draws a chest's item by the loot table; a single buy shows it at once. The first item drawn.
    int GetRewardTreasure(int whichChest);
    // Grants every item and shows as many as there are slots.
    void SetTreasureConfirmMenu(const std::vector<int>& items);
    // Grants amt of an item, shown in the first slot.
    void SetTreasureConfirmMenu(const std::shared_ptr<Item>& item, int amt);
    void BuyTokensButton();
    void ExitTreasureConfirmMenu();
    void CloseTreasureMenu();

    // The loot table: the items of one chest drawn in order (a tier, then the item).
    static std::vector<int> DrawChest(int whichChest, int tutorial);

private:
    void ShowMoney();
    void ShakeObject(SceneObject* object, float time, float strength);
};
