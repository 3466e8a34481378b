// The house decoration editor: the player, standing in the house, places crafted decorations, builds and pulls
// down inner walls, removes decorations and switches the house's style, on the story map's live tiles.
#include <string>

#include "battle/DamageText.h"
#include "castle/DecoGrid.h"
#include "castle/DecoMenu.h"
#include "castle/DecorMenuItem.h"
#include "castle/ShownGrid.h"
#include "core/Helpers.h"
#include "core/OptionalParts.h"
#include "core/PlayAnim_SpriteRend.h"
#include "core/SaveLoad.h"
#include "core/ShakeManager.h"
#include "map/CustomMap.h"
#include "map/DungeonTopUI.h"
#include "map/StoryMap.h"
#include "platform/Image.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneObject.h"
#include "platform/Sprite.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/UiRect.h"
#include "text/Language.h"

namespace {
// Quest 50 is the first that opens the editor, and each placement during it adds 1 to the goal; at
// quest 51 the goal is the house's points total.
constexpr int firstDecoratingQuest = 50, houseScoreQuest = 51;
constexpr int startTile = 55;
constexpr float topperLift = 5.f, standLift = 2.f, depth = -1.f;
constexpr Vec2 rowCell{180.f, 92.f};

int Column(int tile) { return tile % DecoGrid::width; }

// The picture of a tile kind in the house's current sheet; none past the sheet's end.
Sprite KindSprite(const StoryMap& sm, int kind) {
    if (!sm.islandTileSprites || kind < 0 || kind >= static_cast<int>(sm.islandTileSprites->size())) return {};
    return (*sm.islandTileSprites)[static_cast<size_t>(kind)];
}
}  // namespace

// Tiles are 16 units wide and counted row after row from the top left, so y falls as the index
// grows: tile 23 is column 3, row 2, and lies at x 48, y -32.
Vec3 DecoMenu::GetTilePos(int index) {
    const float size = 16.f;
    return {static_cast<float>(index % DecoGrid::width) * size, -static_cast<float>(index / DecoGrid::width) * size, 0.f};
}

// Reads the mode and currDecoration, so both must be set before a position is asked for. On tile
// 23 a topper being placed stands at y -32 + 2 + 5 = -25, anything else at y -30.
Vec3 DecoMenu::CursorPos(int tile) const {
    const bool topper = currMenu == 0 && currDecoration && currDecoration->isTopper;
    return GetTilePos(tile) + Vec3{0.f, standLift + (topper ? topperLift : 0.f), depth};
}

CustomMap* DecoMenu::HouseRecord() const {
    if (!sm || static_cast<int>(sm->storyMaps.size()) <= houseLevel) return nullptr;
    return sm->storyMaps[houseLevel].get();
}

// A fresh copy of the live state at each call. After touching tiles or summonedDecos, take a new
// one instead of testing against the old.
DecoGrid DecoMenu::LiveGrid() const {
    DecoGrid grid;
    if (!sm) return grid;
    if (sm->map)
        for (int tile = 0; tile < DecoGrid::tileCount; ++tile)
            if (const Tile* t = sm->map->TileAt(tile)) grid.kinds[static_cast<size_t>(tile)] = t->autotileID;
    for (const Ref<SceneObject>& object : sm->summonedDecos) {
        const Decoration* deco = object ? object->GetComponent<Decoration>() : nullptr;
        const bool whole = deco && !deco->tilesOccupied.empty();
        // Gone objects keep their place so indexes match the house record.
        grid.placed.push_back({whole ? deco : nullptr, whole ? static_cast<int>(deco->tilesOccupied.front().x) : -1});
    }
    return grid;
}

// The live tile and the house record change together, and the redraw comes last so it works on the
// new kind. A tile missing from the live map leaves the record alone too, which keeps the two in
// step.
void DecoMenu::SetKind(int tile, int kind) {
    if (!sm || !sm->map || !sm->map->TileAt(tile)) return;
    sm->map->TileAt(tile)->autotileID = kind;
    if (CustomMap* house = HouseRecord()) house->SetTile(tile, kind);
    sm->DecorateTile(tile);
}

