/*
 * Changes scene objects over time and turns game numbers into bars and colours. The move
 * coroutines and the bar coroutines note a start value and a start time, then work out each
 * frame's value from Progress, so the frame rate does not alter the duration. The pop, grow,
 * shrink and fade coroutines add fixed steps until a limit is passed instead. The per-frame
 * MoveObject calls keep their state in the Helpers instance, which can therefore carry only one
 * such move at a time.
 */
#include "core/Helpers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

#include "castle/MonsterView.h"
#include "core/ListText.h"
#include "core/SaveLoad.h"
#include "defence/DefenceMap.h"
#include "platform/Device.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"

namespace {
// The share of a timed change done: (now - t0) / duration held to 0 .. 1 (done at once without a duration).
float Progress(double t0, float duration) {
    if (duration <= 0.f) return 1.f;
    // A change begun at 10 with a duration of 2 gives 0.5 at time 11 and 1.5 at time 13, which the
    // next line holds to 1.
    const float t = static_cast<float>(Time::time() - t0) / duration;
    return t < 0.f ? 0.f : (t > 1.f ? 1.f : t);
}

// curr / max as a bar's share in single precision; an empty bar when the maximum is 0.
float BarShare(float curr, float max) {
    if (max == 0.f) return 0.f;
    // 30 of 120 gives 25 and then 0.25. Nothing is capped here, so a value above its maximum gives
    // a share above 1.
    return curr * 100.f / max / 100.f;
}

// How full the experience bar of the level under way is; a damaged or old save may store more than the level
// needs, which shows a full bar rather than one reaching out of its frame.
float ExpShare(const Actor& actor) {
    // Only the top is capped; UpdateExpBar deals with zero or negative experience before it calls
    // this.
    return std::min(BarShare(static_cast<float>(actor.exp), static_cast<float>(actor.MaxExpCurrentLevel())), 1.f);
}

// A decimal integer with optional surrounding blanks and sign; nothing when the text is not one or too large.
bool ParseInt(std::string piece, int& value) {
    const auto blank = piece.find_first_not_of(" \t\r\n");
    if (blank == std::string::npos) return false;
    piece = piece.substr(blank, piece.find_last_not_of(" \t\r\n") - blank + 1);
    // std::from_chars takes a minus sign but no plus, so a leading plus is dropped first. "+-5"
    // keeps its plus and so fails instead of reading as -5.
    if (piece.size() > 1 && piece[0] == '+' && piece[1] != '-') piece.erase(0, 1);
    const auto result = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // The whole piece must be used up, so "12a" fails; a number too large for int fails through
    // the error code.
    return result.ec == std::errc{} && result.ptr == piece.data() + piece.size();
}
}  // namespace

void Helpers::OnCreate() { staticHelper = Ref<Helpers>(this); }

// The shared core of the moves in world space. The end point is fixed when the move begins, and
// the depth is set to 0 on each step.
Routine Helpers::MoveTo(Ref<SceneObject> objectToMove, Vec3 end, float duration, Ref<DefenceMap> map,
                        bool stopWhenGone) {
    // Has to come before the position is read, since that goes through the reference.
    if (stopWhenGone && !objectToMove) co_return;
    const Vec3 start = objectToMove->position();
    const double t0 = Time::time();
    const auto resumed = [map] { return !map || !map->paused; };  // named: it owns a Ref (see Wait::Until)
    while (true) {
        if (map && map->paused) co_await Wait::Until(resumed);
        // Checked after a pause too: a defence figure may be removed while the match stands still.
        if (stopWhenGone && !objectToMove) co_return;
        const float t = Progress(t0, duration);
        objectToMove->SetPosition({Lerp(start.x, end.x, t), Lerp(start.y, end.y, t), 0.f});
        // Tested after the position is set, so the last step is made with a share of exactly 1 and
        // no extra frame is waited.
        if (t >= 1.f) co_return;
        co_await Wait::NextFrame();
    }
}

Routine Helpers::MoveObjectCo(Ref<SceneObject> objectToMove, Ref<SceneObject> target) {
    co_await MoveTo(objectToMove, target->position(), 0.7f, nullptr, false);
}

Routine Helpers::MoveObjectCo(Ref<SceneObject> objectToMove, Ref<SceneObject> target, float speed,
                              Ref<DefenceMap> map) {
    if (!objectToMove) co_return;
    co_await MoveTo(objectToMove, target->position(), speed, map, true);
}

