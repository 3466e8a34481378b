/*
 * Builds the visible side of a defence match and works out where things stand in it. A tile id is
 * row times columns plus column, and two coordinate systems start from it: world space for tiles
 * and units, with rows going down into negative y, and canvas space for slot buttons, a tenth of
 * the canvas width per tile. MakeMap fills and draws the grid, after which copies of templates are
 * put on it. Copies summoned without a parent hang under mapContainer, so ClearMapContainer
 * removes them together with the tiles.
 */
#include <cmath>

#include "battle/DamageText.h"
#include "core/Actor.h"
#include "core/Helpers.h"
#include "core/RecordAssets.h"
#include "defence/BasicProjectile.h"
#include "defence/DefenceEnemy.h"
#include "defence/DefenceMap.h"
#include "defence/DefenceTile.h"
#include "defence/RecurringIcons.h"
#include "map/Map.h"
#include "map/MapMovementController.h"
#include "platform/Camera.h"
#include "platform/Collider2D.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/UiRect.h"
#include "text/Language.h"

namespace {
constexpr int columns = CustomDefMap::rowLength;

bool IsHeroSlot(int kind) { return kind == 25 || kind == 88 || kind == 90; }
bool TallScreen() { return Helpers::GetDeviceType() == 1; }
// Kingdoms with index 4 and up have the 15-row grid, the same bound by which SetCamera and the
// start button offer scrolling.
int RowsOf(int kingdom) { return kingdom < 4 ? 10 : 15; }

// Copies of a placed effect end by themselves once their little show is over.
Routine EndAfter(Ref<SceneObject> effect, float seconds) {
    co_await Wait::Seconds(seconds);
    // The effect may have gone with the map before the wait ends, so the handle is tested first.
    if (effect) Destroy(effect.get());
}
}  // namespace

void DefenceMap::MakeMap(int /*level*/) {
    map->NewStoryMap(columns, RowsOf(currKingdom));
    map->CreateCustomDefMap(Kingdom());
    CreateGrid();
}

// Clearing comes first because tileObjects is indexed by tile id: it must start empty and grow in
// id order for DecorateTile to find the right picture.
void DefenceMap::CreateGrid() {
    ClearMapContainer();
    const float w = GetWorldTileSize().x;
    for (int i = 0; i < map->TileCount(); ++i) {
        const int c = i % columns, r = i / columns;
        const int kind = map->tiles[static_cast<size_t>(i)].autotileID;
        if (IsHeroSlot(kind) && defButtonParent && defTilePrefab) {
            SceneObject* button = Instantiate(*defTilePrefab, defButtonParent.get());
            button->name = "Slot " + std::to_string(i);
            if (TallScreen() && mainCam) {
                button->SetPosition(mainCam->WorldToScreenPoint(GetTileLocation(i)));
            } else if (UiRect* rect = button->GetComponent<UiRect>()) {
                // Placed by the canvas width, not the camera, a third of a tile left and up of the
                // plain grid spot. With w at 54, column 3 and row 2 give x = 162 - 18 = 144 and y
                // = 18 - 108 = -90.
                rect->SetAnchoredPosition({w * static_cast<float>(c) - w / 3.f, w / 3.f - w * static_cast<float>(r)});
            }
            button->GetComponent<DefenceTile>()->SetUpTile(this, i);
        }
        SceneObject& tile = mapContainer->CreateChild("Tile " + std::to_string(i));
        tileObjects.push_back(&tile.AddComponent<SpriteRenderer>());
        // The 16 here has to match tileSize, which GetTileLocation and the walkers use, or units
        // would stand beside their tiles.
        tile.SetPosition({static_cast<float>(c) * 16.f, -static_cast<float>(r) * 16.f, 0.f});
        DecorateTile(i);
    }
}

void DefenceMap::DecorateTile(int tileID) {
    const Tile* tile = map ? map->TileAt(tileID) : nullptr;
    if (!tile || static_cast<size_t>(tileID) >= tileObjects.size()) return;
    // A negative autotileID turns into a huge size_t here, so the next check drops it along with
    // kinds the sheet has no picture for.
    const size_t kind = static_cast<size_t>(tile->autotileID);
    if (kind >= islandTileSprites.size()) return;
    if (const Ref<SpriteRenderer>& look = tileObjects[static_cast<size_t>(tileID)]) look->sprite = islandTileSprites[kind];
}

void DefenceMap::DecorateAllTiles() {
    for (int i = 0; map && i < map->TileCount(); ++i) DecorateTile(i);
}

// Repaints a square of distance by distance tiles around index. With distance 3, half is 1: k = 0
// is the tile up and left, k = 4 is index itself, k = 8 the one down and right. Ids outside the
// grid are skipped.
void DefenceMap::VisitTile(int index) {
    const int half = distance / 2;
    const int c = index % columns - half, r = index / columns - half;
    for (int k = 0; k < distance * distance; ++k) {
        const int id = (c + k % distance) + (r + k / distance) * columns;
        if (id >= 0 && id < map->TileCount()) DecorateTile(id);
    }
}

