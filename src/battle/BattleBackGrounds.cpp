/*
 * Dresses the battle scene from a ground type and a list of decoration types. SetUpBattleDeco sets
 * the sky by time of day, then the ground, hides the decoration bands and applies each decoration
 * in turn. The order matters, since a decoration may replace the sky, and among several that do so
 * the last one wins.
 */
#include "battle/BattleBackGrounds.h"

#include "core/SaveLoad.h"
#include "platform/Image.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/Sprite.h"

namespace {
// picture is an index into landSprites, so ground types can share one picture and differ only in
// tint.
struct Ground { int picture; Color tint; };

// The ground picture and tint of each ground type, by value (7 has no name).
constexpr Ground grounds[] = {
    {0, {0.09f, 0.76f, 0.f, 1.f}},   {0, {0.64f, 0.64f, 0.64f, 1.f}}, {0, {0.91f, 0.84f, 0.41f, 1.f}},
    {0, {0.75f, 0.98f, 1.f, 1.f}},   {1, Color::White()},             {2, Color::White()},
    {0, {0.5f, 0.65f, 0.4f, 1.f}},   {0, {0.8f, 0.5f, 0.f, 1.f}},     {3, Color::White()}};

// An entry past the end of the list keeps the image's present sprite but still shows the object.
void Show(Image& image, const std::vector<Picture>& sprites, size_t entry) {
    if (entry < sprites.size()) image.sprite = SpriteOf(sprites[entry]);
    image.object().SetShown(true);
}
}  // namespace

void BattleBackGrounds::SetUpBattleDeco(int landTypes, const std::vector<int>& decoTypes) {
    if (bSky) {
        const size_t time = static_cast<size_t>(SaveLoad::GetTimeType());
        if (time < skySprites.size()) bSky->sprite = SpriteOf(skySprites[time]);
    }
    SetLandType(landTypes);
    // SetDecoType only ever shows bands, so those of the previous battle must be hidden first.
    ResetDeco();
    for (int type : decoTypes) SetDecoType(type);
}

void BattleBackGrounds::SetLandType(int type) {
    // Reset before the range check, so a black sky from an earlier DarkForest does not outlast a
    // change of ground, even to an unknown type.
    if (bSky) bSky->color = Color::White();
    if (type < 0 || type >= static_cast<int>(std::size(grounds)) || !bLand) return;
    const Ground& ground = grounds[type];
    if (static_cast<size_t>(ground.picture) < landSprites.size()) bLand->sprite = SpriteOf(landSprites[ground.picture]);
    bLand->color = ground.tint;
    if (type == DarkForest && bSky) bSky->color = Color::Black();
}

void BattleBackGrounds::ResetDeco() {
    for (const auto& band : {bSkyDeco, bTopDeco, bMidMountains, bMidTrees}) {
        if (band) band->object().SetShown(false);
    }
}

void BattleBackGrounds::ShowDrawn(Image& band, const std::vector<Picture>& sprites, bool mayShowNone) {
    // An empty list has nothing to show, even where a picture is required.
    if (sprites.empty()) return;
    const int n = static_cast<int>(sprites.size());
    // The extra value n stands for no picture. With three sprites, 0 to 2 each show one and 3
    // shows nothing; when a picture is required, 3 is not in the range.
    const int drawn = Random::Shared().Range(0, mayShowNone ? n + 1 : n);
    if (drawn < n) Show(band, sprites, static_cast<size_t>(drawn));
}

void BattleBackGrounds::SetDecoType(int type) {
    switch (type) {
        case Clouds:
            if (bSkyDeco) Show(*bSkyDeco, skyDecoSprites, 0);
            break;
        case Trees:
            if (bMidTrees) ShowDrawn(*bMidTrees, midTreeSprites, true);
            break;
        case Mountains:
            if (bMidMountains) ShowDrawn(*bMidMountains, midMountainSprites, true);
            break;
        case ForestDeco:
            if (bTopDeco) Show(*bTopDeco, skyDecoSprites, 1);
            // A forest always gets trees if there are sprites for them, while plain Trees may draw
            // none.
            if (bMidTrees) ShowDrawn(*bMidTrees, midTreeSprites, false);
            break;
        case Cave:
            // Replaces the sky chosen by time of day; a shorter sprite list leaves that sky in
            // place.
            if (bSky && skySprites.size() > 3) bSky->sprite = SpriteOf(skySprites[3]);
            if (bTopDeco) Show(*bTopDeco, skyDecoSprites, 2);
            break;
        case House:
            if (bSky && skySprites.size() > 4) bSky->sprite = SpriteOf(skySprites[4]);
            break;
        case InBuilding:
            if (bSky && skySprites.size() > 5) bSky->sprite = SpriteOf(skySprites[5]);
            break;
        default: break;
    }
}

// The + 1 makes the argument itself a possible result: 4 gives 0 to 4.
int BattleBackGrounds::RandomInt(int ints) { return Random::Shared().Range(0, ints + 1); }
