#include "play/MapWalk.h"

#include <cmath>
#include <cstdlib>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"
#include "play/Battles.h"
#include "play/ScriptedPlayer.h"

namespace {
constexpr double stepSeconds = 0.6;  // a step's tween of half a second, and a little

using Place = std::pair<int, int>;  // column, row (rows count down the screen)

Place PlaceOf(const SceneObject& object) {
    constexpr float tile = 16.f;
    return {static_cast<int>(std::lround(object.position().x / tile)),
            static_cast<int>(std::lround(-object.position().y / tile))};
}

// What a tile shows: its picture's name ("dungeon_0#23": the set and the frame), empty for open water.
std::string Look(const SceneObject& tile) {
    const SpriteRenderer* look = tile.GetComponent<SpriteRenderer>();
    return look ? look->sprite.name : std::string("?");
}

// The places of the map's tiles that show something (no picture is the sea around a dungeon's island), as the
// screen lays them out.
std::set<Place> TilesOf(ScriptedPlayer& player, std::string_view container) {
    std::set<Place> tiles;
    for (const SceneObject* child : player.At(container).Children())
        if (child->name.starts_with("Tile ") && !Look(*child).empty()) tiles.insert(PlaceOf(*child));
    return tiles;
}

struct Move {
    Key key;
    int dx, dy;
};
constexpr Move moves[] = {{Key::Right, 1, 0}, {Key::Left, -1, 0}, {Key::Down, 0, 1}, {Key::Up, 0, -1}};

// The first move of a shortest way over the tiles not known to be closed; none when there is no way.
std::optional<Move> FirstMove(const std::set<Place>& tiles, const std::set<Place>& closed, Place from, Place to) {
    std::map<Place, Move> firstMove;
    std::deque<Place> open{from};
    std::set<Place> seen{from};
    while (!open.empty()) {
        const Place here = open.front();
        open.pop_front();
        if (here == to) return firstMove.at(here);
        for (const Move& move : moves) {
            const Place next{here.first + move.dx, here.second + move.dy};
            if (!tiles.contains(next) || (closed.contains(next) && next != to) || !seen.insert(next).second) continue;
            firstMove[next] = here == from ? move : firstMove.at(here);
            open.push_back(next);
        }
    }
    return std::nullopt;
}
}  // namespace

SceneObject& HeroOnMap(ScriptedPlayer& player, std::string_view container) {
    for (SceneObject* child : player.At(container).Children())
        if (child->name.starts_with("Player") && child->shownInScene()) return *child;
    player.Stop("the map shows no hero");
}

namespace {
// What a walk does when the tiles it knows leave no way to its target: stop the run, or give up and say so.
enum class NoWay { Stop, GiveUp };

// The walk of WalkTowards; false when it gave up for want of a way.
bool Walk(ScriptedPlayer& player, const std::function<const SceneObject*()>& target,
          const std::function<bool()>& arrived, int maxSteps, std::string_view container,
          const std::vector<int>& avoid, NoWay noWay) {
    // What the hero has bumped into on this walk, and what it keeps off: the way is planned around it.
    std::set<Place> kept;
    for (int tile : avoid)
        if (const SceneObject* object = player.At(container).FindChild("Tile " + std::to_string(tile)))
            kept.insert(PlaceOf(*object));
    std::set<Place> closed = kept;
    for (int step = 0; step < maxSteps; ++step) {
        if (arrived()) return true;
        if (player.IsShown("BattleWindow") && !FightBattle(player)) throw PartyFell();
        if (player.IsShown("DisplayWindow/TapArea")) ReadDialogue(player);
        if (arrived()) return true;
        const Place here = PlaceOf(HeroOnMap(player, container));
        if (player.IsShown("FarmMenu")) {  // stepped on a plot of the farm on the way: back, and round the plots
            player.Tap("FarmMenu/CloseButton");
            closed.insert(here);
        }
        const SceneObject* goal = target();
        if (!goal) player.Stop("the map shows nothing to walk to");
        if (PlaceOf(*goal) == here) player.Stop("the hero stands on " + goal->name + " and nothing comes of it");
        std::optional<Move> move = FirstMove(TilesOf(player, container), closed, here, PlaceOf(*goal));
        if (!move && noWay == NoWay::GiveUp) return false;  // the next walk starts from what it sees afresh
        if (!move && closed != kept) {  // what closed the way may have moved on
            closed = kept;
            continue;
        }
        if (!move) player.Stop("the map shows no way to " + goal->name);
        player.Press(move->key);
        player.Wait(stepSeconds);
        if (arrived()) return true;
        // A townsperson touched says its lines and sends the hero back where it came from: a closed tile.
        if (player.IsShown("DisplayWindow/TapArea")) ReadDialogue(player);
        if (PlaceOf(HeroOnMap(player, container)) == here)
            closed.insert({here.first + move->dx, here.second + move->dy});
    }
    // Given up on no way only: a walk out of steps has still come nearer.
    if (!arrived() && noWay == NoWay::Stop)
        player.Stop("the hero did not get there in " + std::to_string(maxSteps) + " steps");
    return true;
}
}  // namespace