Routine Helpers::MoveObjectCo(Ref<SceneObject> objectToMove, Vec3 moveToPos, float speed, Ref<DefenceMap> map) {
    co_await MoveTo(objectToMove, moveToPos, speed, map, false);
}

// Unlike MoveTo it carries the depth along and knows no pause. Here `speed` is the duration handed
// to Progress, so a larger value moves more slowly.
Routine Helpers::MoveObjectLocalCo(Ref<SceneObject> objectToMove, Vec3 moveToPos, float speed) {
    const Vec3 start = objectToMove->localPosition();
    const double t0 = Time::time();
    while (true) {
        const float t = Progress(t0, speed);
        objectToMove->SetLocalPosition(Lerp(start, moveToPos, t));
        if (t >= 1.f) co_return;
        co_await Wait::NextFrame();
    }
}

// The sine of half the angle, hence 360 and not 180 in the divisor: 90 degrees gives sin(45
// degrees), about 0.707.
float Helpers::QuaternionZ(float degrees) { return std::sin(degrees * std::numbers::pi_v<float> / 360.f); }

Routine Helpers::BloatObject(Ref<SceneObject> item, float increase, float wait) {
    const Vec3 remembered = item->localScale();
    for (const float sign : {1.f, -1.f}) {
        float counter = 0.f;
        // The counter sets the number of steps, not the seconds: a `wait` of 0.5 gives three steps
        // (0, 0.2, 0.4), about 0.06 s each way.
        while (counter < wait) {
            Vec3 scale = item->localScale();
            item->SetLocalScale({scale.x + sign * increase, scale.y + sign * increase, scale.z});
            counter += 0.2f;
            co_await Wait::Seconds(0.02f);
        }
    }
    // Adding and subtracting floats can leave a small remainder, which would build up over
    // repeated pops without this.
    item->SetLocalScale(remembered);
}

Routine Helpers::GrowObject(Ref<SceneObject> item, Vec3 size, float speed) {
    // Only the width is tested, and the last step may pass it: from 0.9 towards 1 with a speed of
    // 0.25 it ends at 1.15. The speed must be positive or the loop does not end.
    while (item->localScale().x < size.x) {
        const Vec3 scale = item->localScale();
        item->SetLocalScale({scale.x + speed, scale.y + speed, scale.z});
        co_await Wait::PhysicsStep();
    }
}

Routine Helpers::ShrinkObject(Ref<SceneObject> item, Vec3 size, float speed) {
    // The mirror of GrowObject: `speed` is again a positive amount, and an item already at or
    // below the width is left as it is.
    while (item->localScale().x > size.x) {
        const Vec3 scale = item->localScale();
        item->SetLocalScale({scale.x - speed, scale.y - speed, scale.z});
        co_await Wait::PhysicsStep();
    }
}

Routine Helpers::RotateObject(Ref<SceneObject> item, float speed, float rotAmt) {
    const float remembered = item->localRotation();
    const float startZ = QuaternionZ(remembered);
    // Limits the wobble to 17 turns (2.5 less 17 times 0.15 is below 0), so it ends even when the
    // speed is too low to reach rotAmt.
    float budget = 2.5f;
    while (true) {
        item->SetLocalRotation(item->localRotation() + speed * Time::deltaTime());
        budget -= 0.15f;
        // rotAmt is compared with quaternion parts, not degrees: starting from 0, a rotAmt of 0.1
        // is passed at about 11.5 degrees.
        if (std::fabs(QuaternionZ(item->localRotation()) - startZ) > rotAmt || budget <= 0.f) {
            co_await Wait::Seconds(0.1f);
            break;
        }
        co_await Wait::Seconds(0.005f);
    }
    item->SetLocalRotation(remembered);
}

// One call is one step. The first call only records start, end and time, and the object begins to
// move with the second. While moveObject is set, a changed target is ignored.
void Helpers::MoveStep(SceneObject& objectToMove, Vec3 target, float duration) {
    if (!moveObject) {
        startPoint = objectToMove.position().xy();
        endPoint = target.xy();
        timeLerpStarted = static_cast<float>(Time::time());
        moveObject = true;
        return;
    }
    const float t = Progress(timeLerpStarted, duration);
    const Vec2 at = startPoint + (endPoint - startPoint) * t;
    objectToMove.SetPosition({at.x, at.y, 0.f});
    // Frees the state for the next move. A caller that goes on calling after the arrival starts a
    // new move, so it should watch moveObject to know when to stop.
    if (t >= 1.f) moveObject = false;
}

