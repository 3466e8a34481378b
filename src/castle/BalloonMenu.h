#pragma once
#include <array>
#include <memory>

#include "core/RecordAssets.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Vec.h"

class CastleWindow;
class FrameAnimation;
class Image;
class Item;
class SaveLoad;
class SceneObject;
class Text;
class UiRect;

// The gem exchange: the balloon over the castle flies in and sells gold packs and a few items for gems.
class BalloonMenu : public Component {
public:
    Ref<SaveLoad> sl;
    Ref<CastleWindow> cw;
    // The balloon button of the hub, with its floating motion.
    Ref<SceneObject> balloon;
    Ref<SceneObject> topMenu, coinMenu, itemMenu, fader, backButton;
    Ref<Text> currentGems;
    Ref<Text> goldText;  // on the button that opens the gold packs
    std::array<Ref<Text>, 5> itemDescriptions;
    // Where the balloon floated before it flew in.
    Vec3 origBallSpot{-452.f, 110.f, 0.f};
    // The confirmation: 0 the price and its amount, 1 the goods and theirs.
    Ref<SceneObject> confirmMenu;
    std::array<Ref<Image>, 2> confirmImages;
    std::array<Ref<Text>, 2> confirmAmounts;
    // 0 a gold pack, 1 an item.
    int confirmType = 0;
    std::shared_ptr<Item> buyItem;
    int buyGemAmount = 0;
    int currButtonID = 0;
    // 0 the gold coin, 1 the gem.
    std::array<Picture, 2> coinsTypes;
    Ref<SceneObject> successMenu;
    Ref<Image> successAnim, successImageType;
    Ref<Text> successAmtText;
    Ref<SceneObject> confetti;

    // The packs: gold and gem price by pack, item id and gem price by item button.
    static constexpr std::array<Vec2, 5> goldPacks{Vec2{150.f, 10.f}, {330.f, 20.f}, {862.f, 50.f}, {2000.f, 100.f},
                                                   {4000.f, 200.f}};
    static constexpr std::array<std::array<int, 2>, 5> itemPacks{{{65, 20}, {66, 40}, {54, 2}, {55, 6}, {56, 10}}};

    // Hub menu 12: the balloon flies to the middle of the screen and the first page opens.
    void OpenBalloonMenu();
    void OpenCoinMenu();
    void OpenBuyItemMenu();
    void OnPurchaseGoldButton(int buttonID);
    void BuyItem(int buttonID);
    // (gold, gem price) of the chosen pack; an id above 3 is the last pack.
    Vec2 GetGoldBuyAmount() const;
    void ConfirmButton();
    void OnCofirmPurchaseGoldButton();
    void OnConfirmPurchaseItemButton();
    // Back to the hub: the balloon flies back to where it floated.
    void CloseBalloonMenu();
    // The confirmation's and the success window's close buttons.
    void CloseConfirmMenu();
    void CloseSuccessMenu();

    Routine MoveBaloonToOpen();
    Routine MoveBalloonBack();
    Routine MoveConfetti();

private:
    void ShowPrice(int gems);
    void ShakePrice();
    // The gems and the gold the player holds, on the counter and the gold button.
    void ShowHoldings();
    bool AnimationsOn() const;
    RoutineHandle growCo;
};