void DecoMenu::SetButtonText(const std::string& text) {
    if (setDecoText) setDecoText->text = text;
}

void DecoMenu::OpenDecorMenu() {
    if (!sl || !sm) return;
    if (sl->currentQuest < firstDecoratingQuest) {
        sl->OutputMessage(CurrentText(Language::decoMenu), Color::White());
        return;
    }
    // The story's own controls go away while the arrows steer the cursor; ExitTopMenu gives them
    // back, so anything hidden here has to be restored there.
    if (sm->topUI) sm->topUI->object().SetShown(false);
    sm->TogglePlayerMovement(false);
    Show(sm->player, false);
    Show(sm->moveButtons, false);
    for (const auto* shown : {&allDecoMenu, &topButtonMenu, &topFader}) Show(*shown, true);
    for (const auto* hidden : {&decorButton, &setDecoButton, &decorTypeChoiceMenu, &wallsChoiceMenu, &decorChoiceMenu,
                               &backPlaceButton, &decoMoveButtons})
        Show(*hidden, false);
    currTile = startTile;
    // One cloud and one hand serve the whole visit: they are made when absent, and ExitTopMenu
    // destroys and clears them.
    if (!currPoof && cloudPoof && sm->mapContainer) currPoof = Instantiate(*cloudPoof, sm->mapContainer.get());
    if (!removeHand && removeHandPrefab && sm->mapContainer)
        removeHand = Instantiate(*removeHandPrefab, sm->mapContainer.get());
    Show(removeHand, false);
    const int total = CalculateAllFancyPoints();
    if (totalPointsText) totalPointsText->text = std::to_string(total);
}

void DecoMenu::OpenTopMenu() {
    for (const auto* hidden : {&decorTypeChoiceMenu, &wallsChoiceMenu, &decorChoiceMenu}) Show(*hidden, false);
    Show(topButtonMenu, true);
}

void DecoMenu::OpenDecoTypeChoiceMenu() {
    // With flags {1, 0} and style 0, set 0 loses its cover but shows no style button, being the
    // current style; set 1 keeps its cover and shows none either, being locked.
    for (size_t set = 0; set < decoTypeButtonsLocks.size(); ++set) {
        const bool unlocked = set < decoTypeUnlocked.size() && decoTypeUnlocked[set] == 1;
        if (decoTypeButtonsLocks[set] && decoTypeButtonsLocks[set]->parent())
            decoTypeButtonsLocks[set]->parent()->SetShown(!unlocked);
        if (set < decoSetTypeButtons.size())
            Show(decoSetTypeButtons[set], unlocked && static_cast<int>(set) != currDecoStyle);
    }
    Show(decorChoiceMenu, false);
    Show(decorTypeChoiceMenu, true);
    Show(topButtonMenu, false);
}

void DecoMenu::SetDecoTypeChangeType(int type) {
    if (type < 0 || type >= static_cast<int>(decoTypeUnlocked.size()) || decoTypeUnlocked[static_cast<size_t>(type)] != 1)
        return;
    // The style and the record's texture change before the sprites are refreshed. Reopening the
    // panel then hides the style button of the new style and brings back that of the old one.
    currDecoStyle = type;
    if (CustomMap* house = HouseRecord(); house && type < static_cast<int>(decoStyleTypes.size()))
        house->texture = decoStyleTypes[static_cast<size_t>(type)];
    if (sm) sm->SetHouseTypeSprites();
    OpenDecoTypeChoiceMenu();
}

void DecoMenu::SelectDecoTypeButton(int decoTypeId) {
    const bool unlocked = decoTypeId >= 0 && decoTypeId < static_cast<int>(decoTypeUnlocked.size()) &&
                          decoTypeUnlocked[static_cast<size_t>(decoTypeId)] == 1;
    if (!unlocked) {
        const auto lock = static_cast<size_t>(decoTypeId);
        if (shakeManager && decoTypeId >= 0 && lock < decoTypeButtonsLocks.size() && decoTypeButtonsLocks[lock])
            shakeManager->Shake(decoTypeButtonsLocks[lock]->GetComponent<UiRect>(), 1.f, 1.f);
        return;
    }
    currDecorTypeID = decoTypeId;
    // UpdateCraftDecorMenu appends rows, so the old ones go first; otherwise the previous set's
    // rows would stay in the list.
    ClearAllDecoObjects();
    UpdateCraftDecorMenu();
    for (const auto* hidden : {&decorButton, &topButtonMenu, &decorTypeChoiceMenu}) Show(*hidden, false);
    Show(decorChoiceMenu, true);
}

