// Heroes on the match grid: placing them on slots, upgrading them, and the look-ups the units use.
#include <cmath>

#include "battle/BattleAbilities.h"
#include "core/Actor.h"
#include "core/Helpers.h"
#include "core/SaveLoad.h"
#include "core/ShakeManager.h"
#include "core/PlayAnim_SpriteRend.h"
#include "defence/BasicProjectile.h"
#include "defence/BasicProjectile_DefEnemy.h"
#include "defence/BasicProjectile_SpriteRend.h"
#include "defence/Def_Explode.h"
#include "defence/Def_HeroChoice.h"
#include "defence/DefenceEnemy.h"
#include "defence/DefenceMap.h"
#include "defence/DefenceTile.h"
#include "defence/RecurringIcons.h"
#include "defence/SkillCircle.h"
#include "map/HeroFigure.h"
#include "map/MapMovementController.h"
#include "map/Player.h"
#include "platform/Collider2D.h"
#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/UiRect.h"
#include "text/Language.h"

namespace {
// Seconds between the summon effect and the figure. The coins are paid and the slot is taken
// before this wait begins.
constexpr float placementDelay = 0.5f;
const Color priceRed{1.f, 0.f, 0.f, 1.f};

// The choice is an index into `heroActors`, not a search by id. An index out of range throws, and
// so does a negative one, since the cast turns it into a huge number.
Actor& Hero(const SaveLoad& sl, int heroChoice) { return *sl.heroActors.at(static_cast<size_t>(heroChoice)); }

// The range is the full side of a square around the figure, so a range of 48 reaches 24 to each
// side. A figure without a box collider is left as it is.
void SetRange(SceneObject& figure, int range) {
    if (auto* area = figure.GetComponent<BoxCollider2D>()) area->size = {static_cast<float>(range), static_cast<float>(range)};
}

// A figure made without a tower's health bar gets one over its head.
SceneObject& HealthBar(SceneObject& figure) {
    // The bar is a child of the figure, so it moves with it and its position is an offset from the
    // figure.
    SceneObject& bar = figure.CreateChild("DefHealthBar");
    auto& strip = bar.AddComponent<SpriteRenderer>();
    strip.sprite = SpriteSets::Load("defm_bar")[0];
    strip.sortingOrder = 3;
    bar.SetLocalPosition({-6.f, 10.f, 0.f});
    return bar;
}

// A figure made without a tower's effects wears the match's.
void WearEffects(Player& tower, const SceneObject& effects) {
    // Each tower gets its own copy as a child, and the four pointers lead into that copy. Sharing
    // the original would play one tower's effect for all of them.
    SceneObject& worn = *Instantiate(effects, &tower.object());
    tower.takeDmgAnim = worn.FindChild("TakeDmgAnim");
    tower.dizzyAnim = worn.FindChild("DizzyAnim");
    tower.poisonAnim = worn.FindChild("PoisonAnim");
    tower.magicReadyAnim = worn.FindChild("MagicReadyAnim");
}

// Having exactly the price is enough: with a price of 30, 30 coins show white and 29 show red.
void ShowPrice(Text& text, int price, int coins) {
    text.text = std::to_string(price);
    text.color = coins < price ? priceRed : Color::White();
}
}  // namespace

void DefenceMap::OpenHeroChoiceMenu() {
    // Buttons and heroes are matched by index, so the loop stops at the shorter list. Refreshing
    // comes before showing, and calling this on an open menu simply refreshes it.
    for (size_t i = 0; i < heroChoiceButtons.size() && i < currHeroes.size(); ++i)
        if (heroChoiceButtons[i]) heroChoiceButtons[i]->UpdateHeroButton();
    if (heroChoiceMenu) heroChoiceMenu->SetShown(true);
}

void DefenceMap::CloseHeroChoiceMenu() {
    if (heroChoiceMenu) heroChoiceMenu->SetShown(false);
}

