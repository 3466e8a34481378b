#include "defence/DefenceTile.h"

#include <cmath>

#include "battle/BattleAbilities.h"
#include "core/Ability.h"
#include "core/Actor.h"
#include "core/Helpers.h"
#include "defence/Aoe_DefSkill.h"
#include "defence/DefenceEnemy.h"
#include "defence/DefenceMap.h"
#include "defence/Shoot_DefSkill.h"
#include "defence/SkillCircle.h"
#include "map/Player.h"
#include "platform/Camera.h"
#include "platform/Collider2D.h"
#include "platform/Device.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"

namespace {
constexpr float degreesPerRadian = 57.29578f;

void SetArea(SceneObject& figure, float side) {
    if (auto* area = figure.GetComponent<BoxCollider2D>()) area->size = {side, side};
}

// The effect once and, for an over-time skill, a copy that keeps working for the amount it had.
void AlterWithRecurring(BattleAbilities& ba, Actor& target, Actor& caster, const std::shared_ptr<Ability>& skill) {
    const float amount = ba.DetermineAlterAmount(target, &caster, skill);
    if (!skill->isRecurring) return;
    std::shared_ptr<Ability> recurring = skill->CloneAbility();
    recurring->recurAmount = amount;
    target.AddRecurringAbility(std::move(recurring));
}
}  // namespace

DefenceTile::DefenceTile() = default;
DefenceTile::DefenceTile(const DefenceTile& other) = default;
DefenceTile::~DefenceTile() = default;

void DefenceTile::SetUpTile(DefenceMap* map, int tile) {
    dm = map;
    tileID = tile;
    tileOccupied = false;
    skillStopOn = false;
    const float height = static_cast<float>(Device::screenHeight());
    skillStopPercent = height + height * -0.12f;
}

void DefenceTile::TileClicked() {
    DefenceMap& map = *dm;
    if (map.matchIsOver) return;
    if (!tileOccupied) {
        map.CloseUpgradeHeroMenu();
        map.currSelectedTile = tileID;
        map.OpenHeroChoiceMenu();
    } else if (tileActor && tileActor->defPlayerObject) {
        map.CloseHeroChoiceMenu();
        map.OpenUpgradeMenu(tileActor->id, tileID);
    }
}

Player* DefenceTile::Figure() const {
    SceneObject* figure = tileActor ? tileActor->defPlayerObject.get() : nullptr;
    return figure && !figure->IsDestroyed() ? figure->GetComponent<Player>() : nullptr;
}

int DefenceTile::GetSkillNum() const {
    const Player* figure = Figure();
    return !figure || figure->isMainSkillSelected ? 0 : 1;
}

std::shared_ptr<Ability> DefenceTile::SelectedSkill() const {
    const size_t index = static_cast<size_t>(GetSkillNum());
    return tileActor && index < tileActor->abilities.size() ? tileActor->abilities[index] : nullptr;
}

void DefenceTile::OnBeginDrag(const PointerEvent&) {
    if (isCasting || !tileOccupied || !tileActor || !dm || dm->matchIsOver) return;
    if (tileActor->def_skillPoints < dm->skillPointsNeeded || tileActor->def_health <= 0) return;
    const std::shared_ptr<Ability> skill = SelectedSkill();
    // A hero whose figure has not appeared yet has nothing to aim from.
    if (!skill || !Figure()) return;
    StopGrowth();
    isCasting = true;
    DefenceMap& map = *dm;
    map.currSelectedTile = tileID;
    skillStopOn = false;
    if (SceneObject* fader = map.skillFader.get()) fader->SetShown(true);
    if (SceneObject* box = map.skillBox.get()) {
        box->SetShown(true);
        box->SetPosition(map.GetTileLocation(tileID));
        box->SetLocalRotation(0.f);
        box->SetLocalScale({1.f, 1.f, 1.f});
        if (SkillCircle* circle = box->GetComponent<SkillCircle>()) circle->InitSkillCircle(skill, this);
    }
    SetAllHeroCollForSkill();
    if (skill->def_SkillType == 3) allSkillExpandCo = StartRoutine(AllSkillExpandCircle());
}

