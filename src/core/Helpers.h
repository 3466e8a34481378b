#pragma once
#include <memory>
#include <string>
#include <vector>

#include "battle/DamageAnims.h"
#include "core/Actor.h"
#include "core/RecordAssets.h"
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/SpriteRenderer.h"
#include "platform/Vec.h"

class BattleWindow;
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
    // Music tracks by music type (the player is the engine's one music channel).
    std::vector<int> musics;
    RoutineHandle audioCo;
    // Sound effect names: general, battle, and abilities by their sound type.
    std::vector<std::string> sounds;
    std::vector<std::string> battleSounds;
    std::vector<std::string> magicSounds;
    Vec2 startPoint;
    Vec2 endPoint;
    bool moveObject = false;
    float timeLerpStarted = 0.f;
    std::vector<Ref<SceneObject>> prefabs;
    std::vector<Picture> npcFaces;  // entry 0 is the guide's
    DamageAnims dmgAnim;  // the hit tower's slash
    Color redColor{1.f, 0.f, 0.f, 1.f};
    static constexpr Color phyColor{1.f, 0.49f, 0.51f, 1.f};
    static constexpr Color magColor{0.31f, 0.68f, 0.99f, 1.f};
    std::vector<Picture> currencyImages;

    // The three colours of health bars and power comparisons.
    static constexpr Color green{0.f, 1.f, 0.f, 1.f};
    static constexpr Color yellow{1.f, 0.92f, 0.016f, 1.f};
    static constexpr Color red{1.f, 0.f, 0.f, 1.f};

    Helpers() = default;
    Helpers(const Helpers&) = delete;

    // Registers itself as the shared helper.
    void OnCreate() override;

    // Plays an entry of a sound list when the player has sound on; an entry the list does not have is silent.
    static void PlaySound(const std::vector<std::string>& sounds, int entry);
    // The battle sound of a fighter's attack by its class: 0 melee and mixed, 1 ranged (3 for the hero with id
    // 11), 2 the rest.
    static int AttackSoundEntry(const Actor& actor, bool isHero);
    // Changes the music to a music type with a fade, when sound is on; a change under way is dropped.
    void SetAudio(int musicType);
    // Fades the music out, puts in the track of a music type and fades it in.
    Routine ChangeAudioCo(int musicType);
    // Starts the music from silence.
    void StartTurnOnSound();
    Routine TurnOnSound();
    // 1 on a large screen (more than 600 pixels high), else 0.
    static int GetDeviceType();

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
    // The z part of the orientation quaternion of a turn about the depth axis: how turns are compared.
    static float QuaternionZ(float degrees);
    // A short wobble about the depth axis, then the old rotation.
    static Routine RotateObject(Ref<SceneObject> item, float speed, float rotAmt);
    // Lowers alpha by fadeSpeed a frame until it is below 0, then hides the object when asked.
    static Routine FadeOutObject(Ref<UiGraphic> image, float fadeSpeed, bool deactivate);
    static Routine FadeOutObject(Ref<SpriteRenderer> sprite, float fadeSpeed, bool deactivate);
    // Shows the object and raises alpha by fadeSpeed a frame until it is above 1.
    static Routine FadeInObject(Ref<UiGraphic> image, float fadeSpeed);
    static Routine FadeInObject(Ref<SpriteRenderer> sprite, float fadeSpeed);
    // From black to full colour, a little every physics step.
    static Routine ImageBlackToColor(Ref<Image> image);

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

    // Green above half health, yellow above a quarter, red at a quarter or less (and for no maximum).
    static Color GetHealthColor(int curr, int max);
    // Green when the enemy is more than a fifth weaker, red when more than a fifth stronger, else yellow.
    static Color GetPowerColor(int yourPower, int enemyPower);
    // The colour at minNum of maxNum between two colours.
    static Color LerpColor(Color curr, Color next, int minNum, int maxNum);

    // Makes a copy of a template at another object's place, below a parent.
    SceneObject* InstantPrefab(int whichPrefab, const SceneObject& objectToLoadOn, SceneObject* parentObject);
    // Opens the monster information panel.
    void ShowMonsterView(std::shared_ptr<Actor> monsActor, bool isDefActor);
    // Egg 0 pays 500 gold the first time it is found; other eggs pay nothing.
    void EasterEgg(int eggId);

    // The text cut at every ","; each piece read as a decimal integer, a piece that is not one reading 0.
    static std::vector<int> TryParseSplit(const std::string& strings);

private:
    static Routine MoveTo(Ref<SceneObject> objectToMove, Vec3 end, float duration, Ref<DefenceMap> map,
                          bool stopWhenGone);
    template <class Graphic>
    static Routine FadeOut(Ref<Graphic> graphic, float fadeSpeed, bool deactivate);
    template <class Graphic>
    static Routine FadeIn(Ref<Graphic> graphic, float fadeSpeed);
    static Routine LerpScale(Ref<SceneObject> bar, Vec2 end, float depth, float duration);
    void MoveStep(SceneObject& objectToMove, Vec3 target, float duration);
};