void DecoMenu::ClearAllDecoObjects() {
    for (const auto& row : decoRows)
        if (row) Destroy(&row->object());
    decoRows.clear();
}

void DecoMenu::UpdateCraftDecorMenu() {
    if (!decoMenuContent) return;
    const auto& set = GetDecoObjArray(currDecorTypeID);
    // A decoration owned 0 times still gets a row, but a hidden one. Templates without a menu item
    // get none, so the row carries the set index i rather than its place in the list.
    for (size_t i = 0; i < set.size(); ++i) {
        if (!set[i] || !set[i]->decoMenuItem) continue;
        SceneObject* copy = Instantiate(*set[i]->decoMenuItem, &decoMenuContent->object());
        DecorMenuItem* row = copy ? copy->GetComponent<DecorMenuItem>() : nullptr;
        if (!row) continue;
        copy->SetShown(set[i]->decoQuantity > 0);
        row->decorID = static_cast<int>(i);
        row->decoMenu = this;
        row->isCraft = false;
        if (row->quantityOwnedText) row->quantityOwnedText->text = std::to_string(set[i]->decoQuantity);
        decoRows.push_back(row);
    }
    // Splits the free width evenly at both sides: a content 400 wide less two cells of 180 leaves
    // 40, so the rows start at x 20.
    constexpr int columns = 2;
    LayOutShown(*decoMenuContent, decoRows, rowCell, columns,
                {(decoMenuContent->size().x - rowCell.x * columns) / 2.f, 8.f});
}

void DecoMenu::DecorItemChoice(int decoID) {
    currMenu = 0;
    currDecorID = decoID;
    Show(topFader, false);
    Show(decorChoiceMenu, false);
    SetButtonText(CurrentText(Language::set));
    for (const auto* shown : {&backPlaceButton, &decoMoveButtons, &setDecoButton}) Show(*shown, true);
    Decoration* original = GetDecoByType(currDecorTypeID, decoID);
    SceneObject* copy = original && sm ? sm->SpawnDecorations(currTile, original->object(), false) : nullptr;
    if (!copy) return;
    copy->SetShown(true);
    currDecor = copy;
    currDecoration = copy->GetComponent<Decoration>();
    if (currDecoration) currDecoration->original = original;
    // Comes after currDecoration is set, because CursorPos reads the topper flag from it. The
    // cursor keeps its tile, so a series of pieces goes on from the last spot.
    copy->SetPosition(CursorPos(currTile));
    sm->CenterMap(currTile);
    CheckSetIfCanPlaceDeco();
}

// Hiding the Set button is how a bad tile is refused: PlacePickedDecoration checks the stock but
// not the tile. Whatever moves the cursor while placing has to run this test again.
void DecoMenu::CheckSetIfCanPlaceDeco() {
    if (!currDecoration) return;
    const bool valid = LiveGrid().CanPlace(*currDecoration, currTile);
    ChangeAllDecoPartsColors(valid);
    Show(setDecoButton, valid);
}

void DecoMenu::ChangeAllDecoPartsColors(bool canMove) {
    if (!currDecor) return;
    const Color color = canMove ? Color::White() : Helpers::red;
    if (auto* look = currDecor->GetComponent<SpriteRenderer>()) look->color = color;
    for (SceneObject* child : currDecor->Children())
        if (auto* look = child->GetComponent<SpriteRenderer>()) look->color = color;
}