void WalkTowards(ScriptedPlayer& player, const std::function<const SceneObject*()>& target,
                 const std::function<bool()>& arrived, int maxSteps, std::string_view container,
                 const std::vector<int>& avoid) {
    Walk(player, target, arrived, maxSteps, container, avoid, NoWay::Stop);
}

void WalkToTile(ScriptedPlayer& player, int tile, std::function<bool()> arrived, int maxSteps,
                std::string_view container, const std::vector<int>& avoid) {
    const std::string name = "Tile " + std::to_string(tile);
    const auto target = [&]() -> const SceneObject* { return player.At(container).FindChild(name); };
    if (!arrived) {
        arrived = [&] {
            const SceneObject* goal = target();
            return goal && !player.IsShown("BattleWindow") && PlaceOf(HeroOnMap(player, container)) == PlaceOf(*goal);
        };
    }
    WalkTowards(player, target, arrived, maxSteps, container, avoid);
}

void FindTheStairs(ScriptedPlayer& player, std::string_view container, std::string_view panel) {
    // The floor's castle, where the party came in, is land to walk over: it may be the only way on.
    constexpr const char *stairs = "#23", *fog = "_fow#";
    const auto tiles = [&] { return player.At(container).Children(); };
    const auto shows = [](const SceneObject& tile, const char* what) {
        return tile.name.starts_with("Tile ") && Look(tile).find(what) != std::string::npos;
    };
    std::set<const SceneObject*> walledIn;  // fog that no way was found to
    const SceneObject* aim = nullptr;       // the fog walked towards
    for (int look = 0; look < 120; ++look) {
        for (const SceneObject* tile : tiles()) {
            if (!shows(*tile, stairs)) continue;
            WalkTowards(player, [tile] { return tile; }, [&] { return player.IsShown(panel); }, 60, container);
            return;
        }
        // On towards the nearest tile still under the fog that a way may lead to, until it clears; a long way
        // round is kept to rather than turned from for another fog that looks nearer.
        if (!aim || !shows(*aim, fog) || walledIn.contains(aim)) {
            const Place here = PlaceOf(HeroOnMap(player, container));
            const std::set<Place> open = TilesOf(player, container);
            aim = nullptr;
            int best = 0;
            for (const SceneObject* tile : tiles()) {
                if (!shows(*tile, fog) || walledIn.contains(tile)) continue;
                const Place there = PlaceOf(*tile);
                const int distance = std::abs(there.first - here.first) + std::abs(there.second - here.second);
                if ((!aim || distance < best) && FirstMove(open, {}, here, there)) aim = tile, best = distance;
            }
        }
        if (!aim) player.Stop("the floor shows no stairs and nothing left under the fog");
        const SceneObject* fogged = aim;
        if (!Walk(player, [fogged] { return fogged; }, [&] { return !shows(*fogged, fog); }, 30, container, {},
                  NoWay::GiveUp))
            walledIn.insert(fogged);
    }
    player.Stop("no stairs found on the floor");
}