void DefenceMap::CenterMap(int index) {
    if (!mainCam) return;
    const float z = mainCam->object().position().z;
    mainCam->object().SetPosition({static_cast<float>(index % columns) * tileSize.x,
                                   -static_cast<float>(index / columns) * tileSize.y, z});
}

// Column 2 of row 3 gives (32, -48) with 16-unit tiles. tileSize is cut to whole units, and each
// call overwrites the members tmpX and tmpY.
Vec3 DefenceMap::GetTileLocation(int tileID) {
    tmpX = tileID % columns * static_cast<int>(tileSize.x);
    tmpY = tileID / columns * static_cast<int>(tileSize.y);
    return {static_cast<float>(tmpX), -static_cast<float>(tmpY), 0.f};
}

Vec2 DefenceMap::GetWorldTileSize() const {
    const float w = mainCanvas ? mainCanvas->size().x / 10.f : 54.f;
    return {w, w};
}

Vec3 DefenceMap::GetMapToLocalNewPos(int col, int row) const {
    const float w = GetWorldTileSize().x;
    return {w * static_cast<float>(col), w * static_cast<float>(row), 0.f};
}

void DefenceMap::SetCamera() {
    const bool tall = TallScreen();
    if (mainCam) {
        mainCam->orthographicSize = tall ? 141.f : 80.f;
        // The tiles of the 15-row grid run from y = 0 to -224, so a tall screen is centred on
        // -112. Otherwise the camera starts at -71, the upper end of MoveMapCo's scroll, which is
        // why isMapOnTop is set to true below.
        mainCam->object().SetPosition({71.f, tall && currKingdom >= 4 ? -112.f : -71.f, -5.f});
    }
    if (mapMoveButton) {
        mapMoveButton->SetLocalRotation(0.f);
        mapMoveButton->SetShown(!tall && currKingdom >= 4);
    }
    isMapOnTop = true;
    if (defButtonParent) defButtonParent->SetLocalPosition({0.f, 0.f, 0.f});
}

void DefenceMap::MoveMapButton() {
    // Hidden until MoveMapCo ends, so a second press cannot start another scroll against the
    // first.
    if (mapMoveButton) mapMoveButton->SetShown(false);
    StartRoutine(MoveMapCo());
}

Routine DefenceMap::MoveMapCo() {
    SceneObject& camera = mainCam->object();
    const auto step = [&camera](float dy) { camera.Translate({0.f, dy, 0.f}); };
    if (isMapOnTop) {
        // From -71 to -152 is 81 units, 27 frames of 3, so the camera lands exactly on the bound
        // and the way back ends on -71 again. The slot buttons do not move with the camera, so
        // their parent is shifted instead.
        while (camera.position().y > -152.f) {
            step(-3.f);
            if (defButtonParent) defButtonParent->SetLocalPosition({0.f, 120.f, 0.f});
            co_await Wait::EndOfFrame();
        }
    } else {
        while (camera.position().y < -71.f) {
            step(3.f);
            if (defButtonParent) defButtonParent->SetLocalPosition({0.f, 0.f, 0.f});
            co_await Wait::EndOfFrame();
        }
    }
    if (mapMoveButton) {
        mapMoveButton->SetShown(true);
        mapMoveButton->SetLocalRotation(isMapOnTop ? 180.f : 0.f);
    }
    isMapOnTop = !isMapOnTop;
}

// Has to run after CreateGrid, which destroys whatever hangs under the map container. The boxes
// and the fader start hidden; the castle marker is left as its template has it.
void DefenceMap::SummonStuff() {
    const auto hiddenCopy = [](const std::shared_ptr<SceneObject>& prefab, SceneObject* parent) -> SceneObject* {
        if (!prefab || !parent) return nullptr;
        SceneObject* copy = Instantiate(*prefab, parent);
        copy->SetShown(false);
        return copy;
    };
    if (vfx.size() > 2) distanceBox = hiddenCopy(vfx[2], mapContainer.get());
    if (vfx.size() > 3) skillBox = hiddenCopy(vfx[3], skillParent.get());
    if (vfx.size() > 4) skillFader = hiddenCopy(vfx[4], mapContainer.get());
    if (vfx.size() > 5 && vfx[5]) castleMarker = SummonMapObject(*vfx[5], Kingdom().endTile, mapContainer.get(), false);
}

SceneObject* DefenceMap::SummonMapObject(const SceneObject& prefab, int tileLocation, SceneObject* parent,
                                         bool isDefEnemy) {
    SceneObject* copy = Instantiate(prefab, parent ? parent : mapContainer.get());
    copy->name = "Extra";
    // Only a copy with a walker is put on the tile, and the walker is handed the map and tile size
    // before it is told to move. Another copy stays where its template puts it.
    if (MapMovementController* walker = copy->GetComponent<MapMovementController>()) {
        walker->map = map;
        walker->tileSize = tileSize;
        if (isDefEnemy) walker->defEnemy = copy->GetComponent<DefenceEnemy>();
        walker->MoveTo(tileLocation, false);
    }
    return copy;
}