void DefenceTile::CheckSkillStopper(Vec3 screenPos) {
    skillStopOn = screenPos.y > skillStopPercent;
}

void DefenceTile::OnDrag(const PointerEvent& e) {
    if (!tileOccupied || !isCasting || !dm) return;
    DefenceMap& map = *dm;
    const Vec3 finger{e.position.x, e.position.y, 1.f};
    CheckSkillStopper(finger);
    const Vec3 tileScreen = map.mainCam ? map.mainCam->WorldToScreenPoint(map.GetTileLocation(tileID))
                                        : map.GetTileLocation(tileID);
    lastFingerPos = map.mainCam ? map.mainCam->ScreenToWorldPoint(finger) : finger;
    skillDir = {finger.x - tileScreen.x, finger.y - tileScreen.y, 0.f - tileScreen.z};
    const std::shared_ptr<Ability> skill = SelectedSkill();
    SceneObject* box = map.skillBox.get();
    if (!skill || !box) return;
    const float angle = std::atan2(skillDir.y, skillDir.x) * degreesPerRadian + 270.f;
    if (skill->def_SkillType == 0 || skill->def_SkillType == 1) box->SetLocalRotation(angle);
    else if (skill->def_SkillType == 2) box->SetPosition({lastFingerPos.x, lastFingerPos.y, 1.f});
}

void DefenceTile::OnEndDrag(const PointerEvent&) {
    if (!dm || dm->matchIsOver || !tileOccupied || !isCasting) return;
    isCasting = false;
    if (!skillStopOn) InitSkillType();
    StopGrowth();
    DefenceMap& map = *dm;
    if (SceneObject* box = map.skillBox.get()) box->SetShown(false);
    if (SceneObject* fader = map.skillFader.get()) fader->SetShown(false);
    // The match's pause belongs to the pause menu and the dialogues: ending an aim leaves it alone.
    SetOfffHeroCollForSkill();
}

void DefenceTile::InitSkillType() {
    Player* figure = Figure();
    const std::shared_ptr<Ability> skill = SelectedSkill();
    if (!figure || !skill || !dm) return;
    figure->SkillUsed();
    DefenceMap& map = *dm;
    const size_t kind = static_cast<size_t>(skill->def_SkillType);
    if (kind == 0 && !map.skillTypes.empty() && map.skillTypes[0]) {
        SceneObject* shot = Instantiate(*map.skillTypes[0], map.skillParent.get(), map.GetTileLocation(tileID));
        if (tileActor->attackType == 1)
            shot->SetLocalRotation(static_cast<float>(Player::GetRotationDirection(shot->position(), shot->position() + skillDir)));
        shot->GetComponent<Shoot_DefSkill>()->InitDefSkill(skillDir, skill, tileActor, &map);
    } else if ((kind == 1 || kind == 2) && kind < map.skillTypes.size() && map.skillTypes[kind]) {
        SceneObject* area = Instantiate(*map.skillTypes[kind], map.skillParent.get(), map.GetTileLocation(tileID));
        if (kind == 1) {
            // In front of the hero, turned the way the aim points.
            const float angle = map.skillBox ? map.skillBox->localRotation() : 0.f;
            const float radians = angle / degreesPerRadian;
            area->SetLocalRotation(angle);
            area->SetPosition(area->position() + Vec3{-std::sin(radians) * 8.f, std::cos(radians) * 8.f, 0.f});
        } else {
            const float scale = Helpers::GetDeviceType() == 1 ? 1.f : 1.5f;
            area->SetLocalScale({scale, scale, 1.f});
            area->SetPosition({lastFingerPos.x, lastFingerPos.y, 0.f});
        }
        area->GetComponent<Aoe_DefSkill>()->InitDefSkill(skill, tileActor, &map);
    } else if (kind == 3) {
        if (SceneObject* box = map.skillBox.get()) box->SetLocalScale(box->localScale() + Vec3{0.05f, 0.05f, 0.f});
        AllSkillType();
    }
}

