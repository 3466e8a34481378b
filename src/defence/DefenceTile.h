#pragma once
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/PointerListener.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Sprite.h"
#include "platform/Vec.h"

class Ability;
class Actor;
class DefenceMap;
class Image;
class SceneObject;
class Player;

// The button over one hero slot of the match grid: a tap places or upgrades, a drag from a hero with full
// skill points aims its skill and the release casts it.
class DefenceTile : public Component, public PointerListener {
public:
    // Defined where the map's type is complete.
    DefenceTile();
    DefenceTile(const DefenceTile& other);
    ~DefenceTile() override;

    static constexpr float wholeMapGrowth = 0.25f, wholeMapScale = 17.f;
    static constexpr float effectFrameSeconds = 0.3f;  // each picture of a whole-map skill's effect

    Ref<DefenceMap> dm;
    int tileID = 0;
    bool tileOccupied = false;
    std::shared_ptr<Actor> tileActor;  // the hero standing here
    bool skillStopOn = false;
    float skillStopPercent = 0.f;  // the screen height above which an aim is cancelled
    Vec3 skillDir;                 // the aim in screen pixels, from the slot to the finger
    RoutineHandle allSkillExpandCo;
    Vec3 lastFingerPos;            // the finger in the world
    bool isCasting = false;
    Ref<SceneObject> raycastEnemy;  // the enemy a shot's aim points at, marked

    // Ties the button to the match and its tile, free, with the cancel line 12 % below the top of the screen.
    void SetUpTile(DefenceMap* map, int tile);
    // A tap: a free slot opens the hero choice, a slot with its hero standing opens the upgrade menu; a hero
    // still on its way (its figure not there yet) is left alone.
    void TileClicked();

    bool TakesDrag() const override { return true; }
    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;

    // 0 while the hero's first skill is selected, else 1.
    int GetSkillNum() const;
    // A finger above the cancel line cancels the aim; back below it, the aim holds again.
    void CheckSkillStopper(Vec3 screenPos);
    // Casts the selected skill: the points are spent, then the skill works by its kind.
    void InitSkillType();
    // A skill over the whole map: the team's heroes or every enemy on the map.
    void AllSkillType();
    // The whole-map aim grows over the grid.
    Routine AllSkillExpandCircle();
    // The selected skill changed: a whole-map skill's box starts growing again.
    void ResetOnSkillChange();
    // Team skills meet the heroes by their tile while aimed.
    void SetAllHeroCollForSkill();
    // Every hero's range back to its attack distance.
    void SetOfffHeroCollForSkill();

    // --- The aim's pictures, marks and cancel bar ---
    // The pictures of the selected skill and of the other one, each shown while its skill is learnt.
    void SetSkillChangeImages(bool isMain);
    // Whether the first (second) skill is learnt; its picture shows exactly then.
    bool SetCheckSkill1(bool isMain);
    bool SetCheckSkill2(bool isMain);
    // Marks the first enemy on a straight line from the slot towards a screen point (100 world units long),
    // taking the mark off the one marked before.
    void RaycastSkill(Vec3 screenPos);

private:
    Player* Figure() const;
    // Shows or puts away the fader and the cancel bar; the bar's tint follows the cancel zone.
    void ShowAimFrame(bool shown);
    void TintStopper();
    void ReleaseMarks();
    void ReleaseRaycastMark();
    // The whole-map skill on every enemy, or on the team by its sub-kind; the figures it reached.
    std::vector<Ref<SceneObject>> AllSkillOnEnemies(const std::shared_ptr<Ability>& skill);
    std::vector<Ref<SceneObject>> AllSkillOnTeam(const std::shared_ptr<Ability>& skill);
    // A copy of the whole-map effect on each figure, playing the skill's pictures once.
    void ShowEffects(const std::vector<Ref<SceneObject>>& figures, std::vector<Sprite> frames);
    Routine PlayEffectsCo(std::vector<Ref<SceneObject>> copies, std::vector<Sprite> frames);
    bool ShowSkillPicture(Image* image, size_t node, size_t ability);
    std::shared_ptr<Ability> SelectedSkill() const;
    void StopGrowth();
};