// Works on `currSelectedTile`, which must be set beforehand. The price is taken without comparing
// it to `defCoins`, so the caller has to make sure it can be paid.
void DefenceMap::SpawnHeroButtons(int heroChoice) {
    DefenceTile* slot = GetDefenceTileButtonByID(currSelectedTile);
    Actor& hero = Hero(*sl, heroChoice);
    // One hero per slot and one slot per hero.
    if (!slot || slot->tileOccupied || hero.def_level > 0) return;
    // The same getter gives the placing price here and the upgrade price in the upgrade menu, so
    // it is read before the level changes.
    defCoins -= hero.GetHeroDefenceCost();
    ShowCoins();
    // Level 0 means the hero is not on the grid. Raising it now, not when the figure appears,
    // makes a second call during the placement delay return early.
    ++hero.def_level;
    // The tile is passed by value, so selecting another tile during the delay does not move the
    // hero.
    StartRoutine(SpawnHeroCo(heroChoice, currSelectedTile));
    slot->tileOccupied = true;
    slot->tileActor = sl->heroActors.at(static_cast<size_t>(heroChoice));
    CloseHeroChoiceMenu();
}

Routine DefenceMap::SpawnHeroCo(int heroChoice, int toTile) {
    SummonVFX(0, toTile);
    co_await Wait::Seconds(placementDelay);
    const std::shared_ptr<Actor> hero = sl->heroActors.at(static_cast<size_t>(heroChoice));
    // A hero with a prefab is cloned, otherwise a plain figure is built. The checks further down
    // fill in whatever parts the figure came without.
    SceneObject* figure = hero->heroPrefab.object ? Instantiate(*hero->heroPrefab.object, mapContainer.get())
                                                  : &CreateHeroFigure(*mapContainer, hero->id, "Hero");
    figure->tag = "Player";
    // The look-ups below walk this list. They skip a figure as long as its `currDefActor` is not
    // set.
    summonedHeroes.push_back(figure);
    hero->defPlayerObject = figure;
    SetRange(*figure, hero->GetDefenceDistanceOnLevel());
    Player& tower = *figure->GetComponent<Player>();
    // The missing bar, icons and effects are added before `InitDefenceVariables`, so the tower is
    // complete when it is set up. `towerEffects` must exist for figures that bring no damage
    // effect.
    if (!tower.defHealthBar) tower.defHealthBar = &HealthBar(*figure);
    if (tower.recurEffects.empty()) tower.recurEffects = RecurringIcons::Make(*figure, 18.f);
    if (!tower.takeDmgAnim) WearEffects(tower, *towerEffects);
    tower.InitDefenceVariables(this, hero);
    // The walker needs the map and the tile size before it can turn a tile number into a place.
    // The range box is put on its tile in the same way.
    if (MapMovementController* walker = figure->GetComponent<MapMovementController>()) {
        walker->map = map;
        walker->tileSize = tileSize;
        walker->MoveTo(toTile, false);
    }
}

void DefenceMap::OpenUpgradeMenu(int heroChoice, int tileID) {
    // A box still growing from the last upgrade would go on widening and then hide itself under
    // the newly opened menu. Its routine is stopped and the handle cleared first.
    if (growBoxCo.IsRunning()) {
        StopRoutine(growBoxCo);
        if (distanceBox) distanceBox->SetShown(true);
        growBoxCo = RoutineHandle();
    }
    // The upgrade, idle and skill buttons take no arguments and read these two fields, so they
    // must be set before the menu can be used.
    currSelectedTile = tileID;
    currSelectedActor = heroChoice;
    const Actor& hero = Hero(*sl, heroChoice);
    // The last digit of the tile number picks the side: tile 53 ends in 3 and uses spot 1, tile 46
    // ends in 6 and uses spot 0.
    if (upImageParent && upMenuSpots.size() > 1)
        if (UiRect* rect = upImageParent->GetComponent<UiRect>())
            rect->SetAnchoredPosition(upMenuSpots[tileID % 10 <= 5 ? 1 : 0]);
    if (upMenuAvatar) upMenuAvatar->sprite = SpriteOf(hero.GetHeroFace());
    if (upMenuUpCostText) ShowPrice(*upMenuUpCostText, hero.GetHeroDefenceCost(), defCoins);
    TurnOnDistanceBox(hero.GetDefenceDistanceOnLevel(), tileID);
    if (upgradeMenu) upgradeMenu->SetShown(true);
    if (meleeIdleButton) meleeIdleButton->SetShown(hero.attackType == 0);
    const Player* figure = hero.defPlayerObject ? hero.defPlayerObject->GetComponent<Player>() : nullptr;
    // A hero whose figure has not appeared yet counts as not resting. Picture 1 is shown for a
    // resting hero and picture 0 otherwise, never both.
    const bool resting = figure && figure->isMeleeActiveIdle;
    for (size_t i = 0; i < idleImages.size() && i < 2; ++i)
        if (idleImages[i]) idleImages[i]->SetShown((i == 1) == resting);
    // The skill pictures belong to the hero whose menu this is.
    if (DefenceTile* tile = GetDefenceTileButtonByID(tileID); tile && figure)
        tile->SetSkillChangeImages(figure->isMainSkillSelected);
}