void Helpers::MoveObject(SceneObject& objectToMove, const SceneObject& moveToObject) {
    MoveStep(objectToMove, moveToObject.position(), 0.6f);
}

void Helpers::MoveObject(SceneObject& objectToMove, Vec3 moveToPos, float speed) {
    MoveStep(objectToMove, moveToPos, speed);
}

void Helpers::UpdateHPBar(SceneObject& bar, const Actor& actor) {
    bar.SetLocalScale({BarShare(static_cast<float>(actor.health), static_cast<float>(actor.maxHealth)), 1.f, 1.f});
}

void Helpers::UpdateMPBar(SceneObject& bar, const Actor& actor) {
    bar.SetLocalScale({BarShare(static_cast<float>(actor.magic), static_cast<float>(actor.maxMagic)), 1.f, 1.f});
}

void Helpers::UpdateExpBar(SceneObject& bar, const Actor& actor) {
    if (actor.exp <= 0) {
        bar.SetLocalScale({0.f, 0.f, 1.f});
        return;
    }
    // The share goes into y because this bar fills upwards, while the health and magic bars use x.
    bar.SetLocalScale({1.f, ExpShare(actor), 1.f});
}

void Helpers::UpdateAnyBarHorizontal(SceneObject& bar, float curr, float max) {
    const float width = curr == 0.f ? 0.f : BarShare(curr, max);
    // Keeps the height the bar already has; the health and magic bars set theirs to 1.
    bar.SetLocalScale({width, bar.localScale().y, 1.f});
}

Routine Helpers::LerpScale(Ref<SceneObject> bar, Vec2 end, float depth, float duration) {
    // Starts from the scale the bar has now, so a new change carries on from wherever an earlier
    // one left it.
    const Vec2 start = bar->localScale().xy();
    const double t0 = Time::time();
    while (true) {
        const float t = Progress(t0, duration);
        bar->SetLocalScale({Lerp(start.x, end.x, t), Lerp(start.y, end.y, t), depth});
        if (t >= 1.f) co_return;
        co_await Wait::NextFrame();
    }
}

Routine Helpers::UpdateHPBarLerp(Ref<SceneObject> bar, std::shared_ptr<Actor> actor, float speed) {
    // Worked out once at the start, so later changes of health do not bend a running change. The
    // cast comes before the division to avoid integer division: 45 of 60 gives 0.75, not 0.
    const float share = actor->maxHealth == 0 ? 0.f : static_cast<float>(actor->health) / actor->maxHealth;
    co_await LerpScale(bar, {share, 1.f}, 0.f, speed);
}

Routine Helpers::UpdateMPBarLerp(Ref<SceneObject> bar, std::shared_ptr<Actor> actor, float speed) {
    const float share = actor->maxMagic == 0 ? 0.f : static_cast<float>(actor->magic) / actor->maxMagic;
    co_await LerpScale(bar, {share, 1.f}, 0.f, speed);
}

Routine Helpers::UpdateEXPBarLerp(Ref<SceneObject> bar, std::shared_ptr<Actor> actor, float speed) {
    co_await LerpScale(bar, {1.f, ExpShare(*actor)}, 1.f, speed);
}

SceneObject* Helpers::InstantPrefab(int whichPrefab, const SceneObject& objectToLoadOn, SceneObject* parentObject) {
    // An index outside the list gives nullptr, so callers must check the result before using it.
    if (whichPrefab < 0 || whichPrefab >= static_cast<int>(prefabs.size())) return nullptr;
    SceneObject* copy = Instantiate(*prefabs[static_cast<size_t>(whichPrefab)], parentObject, objectToLoadOn.position());
    copy->SetRotation(0.f);
    return copy;
}

void Helpers::ShowMonsterView(std::shared_ptr<Actor> monsActor, bool isDefActor) {
    monsterView->ShowMonsterView(std::move(monsActor), isDefActor);
}

