#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/Actor.h"
#include "core/RecordAssets.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Vec.h"

class BattleWindow;
class DamageAnims;
class DefenceMap;
class HeroUnlock;
class LoadingScreen;
class LoginMenu;
class MonsterView;
class SaveLoad;
class ShakeManager;
class StartWindow;
class TavernMenu;
class Web;

// The shared helper of the scene (one instance, Helpers::staticHelper): references to the common menus and
// pop-ups, the music and sound lists, and the small timed jobs every screen needs.
class Helpers : public Component {
public:
    static inline Ref<Helpers> staticHelper;
    Ref<SaveLoad> sl;
    Ref<TavernMenu> tavernMenu;
    Ref<ShakeManager> shakeManager;
    Ref<MonsterView> monsterView;
    Ref<LoadingScreen> loadingScreen;
    Ref<StartWindow> sw;
    Ref<Web> web;
    Ref<LoginMenu> loginMenu;
    Ref<SceneObject> displayWindow;
    Ref<BattleWindow> bw;
    Ref<HeroUnlock> heroUnlockMenu;
    Ref<SceneObject> exteriorClouds;
    int currSong = 0;
    RoutineHandle audioCo;
    Vec2 startPoint;
    Vec2 endPoint;
    bool moveObject = false;
    float timeLerpStarted = 0.f;
    std::vector<Ref<SceneObject>> prefabs;
    std::vector<Picture> npcFaces;  // entry 0 is the guide's
    Ref<DamageAnims> dmgAnim;
    std::vector<Picture> currencyImages;

    Helpers() = default;
    Helpers(const Helpers&) = delete;

    // Registers itself as the shared helper.
    void OnCreate() override;

    // Moves, fades, grows and shrinks over time (start them with StartRoutine).
    // Moves an object in the plane to where the target is now, over 0.7 s.
    static Routine MoveObjectCo(Ref<SceneObject> objectToMove, Ref<SceneObject> target);
    // Moves an object to where the target is now over `speed` seconds; ends when the object is gone, and waits
    // while the given defence map (if any) is paused.
    static Routine MoveObjectCo(Ref<SceneObject> objectToMove, Ref<SceneObject> target, float speed,
                                Ref<DefenceMap> map);
    // The same towards a position.
    static Routine MoveObjectCo(Ref<SceneObject> objectToMove, Vec3 moveToPos, float speed, Ref<DefenceMap> map);
    // Moves the local position in all three coordinates over `speed` seconds.
    static Routine MoveObjectLocalCo(Ref<SceneObject> objectToMove, Vec3 moveToPos, float speed);
    // A pop: grows by `increase` every 0.02 s while a counter (+0.2 a step) is below `wait`, shrinks the same
    // way, then puts the old scale back.
    static Routine BloatObject(Ref<SceneObject> item, float increase, float wait);
    // Grows width and height by `speed` every physics step until the width reaches size.x.
    static Routine GrowObject(Ref<SceneObject> item, Vec3 size, float speed);
    // Shrinks width and height by `speed` every physics step until the width is down to size.x.
    static Routine ShrinkObject(Ref<SceneObject> item, Vec3 size, float speed);
    // A short wobble about the depth axis, then the old rotation.
    static Routine RotateObject(Ref<SceneObject> item, float speed, float rotAmt);

    // The per-frame move: called once a frame, it starts a move (when none is under way) or continues it.
    void MoveObject(SceneObject& objectToMove, const SceneObject& moveToObject);
    void MoveObject(SceneObject& objectToMove, Vec3 moveToPos, float speed);

    // Bars: a maximum of 0 gives an empty bar.
    static void UpdateHPBar(SceneObject& bar, const Actor& actor);
    static void UpdateMPBar(SceneObject& bar, const Actor& actor);
    // A vertical bar of the experience within the level.
    static void UpdateExpBar(SceneObject& bar, const Actor& actor);
    static void UpdateAnyBarHorizontal(SceneObject& bar, float curr, float max);
    // The bars over `speed` seconds.
    static Routine UpdateHPBarLerp(Ref<SceneObject> bar, std::shared_ptr<Actor> actor, float speed);
    static Routine UpdateMPBarLerp(Ref<SceneObject> bar, std::shared_ptr<Actor> actor, float speed);
    static Routine UpdateEXPBarLerp(Ref<SceneObject> bar, std::shared_ptr<Actor> actor, float speed);

    // Makes a copy of a template at another object's place, below a parent.
    SceneObject* InstantPrefab(int whichPrefab, const SceneObject& objectToLoadOn, SceneObject* parentObject);
    // Opens the monster information panel.
    void ShowMonsterView(std::shared_ptr<Actor> monsActor, bool isDefActor);

    // The text cut at every ","; each piece read as a decimal integer, a piece that is not one reading 0.
    static std::vector<int> TryParseSplit(const std::string& strings);

private:
    static Routine MoveTo(Ref<SceneObject> objectToMove, Vec3 end, float duration, Ref<DefenceMap> map,
                          bool stopWhenGone);
    static Routine LerpScale(Ref<SceneObject> bar, Vec2 end, float depth, float duration);
    void MoveStep(SceneObject& objectToMove, Vec3 target, float duration);
};