void DefenceMap::OnUpgradeHeroButton() {
    Actor& hero = Hero(*sl, currSelectedActor);
    const int price = hero.GetHeroDefenceCost();
    // With too few coins the picture shakes and the menu stays open; nothing has been changed at
    // this point.
    if (defCoins < price) {
        if (helper && helper->shakeManager && shakeRect) helper->shakeManager->Shake(shakeRect.get(), 0.5f, 2.f);
        return;
    }
    if (upgradeMenu) upgradeMenu->SetShown(false);
    defCoins -= price;
    ShowCoins();
    // The level goes up before the hero's values are updated and before the range is read, so
    // `range` is the one of the new level.
    ++hero.def_level;
    hero.OnUpgradeDefActor();
    SummonVFX(1, currSelectedTile);
    const int range = hero.GetDefenceDistanceOnLevel();
    Player* figure = hero.defPlayerObject ? hero.defPlayerObject->GetComponent<Player>() : nullptr;
    if (figure) figure->OnDefUpgradeGetOtherTargets();
    // The box still has the old range from opening the menu, so it visibly grows to the new one.
    // The handle is kept so that opening a menu can stop the growth.
    growBoxCo = StartRoutine(GrowDistanceBoxCo(range));
    if (hero.defPlayerObject) SetRange(*hero.defPlayerObject, range);
}

Routine DefenceMap::GrowDistanceBoxCo(int sizeToGrow) {
    // Scale times 16 is the side in map units, and each physics step adds 0.2 of them. Growing
    // from 48 to 64 takes about 80 steps. A box already large enough skips the loop and only waits
    // before hiding.
    while (distanceBox && distanceBox->localScale().x * 16.f < static_cast<float>(sizeToGrow)) {
        const Vec3 s = distanceBox->localScale();
        distanceBox->SetLocalScale({s.x + 0.2f / 16.f, s.y + 0.2f / 16.f, 1.f});
        co_await Wait::PhysicsStep();
    }
    co_await Wait::Seconds(0.5f);
    if (distanceBox) distanceBox->SetShown(false);
}

void DefenceMap::TurnOnDistanceBox(int size, int moveToTile) {
    if (!distanceBox) return;
    // The box's picture is one tile wide: its scale is the range in tiles.
    distanceBox->SetLocalScale({static_cast<float>(size) / 16.f, static_cast<float>(size) / 16.f, 1.f});
    // The box is moved before it is shown, so it does not flash up on its former tile. A size of
    // 48 gives it a scale of 3.
    if (MapMovementController* walker = distanceBox->GetComponent<MapMovementController>()) {
        walker->map = map;
        walker->tileSize = tileSize;
        walker->MoveTo(moveToTile, false);
    }
    distanceBox->SetShown(true);
}

void DefenceMap::CloseUpgradeHeroMenu() {
    if (distanceBox) distanceBox->SetShown(false);
    if (upgradeMenu) upgradeMenu->SetShown(false);
}

