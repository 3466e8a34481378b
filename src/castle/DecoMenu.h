#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/RecordAssets.h"

#include "battle/DamageText.h"
#include "castle/DecorMenuItem.h"
#include "castle/Decoration.h"
#include "core/ShakeManager.h"
#include "map/StoryMap.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/UiRect.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Vec.h"

class CustomMap;
class DecoGrid;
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

    // --- The editor, over the house level of the story map ---
    Ref<StoryMap> sm;
    Ref<Text> totalPointsText;
    Ref<DamageText> pointsText;
    std::vector<Ref<Image>> innerWallButtons;  // show the six wall choices
    std::vector<Ref<SceneObject>> innerWalls;  // the preview of each wall choice
    Ref<SceneObject> topButtonMenu, allDecoMenu, decoMoveButtons, setDecoButton, decorTypeChoiceMenu,
        decorChoiceMenu, wallsChoiceMenu, topFader, backPlaceButton;
    Ref<Text> setDecoText;  // "Set" or "Remove"
    Ref<UiRect> decoMenuContent;
    // One lock per set (its parent the cover) and one button per set that switches the house to its style.
    std::vector<Ref<SceneObject>> decoTypeButtonsLocks, decoSetTypeButtons;
    Ref<ShakeManager> shakeManager;
    // Templates of the pointer of remove mode and of the dust cloud; their copies live on the house level.
    Ref<SceneObject> removeHandPrefab, cloudPoof;
    Ref<SceneObject> removeHand, currPoof;

    // 0 placing a decoration, 1 building walls, 2 removing.
    int currMenu = 0;
    int currTile = 55;
    int currDecorTypeID = 0;
    int currDecorID = 0;  // the decoration or the wall choice
    Ref<SceneObject> currDecor;  // what the arrows move: the decoration being placed, the wall preview, the hand
    Ref<Decoration> currDecoration;

    void OpenDecorMenu();
    void OpenDecoTypeChoiceMenu();
    // Back to the editor's first choice (decorate, walls, remove, exit).
    void OpenTopMenu();
    void SelectDecoTypeButton(int decoTypeId);
    void SetDecoTypeChangeType(int type);
    void ClearAllDecoObjects();
    void UpdateCraftDecorMenu();
    void DecorItemChoice(int decoID);
    void OpenWallsMenu();
    void OnWallsChoice(int wallID);
    void OnRemoveDecoOrWallsButton();
    // 0 up, 1 down, 2 left, 3 right; the cursor stays at the grid's border.
    void MoveButton(int dir);
    // Places, builds or removes, by mode.
    void OnSetDecoButton();
    void OnBackPlaceButton();
    // Closes the editor and saves the house.
    void ExitTopMenu();
    void CheckSetIfCanPlaceDeco();
    void CheckRemoveWallsAndDecos();
    // The house's total; at quest 51 it is also the quest's progress.
    int CalculateAllFancyPoints();
    void SummonPointsText(int amt, bool isRemove);
    void ChangeAllDecoPartsColors(bool canMove);
    static Vec3 GetTilePos(int index);
    // The drop of a decoration just placed on the cursor tile.
    Routine SetDecoCo(int toTile);

    static constexpr int setCount = 2;
    static constexpr int decoratedHouse = 1;  // the house record from quest 49 on
    static constexpr int houseLevel = 3;      // the story level of the house

private:
    std::vector<Ref<DecorMenuItem>> decoRows;

    // The house's kinds and placed decorations as they stand now; a placed entry per summoned object, in order.
    DecoGrid LiveGrid() const;
    // A tile's kind on the live level and in the house record, redrawn.
    void SetKind(int tile, int kind);
    CustomMap* HouseRecord() const;
    void WallTest();
    void PlacePickedDecoration();
    void BuildWall();
    void RemoveAtCursor();
    void PlayPoof(int tile);
    // Where the object being moved stands on a tile.
    Vec3 CursorPos(int tile) const;
    void SetButtonText(const std::string& text);
};
