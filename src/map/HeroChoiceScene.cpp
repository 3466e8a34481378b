/*
 * Builds the object tree of one hero button and wires its parts into the component that later
 * fills it. The face has no picture and the level text is empty until SetDungHeroButtons runs on
 * the returned button.
 */
#include "map/HeroChoiceScene.h"

#include "core/SaveLoad.h"
#include "core/SceneLayout.h"
#include "map/Dungeon_HeroChoice.h"
#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"

Dungeon_HeroChoice& LayOutHeroButton(SceneObject& list, SaveLoad& sl, int heroId, Vec2 at, const HeroButtonLook& look,
                                     Color color) {
    const Vec2 square{look.side, look.side};
    SceneObject& back = UiImage(list, "HeroButton", {0.5f, 1.f}, at, square, color).object();
    auto& choice = back.AddComponent<Dungeon_HeroChoice>();
    choice.sl = &sl;
    choice.heroId = heroId;
    choice.heroFace = &UiImage(back, "Face", {0.5f, 0.5f}, {0.f, 8.f}, {look.face, look.face}, Color::White());
    Image& badge = UiImage(back, "LevelBadge", {0.5f, 0.f}, {0.f, look.badgeY}, look.badge, Color::White());
    // The label must sit directly under the badge, because SetDungHeroButtons tints the image of
    // the label's parent.
    choice.heroLevel = &UiLabel(badge.object(), "Level", {0.5f, 0.5f}, {}, look.badge, "", look.fontSize);
    Image& cover = UiImage(back, "Fader", {0.5f, 0.5f}, {}, square, Color::Black().WithAlpha(0.6f));
    // The button starts as not chosen; for a hero already in the party the caller has to show the
    // cover.
    cover.object().SetShown(false);
    choice.fader = &cover.object();
    return choice;
}