void DefenceMap::IdleButton() {
    const Actor& hero = Hero(*sl, currSelectedActor);
    Player* figure = hero.defPlayerObject ? hero.defPlayerObject->GetComponent<Player>() : nullptr;
    if (!figure) return;
    // A fainted hero gets a message and the menu stays open. The menu closes only when the order
    // is really given.
    if (figure->IsFainted()) {
        sl->LocalMessage(CurrentText(Language::fainted));
        return;
    }
    CloseUpgradeHeroMenu();
    figure->SetMeleeToIdle();
}

void DefenceMap::OnSkillChange() {
    DefenceTile* tile = GetDefenceTileButtonByID(currSelectedTile);
    Actor* hero = tile ? tile->tileActor.get() : nullptr;
    Player* figure = hero && hero->defPlayerObject ? hero->defPlayerObject->GetComponent<Player>() : nullptr;
    // One branch is a temporary, so the conditional yields a temporary vector that the reference
    // keeps alive until the method returns. Without a hero it is empty and the size check below
    // ends the method.
    const std::vector<Vec3>& nodes = hero ? hero->skillTree.nodePoints : std::vector<Vec3>{};
    // The second skill needs node 14 of the skill tree at 1 or more. The size is checked first, so
    // a shorter tree is never read past its end.
    if (!figure || nodes.size() <= 14 || nodes[14].x < 1.f) return;
    figure->isMainSkillSelected = !figure->isMainSkillSelected;
    tile->ResetOnSkillChange();
    tile->SetSkillChangeImages(figure->isMainSkillSelected);
    // The main skill is `abilities[0]` and the other one `abilities[1]`. If that entry is missing
    // or null, the box still moves but its circle is not set up again.
    const size_t which = figure->isMainSkillSelected ? 0 : 1;
    if (SceneObject* box = skillBox.get()) {
        box->SetPosition(GetTileLocation(currSelectedTile));
        if (auto* circle = box->GetComponent<SkillCircle>(); circle && which < hero->abilities.size() && hero->abilities[which])
            circle->InitSkillCircle(hero->abilities[which], tile);
    }
}

void DefenceMap::CheckHeroAndUpgradeMenuGoldText() {
    // An open choice menu is opened again just to refresh its buttons. For the upgrade menu it is
    // enough to write the price anew, which also updates its colour.
    if (heroChoiceMenu && heroChoiceMenu->shownSelf()) OpenHeroChoiceMenu();
    if (upgradeMenu && upgradeMenu->shownSelf() && upMenuUpCostText)
        ShowPrice(*upMenuUpCostText, Hero(*sl, currSelectedActor).GetHeroDefenceCost(), defCoins);
}

// Searches by the hero's own id, not by an index. The result is null when no placed figure carries
// that hero.
SceneObject* DefenceMap::GetMapHeroById(int id) const {
    for (const Ref<SceneObject>& figure : summonedHeroes) {
        const Player* tower = figure ? figure->GetComponent<Player>() : nullptr;
        if (tower && tower->currDefActor && tower->currDefActor->id == id) return figure.get();
    }
    return nullptr;
}

// A living ranged hero wins over any melee hero, however near: ranged at 90 beats melee at 10.
// Without either, the first placed hero is returned even if he has no health left, and null only
// if there is none.
Actor* DefenceMap::GetClosestRangedHero(const DefenceEnemy& enemy) const {
    Actor *ranged = nullptr, *melee = nullptr, *first = nullptr;
    // Both searches start at 100, so a hero at that distance or beyond is not picked by distance.
    // At equal distances the one placed earlier stays.
    float rangedDistance = 100.f, meleeDistance = 100.f;
    const Vec3 from = enemy.object().position();
    for (const Ref<SceneObject>& figure : summonedHeroes) {
        const Player* tower = figure ? figure->GetComponent<Player>() : nullptr;
        if (!tower || !tower->currDefActor) continue;
        Actor* hero = tower->currDefActor.get();
        if (!first) first = hero;
        if (hero->def_health <= 0) continue;
        const Vec3 at = figure->position();
        const float distance = std::hypot(at.x - from.x, at.y - from.y);
        // The two references select which pair of best distance and hero this figure competes in,
        // so one comparison serves both kinds.
        float& best = hero->attackType != 0 ? rangedDistance : meleeDistance;
        Actor*& pick = hero->attackType != 0 ? ranged : melee;
        if (distance < best) {
            best = distance;
            pick = hero;
        }
    }
    return ranged ? ranged : melee ? melee : first;
}