void DefenceTile::AllSkillType() {
    DefenceMap& map = *dm;
    const std::shared_ptr<Ability> skill = SelectedSkill();
    if (!skill || !map.ba) return;
    BattleAbilities& ba = *map.ba;
    Actor& caster = *tileActor;
    if (!skill->aTeamOrEnemy) {
        if (skill->def_subSkillType != 0) return;
        // The enemies on the map at the moment of the cast; a copy, as the effect may end some of them.
        const std::vector<Ref<SceneObject>> enemies = map.summonedEnemies;
        for (const Ref<SceneObject>& entry : enemies) {
            DefenceEnemy* enemy = entry ? entry->GetComponent<DefenceEnemy>() : nullptr;
            if (enemy && !enemy->IsGone() && enemy->enemyActor) AlterWithRecurring(ba, *enemy->enemyActor, caster, skill);
        }
        return;
    }
    std::vector<Player*> heroes;
    for (const Ref<SceneObject>& entry : map.summonedHeroes)
        if (Player* hero = entry ? entry->GetComponent<Player>() : nullptr; hero && hero->currDefActor) heroes.push_back(hero);
    switch (skill->def_subSkillType) {
    case 0:
        for (Player* hero : heroes) AlterWithRecurring(ba, *hero->currDefActor, caster, skill);
        break;
    case 1:
    case 3: {
        const size_t which = skill->def_subSkillType == 1 ? 0 : 1;
        if (which < caster.abilities.size() && caster.abilities[which]) ba.UniqueAbilities(*caster.abilities[which], true);
        if (which < map.uniquesActiveObjs.size() && map.uniquesActiveObjs[which]) map.uniquesActiveObjs[which]->SetShown(true);
        break;
    }
    case 2: {
        std::vector<Player*> fallen;
        for (Player* hero : heroes)
            if (hero->currDefActor->def_health <= 0) fallen.push_back(hero);
        if (fallen.empty()) break;
        Player* revived = fallen[static_cast<size_t>(Random::Shared().Range(0, static_cast<int>(fallen.size())))];
        ba.DetermineAlterAmount(*revived->currDefActor, &caster, skill);
        if (SceneObject* dizzy = revived->dizzyAnim.get()) dizzy->SetShown(false);
        revived->UpdateDefHealth();
        break;
    }
    default:
        break;
    }
}

Routine DefenceTile::AllSkillExpandCircle() {
    while (true) {
        co_await Wait::PhysicsStep();
        SceneObject* box = dm ? dm->skillBox.get() : nullptr;
        if (!box) co_return;
        const Vec3 scale = box->localScale();
        if (scale.x < wholeMapScale) box->SetLocalScale({scale.x + wholeMapGrowth, scale.y + wholeMapGrowth, scale.z});
    }
}

void DefenceTile::StopGrowth() {
    StopRoutine(allSkillExpandCo);
    allSkillExpandCo = {};
}

void DefenceTile::ResetOnSkillChange() {
    StopGrowth();
    const std::shared_ptr<Ability> skill = SelectedSkill();
    if (skill && skill->def_SkillType == 3) allSkillExpandCo = StartRoutine(AllSkillExpandCircle());
}

void DefenceTile::SetAllHeroCollForSkill() {
    const std::shared_ptr<Ability> skill = SelectedSkill();
    if (!skill || !skill->aTeamOrEnemy || !dm) return;
    for (const Ref<SceneObject>& figure : dm->summonedHeroes)
        if (figure) SetArea(*figure, 16.f);
}

void DefenceTile::SetOfffHeroCollForSkill() {
    if (!dm) return;
    for (const Ref<SceneObject>& figure : dm->summonedHeroes) {
        const Player* hero = figure ? figure->GetComponent<Player>() : nullptr;
        if (hero && hero->currDefActor) SetArea(*figure, static_cast<float>(hero->currDefActor->GetDefenceDistanceOnLevel()));
    }
}