std::vector<int> Helpers::TryParseSplit(const std::string& strings) {
    std::vector<int> values;
    for (const auto& piece : Split(strings, ',')) {
        int value = 0;
        // A failed parse may still have written to value ("12a" leaves 12 there), so the result
        // decides and not value itself. A bad piece keeps its place as 0: "3,x,+4" gives 3, 0, 4.
        values.push_back(ParseInt(piece, value) ? value : 0);
    }
    return values;
}

int Helpers::GetDeviceType() { return Device::screenHeight() > 600 ? 1 : 0; }

// Serves both graphic types, as each offers color and object(); the public overloads below pick
// the type.
template <class Graphic>
Routine Helpers::FadeOut(Ref<Graphic> graphic, float fadeSpeed, bool deactivate) {
    // Alpha 0 still takes one more step: from 1 with a fadeSpeed of 0.25 it takes five frames and
    // ends at -0.25. fadeSpeed must be positive.
    while (graphic->color.a >= 0.f) {
        graphic->color.a -= fadeSpeed;
        co_await Wait::NextFrame();
    }
    if (deactivate) graphic->object().SetShown(false);
}

template <class Graphic>
Routine Helpers::FadeIn(Ref<Graphic> graphic, float fadeSpeed) {
    graphic->object().SetShown(true);
    // Goes on from the alpha the graphic has. For a full fade the caller sets it to 0 first, as
    // IntroScene::StartCutscene does with mainFader.
    while (graphic->color.a <= 1.f) {
        graphic->color.a += fadeSpeed;
        co_await Wait::NextFrame();
    }
}

Routine Helpers::FadeOutObject(Ref<UiGraphic> image, float fadeSpeed, bool deactivate) {
    return FadeOut(image, fadeSpeed, deactivate);
}
Routine Helpers::FadeOutObject(Ref<SpriteRenderer> sprite, float fadeSpeed, bool deactivate) {
    return FadeOut(sprite, fadeSpeed, deactivate);
}
Routine Helpers::FadeInObject(Ref<UiGraphic> image, float fadeSpeed) { return FadeIn(image, fadeSpeed); }
Routine Helpers::FadeInObject(Ref<SpriteRenderer> sprite, float fadeSpeed) { return FadeIn(sprite, fadeSpeed); }

Routine Helpers::ImageBlackToColor(Ref<Image> image) {
    image->color = Color::Black();
    // Red stands for all three channels, which start equal and rise together, in about 40 steps.
    while (image->color.r < 1.f) {
        image->color.r += 0.025f;
        image->color.g += 0.025f;
        image->color.b += 0.025f;
        co_await Wait::PhysicsStep();
    }
    image->color = Color::White();
}

// The percentage is cut to a whole number before it is compared: 101 of 200 gives 50, which is
// yellow and not green.
Color Helpers::GetHealthColor(int curr, int max) {
    const int percent = max == 0 ? 0 : curr * 100 / max;
    if (percent > 50) return green;
    if (percent > 25) return yellow;
    return red;
}

Color Helpers::GetPowerColor(int yourPower, int enemyPower) {
    // With a power of 104 the margin is 20: an enemy below 84 is green, above 124 red, and 84 to
    // 124 inclusive yellow.
    const int margin = yourPower * 20 / 100;
    if (enemyPower < yourPower - margin) return green;
    if (enemyPower > yourPower + margin) return red;
    return yellow;
}

Color Helpers::LerpColor(Color curr, Color next, int minNum, int maxNum) {
    // 30 of 120 gives 0.25, a quarter of the way to `next`; a maximum of 0 stays at `curr`.
    const float t = maxNum == 0 ? 0.f : static_cast<float>(minNum * 100) / static_cast<float>(maxNum) * 0.01f;
    return {Lerp(curr.r, next.r, t), Lerp(curr.g, next.g, t), Lerp(curr.b, next.b, t), Lerp(curr.a, next.a, t)};
}

void Helpers::EasterEgg(int eggId) {
    if (eggId != 0) return;
    const std::string key = "Egg" + std::to_string(eggId);
    PreferenceStore& store = PreferenceStore::Shared();
    // The presence of the key marks the egg as paid, whatever value it holds, so it is written
    // only once the gold has been added.
    if (store.HasKey(key)) return;
    sl->AddGold(500);
    store.SetInt(key, 1);
}