void DefenceMap::RemoveEnemyFromAllHeroTargetLists(int id) {
    for (const Ref<SceneObject>& figure : summonedHeroes) {
        Player* tower = figure ? figure->GetComponent<Player>() : nullptr;
        if (!tower || !tower->currDefActor) continue;
        // Erasing an id that is not listed does nothing, so the call is harmless for towers that
        // never saw the enemy. Only melee towers also have the second list and the current target
        // cleared, and the target only if it is this enemy.
        std::erase(tower->targetList, id);
        if (tower->currDefActor->classType != Actor::ClassType::Melee) continue;
        std::erase(tower->meleeList, id);
        if (tower->defTarget && tower->defTarget->uniqueId == id) tower->SetNullTarget();
    }
}

SceneObject& DefenceMap::BattleWindowObject() const {
    // Falls back to the map's own object when there is no battle part or it has no parent, so the
    // caller always gets an object.
    if (ba && ba->object().parent()) return *ba->object().parent();
    return object();
}

const SceneObject& DefenceMap::ProjectilePrefab(int attackType) {
    // This is a reference to the stored entry, so filling it keeps the prefab for later calls.
    // Type 1 gives the arrow, every other type the orb.
    std::shared_ptr<SceneObject>& prefab = projectilePrefabs[attackType];
    if (prefab) return *prefab;
    prefab = SceneObject::Create(attackType == 1 ? "Arrow" : "Orb");
    auto& look = prefab->AddComponent<SpriteRenderer>();
    look.sprite = SpriteSets::Load(attackType == 1 ? "defm_arrow" : "defm_orb")[0];
    look.sortingOrder = 4;
    auto& shot = prefab->AddComponent<BasicProjectile_SpriteRend>();
    // A spark as the shot reaches an enemy.
    auto& body = prefab->AddComponent<CircleCollider2D>(2.f);
    body.layer = BasicProjectile::shotLayer;
    // `touches` is a bit mask, with one bit per layer. Only the enemy layer's bit is set, so a
    // shot ignores towers and other shots.
    body.touches = 1u << BasicProjectile::enemyLayer;
    auto& spark = prefab->AddComponent<PlayAnim_SpriteRend>();
    spark.SetSprites(SpriteSets::Load("defm_boom").frames);
    spark.animSpeed = 0.05f;
    // The spark is switched off in the prefab, so a new shot does not start by playing it. The
    // projectile holds the pointer to it.
    spark.SetEnabled(false);
    prefab->AddComponent<BasicProjectile>().playAnim = &spark;
    // The burst is a hidden child with a wider collider than the shot, 8 against 2. The shot
    // reaches it through `explosion`.
    SceneObject& burst = prefab->CreateChild("Explosion");
    auto& boom = burst.AddComponent<SpriteRenderer>();
    boom.sprite = SpriteSets::Load("defm_boom")[0];
    boom.sortingOrder = 4;
    burst.AddComponent<CircleCollider2D>(8.f);
    shot.explosion = &burst.AddComponent<Def_Explode>();
    burst.SetShown(false);
    return *prefab;
}

const SceneObject& DefenceMap::EnemyShotPrefab() {
    // Built on the first call and reused afterwards, like the heroes' shots, but without collider,
    // spark or burst of its own.
    if (enemyShotPrefab) return *enemyShotPrefab;
    enemyShotPrefab = SceneObject::Create("Rock");
    auto& look = enemyShotPrefab->AddComponent<SpriteRenderer>();
    look.sprite = SpriteSets::Load("defm_rock")[0];
    look.sortingOrder = 4;
    enemyShotPrefab->AddComponent<BasicProjectile_DefEnemy>();
    return *enemyShotPrefab;
}