void DecoMenu::MoveButton(int dir) {
    const int t = currTile;
    // The steps and limits assume ten columns and ten rows: down from 95 stays, down from 89 goes
    // to 99, and left from 50 stays instead of wrapping to 49.
    if (dir == 0 && t >= 10) currTile = t - 10;
    if (dir == 1 && t <= 89) currTile = t + 10;
    if (dir == 2 && Column(t) != 0) currTile = t - 1;
    if (dir == 3 && Column(t) != 9) currTile = t + 1;
    if (currDecor) currDecor->SetPosition(CursorPos(currTile));
    if (sm) sm->CenterMap(currTile);
    if (currMenu == 2) CheckRemoveWallsAndDecos();
    else if (currMenu == 1) WallTest();
    else CheckSetIfCanPlaceDeco();
}

void DecoMenu::OnSetDecoButton() {
    if (currMenu == 0) PlacePickedDecoration();
    else if (currMenu == 1) BuildWall();
    else RemoveAtCursor();
}

void DecoMenu::PlacePickedDecoration() {
    Decoration* original = GetDecoByType(currDecorTypeID, currDecorID);
    CustomMap* house = HouseRecord();
    if (!original || !currDecor || !house || original->decoQuantity <= 0) return;
    // Gone before the drop starts, so a second press cannot place the same copy twice.
    Show(setDecoButton, false);
    // Holds set, index and tile, in that order. SetDecoCo appends the matching object to
    // summonedDecos, and RemoveAtCursor uses one index for both lists, so the two must grow in the
    // same order.
    house->decos.push_back({static_cast<float>(currDecorTypeID), static_cast<float>(currDecorID), static_cast<float>(currTile)});
    original->DecoQuantity(-1);
    SummonPointsText(original->CalculateFancyPoints(), false);
    // Updates the existing row in place, as the list comes back without a rebuild after placing;
    // the row hides when the last piece is used.
    for (const auto& row : decoRows) {
        if (!row || row->decorID != currDecorID) continue;
        if (row->quantityOwnedText) row->quantityOwnedText->text = std::to_string(original->decoQuantity);
        row->object().SetShown(original->decoQuantity > 0);
    }
    if (sm) sm->StartRoutine(SetDecoCo(currTile));
    if (sl && sl->currentQuest == firstDecoratingQuest) sl->AddToCurrentQuestGoal(1);
}

Routine DecoMenu::SetDecoCo(int) {
    // The tile is read from currTile below, so the arrows go first to keep the cursor still.
    Show(decoMoveButtons, false);
    // Going back mid-drop would take away a decoration the house already holds.
    Show(backPlaceButton, false);
    Ref<SceneObject> placed = currDecor;
    if (!sm || !placed || !currDecoration) co_return;
    sm->summonedDecos.push_back(placed);
    if (currDecoration->tilesOccupied.empty()) currDecoration->tilesOccupied.push_back({});
    currDecoration->tilesOccupied.front().x = static_cast<float>(currTile);
    // Has to be worked out while currDecoration is still set, or a topper would land 5 units too
    // low.
    const Vec3 rest = CursorPos(currTile);
    // The placed copy is the house's from now on, never the editor's to destroy.
    currDecor = nullptr;
    currDecoration = nullptr;
    // Falls from one tile height above its place in 0.07 seconds; the half second that follows
    // leaves time for it to land.
    placed->SetPosition(rest + Vec3{0.f, 16.f, 0.f});
    sm->StartRoutine(Helpers::MoveObjectCo(placed, rest, 0.07f, nullptr));
    sm->ShakeMap(0.25f, 0.25f);
    co_await Wait::RealSeconds(0.5f);
    Show(backPlaceButton, true);
    // With stock left, another copy of the same decoration appears at the cursor; with none, the
    // list returns. From a stock of 2, the first placement leaves 1 and picks again, the second
    // leaves 0 and goes back.
    const Decoration* original = GetDecoByType(currDecorTypeID, currDecorID);
    if (!original || original->decoQuantity <= 0) {
        OnBackPlaceButton();
        co_return;
    }
    DecorItemChoice(currDecorID);
    Show(decoMoveButtons, true);
    CheckSetIfCanPlaceDeco();
}