// The effect goes on currSelectedTile, so the slot must have been selected first; an id without a
// template gives null.
SceneObject* DefenceMap::SummonVFX(int vfxID, int /*tileID*/) {
    if (vfxID < 0 || static_cast<size_t>(vfxID) >= vfx.size() || !vfx[static_cast<size_t>(vfxID)]) return nullptr;
    // Under the map, so that an effect still showing when the match is left goes with it.
    SceneObject* effect = SummonMapObject(*vfx[static_cast<size_t>(vfxID)], currSelectedTile, mapContainer.get(), false);
    StartRoutine(EndAfter(effect, 0.6f));
    return effect;
}

void DefenceMap::SummonDmgText(const Actor& castor, const SceneObject& target, const std::string& dmg, bool isCrit,
                               bool didMiss) {
    DamageText* text = nullptr;
    // A hidden text counts as free. When none is, a new one is made and joins the pool, which so
    // grows to the largest number needed at once.
    for (const Ref<DamageText>& pooled : dmgTxts)
        if (pooled && !pooled->object().shownSelf()) {
            text = pooled.get();
            break;
        }
    if (!text && dmgTxtPrefab && dmgTxtParent) {
        text = Instantiate(*dmgTxtPrefab, dmgTxtParent.get())->GetComponent<DamageText>();
        dmgTxts.push_back(text);
    }
    if (!text || !mainCam) return;
    const Vec3 at = mainCam->WorldToScreenPoint(target.position());
    text->object().SetPosition({at.x, at.y + 20.f, 0.f});
    if (didMiss) {
        StartRoutine(text->SummonDamageText(CurrentText(Language::miss), false, DamageText::missWhite));
    } else {
        StartRoutine(text->SummonDamageText(dmg, isCrit, castor.physOrMag ? DamageText::physicalRed : DamageText::magicCyan));
    }
}

void DefenceMap::TurnOffDamageTexts() {
    for (const Ref<DamageText>& text : dmgTxts)
        if (text) text->object().SetShown(false);
}

DefenceTile* DefenceMap::GetDefenceTileButtonByID(int tileID) const {
    if (!defButtonParent) return nullptr;
    for (SceneObject* child : defButtonParent->Children())
        if (DefenceTile* tile = child->GetComponent<DefenceTile>(); tile && !child->IsDestroyed() && tile->tileID == tileID)
            return tile;
    return nullptr;
}

void DefenceMap::ClearMapContainer() {
    tileObjects.clear();
    if (mapContainer)
        for (SceneObject* child : mapContainer->Children()) Destroy(child);
    if (skillFader) Destroy(skillFader.get());
}

// Empties the list and the look-up by id together, without paying coins or lowering
// totalEnemyCount; ResetMatch counts afresh.
void DefenceMap::DestroySummonedEnemies() {
    for (const Ref<SceneObject>& enemy : summonedEnemies)
        if (enemy) Destroy(enemy.get());
    summonedEnemies.clear();
    enemiesById.clear();
}

void DefenceMap::DestroySummonedHeroes() {
    for (const Ref<SceneObject>& hero : summonedHeroes)
        if (hero) Destroy(hero.get());
    summonedHeroes.clear();
}

void DefenceMap::DestroySummonedButtons() {
    if (defButtonParent)
        for (SceneObject* child : defButtonParent->Children()) Destroy(child);
}

void DefenceMap::DestroySkillsAndVFX() {
    if (skillParent)
        for (SceneObject* child : skillParent->Children()) Destroy(child);
}

// Templates are keyed by the address of kind, so a kind must stay alive at that address, and later
// changes to it do not reach a template already made. enemyPrefabs owns the template, and the
// returned reference lasts as long as its entry.
const SceneObject& DefenceMap::EnemyPrefab(const DefenceEnemy& kind) {
    std::shared_ptr<SceneObject>& prefab = enemyPrefabs[&kind];
    if (prefab) return *prefab;
    prefab = SceneObject::Create("Enemy");
    // Figures stand on their feet: the picture sits a little below the tile's centre.
    SceneObject& figure = prefab->CreateChild("Look");
    figure.SetLocalPosition({0.f, -7.f, 0.f});
    auto& look = figure.AddComponent<SpriteRenderer>();
    look.sprite = kind.FigureSprite();
    look.sortingOrder = 2;
    SceneObject& bar = prefab->CreateChild("HealthBar");
    auto& strip = bar.AddComponent<SpriteRenderer>();
    strip.sprite = SpriteSets::Load("defm_bar")[0];
    strip.sortingOrder = 3;
    bar.SetLocalPosition({-6.f, 11.f, 0.f});
    prefab->AddComponent<MapMovementController>();
    prefab->tag = "Enemy";
    prefab->AddComponent<BoxCollider2D>(Vec2{8.f, 8.f}).layer = BasicProjectile::enemyLayer;
    // Built as a copy of kind, so look, healthBar and recurEffects are set afterwards to point at
    // this template's own parts.
    auto& enemy = prefab->AddComponent<DefenceEnemy>(kind);
    enemy.look = &look;
    enemy.healthBar = &bar;
    enemy.recurEffects = RecurringIcons::Make(*prefab, 15.f);
    return *prefab;
}