void DecoMenu::OpenWallsMenu() {
    Show(topButtonMenu, false);
    // Set at each opening, because a style switch changes the sheet the pictures come from.
    for (size_t i = 0; i < innerWallButtons.size() && i < DecoGrid::wallChoices.size(); ++i)
        if (innerWallButtons[i] && sm) innerWallButtons[i]->sprite = KindSprite(*sm, DecoGrid::wallChoices[i]);
    Show(wallsChoiceMenu, true);
}

void DecoMenu::OnWallsChoice(int wallID) {
    if (wallID < 0 || wallID >= static_cast<int>(innerWalls.size()) || !innerWalls[static_cast<size_t>(wallID)] || !sm ||
        !sm->mapContainer)
        return;
    currMenu = 1;
    currDecorID = wallID;
    SetButtonText(CurrentText(Language::set));
    Show(topFader, false);
    Show(wallsChoiceMenu, false);
    Show(backPlaceButton, true);
    Show(decoMoveButtons, true);
    currTile = startTile;
    currDecoration = nullptr;
    currDecor = Instantiate(*innerWalls[static_cast<size_t>(wallID)], sm->mapContainer.get());
    currDecor->SetShown(true);
    currDecor->SetPosition(CursorPos(currTile));
    if (auto* look = currDecor->GetComponent<SpriteRenderer>()) {
        look->sprite = KindSprite(*sm, DecoGrid::wallChoices[static_cast<size_t>(wallID)]);
        look->sortingOrder = 3;
    }
    sm->CenterMap(currTile);
    // The first tint comes from a query with a blank decoration, not from CanBuildWall; WallTest
    // takes over with the first arrow press.
    const Decoration none;
    ChangeAllDecoPartsColors(LiveGrid().CheckGetIfDecoOnSpot(none, currTile, false).empty());
    // The Set button waits for the first move.
    Show(setDecoButton, false);
}

void DecoMenu::WallTest() {
    const bool valid = LiveGrid().CanBuildWall(currTile);
    ChangeAllDecoPartsColors(valid);
    Show(setDecoButton, valid);
}

void DecoMenu::BuildWall() {
    // All changes are worked out on one snapshot before the first is applied, so a tile already
    // altered cannot affect the rest. Here currDecorID is the wall choice, not a decoration.
    const std::vector<DecoGrid::Change> changes = LiveGrid().BuildWall(currTile, currDecorID);
    if (changes.empty()) return;
    for (auto [tile, kind] : changes) SetKind(tile, kind);
    if (sm) sm->ShakeMap(0.25f, 0.25f);
}

void DecoMenu::OnRemoveDecoOrWallsButton() {
    currMenu = 2;
    currTile = startTile;
    for (const auto* shown : {&backPlaceButton, &removeHand, &decoMoveButtons}) Show(*shown, true);
    Show(topButtonMenu, false);
    Show(topFader, false);
    SetButtonText(CurrentText(Language::remove));
    currDecoration = nullptr;
    // The hand itself, not a copy of it: OnBackPlaceButton therefore hides it in this mode, while
    // it destroys currDecor in the other two.
    currDecor = removeHand;
    if (removeHand) removeHand->SetPosition(CursorPos(currTile));
    if (sm) sm->CenterMap(currTile);
    CheckRemoveWallsAndDecos();
}

void DecoMenu::CheckRemoveWallsAndDecos() {
    std::vector<int> anchors;
    if (const CustomMap* house = HouseRecord())
        for (const Vec3& deco : house->decos) anchors.push_back(static_cast<int>(deco.z));
    Show(setDecoButton, LiveGrid().CheckRemoveWallsAndDecos(currTile, anchors));
}

void DecoMenu::RemoveAtCursor() {
    if (!sm) return;
    const DecoGrid grid = LiveGrid();
    CustomMap* house = HouseRecord();
    // One removal a press: the first placed decoration in placing order that covers the tile.
    const int found = grid.FirstTouching(currTile);
    if (found >= 0) {
        const auto index = static_cast<size_t>(found);
        Ref<SceneObject> object = sm->summonedDecos[index];
        const Decoration* deco = object->GetComponent<Decoration>();
        Decoration* original = deco->original.get();
        // A copy without a link to its template is traced through the record: the entry at the
        // same index names the set and the decoration.
        if (!original && house && index < house->decos.size())
            original = GetDecoByType(static_cast<int>(house->decos[index].x), static_cast<int>(house->decos[index].y));
        PlayPoof(grid.placed[index].anchor);
        if (original) {
            SummonPointsText(original->CalculateFancyPoints(), true);
            // The rows of the list are not touched, because from remove mode the list is reached
            // through SelectDecoTypeButton, which builds them anew with the new stock.
            original->DecoQuantity(1);
        }
        Destroy(object.get());
        // Both lists lose the same index, so later entries still match: with three pieces and
        // index 1 removed, the old third becomes index 1 in each.
        sm->summonedDecos.erase(sm->summonedDecos.begin() + found);
        if (house && index < house->decos.size()) house->decos.erase(house->decos.begin() + found);
    } else {
        const std::vector<DecoGrid::Change> changes = grid.ClearTile(currTile);
        if (changes.empty()) return;
        for (auto [tile, kind] : changes) SetKind(tile, kind);
        PlayPoof(currTile);
    }
    CheckRemoveWallsAndDecos();
}

void DecoMenu::PlayPoof(int tile) {
    if (!currPoof) return;
    currPoof->SetPosition(GetTilePos(tile) + Vec3{0.f, standLift, depth});
    if (auto* anim = currPoof->GetComponent<PlayAnim_SpriteRend>()) anim->Initialize();
    else currPoof->SetShown(true);
}

void DecoMenu::SummonPointsText(int amt, bool isRemove) {
    if (!pointsText) return;
    pointsText->object().SetShown(true);
    pointsText->StartRoutine(pointsText->SummonDecoText(amt, isRemove));
}

int DecoMenu::CalculateAllFancyPoints() {
    int total = 0;
    if (sm)
        for (const Ref<SceneObject>& object : sm->summonedDecos) {
            const Decoration* deco = object ? object->GetComponent<Decoration>() : nullptr;
            if (deco) total += (deco->original ? deco->original.get() : deco)->CalculateFancyPoints();
        }
    // Sets the progress rather than adding to it, so removing decorations lowers it again. This
    // happens when the editor opens and at each return from a mode, not at the moment of placing.
    if (sl && sl->currentQuest == houseScoreQuest) sl->SetCurrentQuestGoal(total);
    return total;
}

void DecoMenu::OnBackPlaceButton() {
    Show(topFader, true);
    Show(decoMoveButtons, false);
    Show(setDecoButton, false);
    // Each panel has its own way back from here.
    Show(backPlaceButton, false);
    if (currMenu == 1) {
        Show(wallsChoiceMenu, true);
        if (currDecor) Destroy(currDecor.get());
    } else if (currMenu == 2) {
        Show(topButtonMenu, true);
        Show(removeHand, false);
    } else {
        Show(decorChoiceMenu, true);
        // After a drop currDecor is already null, so the decoration just placed survives this.
        if (currDecor) Destroy(currDecor.get());
    }
    currDecor = nullptr;
    currDecoration = nullptr;
    const int total = CalculateAllFancyPoints();
    if (totalPointsText) totalPointsText->text = std::to_string(total);
}

void DecoMenu::ExitTopMenu() {
    if (sm) {
        if (sm->topUI) sm->topUI->object().SetShown(true);
        Show(sm->player, true);
        Show(sm->moveButtons, true);
        sm->TogglePlayerMovement(true);
    }
    Show(decorButton, true);
    for (const auto* hidden : {&setDecoButton, &topButtonMenu, &allDecoMenu}) Show(*hidden, false);
    // Puts the texts into the store first, so that the background save has them to commit.
    SaveAllDecoStuff();
    PreferenceStore::Shared().SaveInBackground();
    if (currPoof) Destroy(currPoof.get());
    currPoof = nullptr;
    if (removeHand) Destroy(removeHand.get());
    removeHand = nullptr;
}
