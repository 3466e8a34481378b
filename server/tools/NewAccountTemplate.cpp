// Writes the new-account template of the backend from the game's own records: the hero, skill-tree and
// ability fields of every hero and the inventory of every item, with their values in a new game, and the
// letter limits. The parts whose records the game does not load from data/ yet (towns, buildings, badges,
// farm plots, stage-series spots) are kept as the existing template has them.
//
//   new-account-template [DATA_FOLDER [TEMPLATE]]   (defaults: data, DATA_FOLDER/new-account.json)

#include <fstream>
#include <iostream>

#include <nlohmann/json.hpp>

#include "core/Ability.h"
#include "core/Actor.h"
#include "core/Item.h"
#include "core/RecordLoader.h"
#include "core/Weapon.h"

namespace {
using nlohmann::ordered_json;

template <class T>
std::string Join(const std::vector<T>& values, const char* separator = ",") {
    std::string text;
    for (size_t i = 0; i < values.size(); ++i) text.append(i ? separator : "").append(std::to_string(values[i]));
    return text;
}

ordered_json Text(const std::string& text) { return {{"text", text}}; }

std::string HeroText(const Actor& hero) {
    std::vector<int> v{hero.level, hero.exp, hero.health, hero.magic, hero.points, static_cast<int>(hero.currMode), hero.spotInMap,
                       hero.weapon ? hero.weapon->level : 0, hero.weapon ? hero.weapon->evolveLevel : 0,
                       hero.battleIndex, hero.heroToken ? hero.heroToken->itemQuantity : 0, hero.heroStars};
    return Join(v);
}

std::string SkillTreeText(const Actor& hero) {
    std::vector<int> points;
    for (const auto& node : hero.skillTree.nodePoints) points.push_back(static_cast<int>(node.x));
    return Join(points);
}

std::string AbilityText(const Actor& hero) {
    std::vector<int> levels, exp;
    for (const auto& a : hero.abilities) {
        levels.push_back(a->level);
        exp.push_back(a->exp);
    }
    return Join(levels) + "!" + Join(exp);
}
}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path data = argc > 1 ? argv[1] : "data";
    std::filesystem::path out = argc > 2 ? std::filesystem::path(argv[2]) : data / "new-account.json";
    try {
        RecordSet records = RecordSet::Load(data, false);
        ordered_json account = ordered_json::parse(std::ifstream(out));
        ordered_json& r = account["records"];
        r["user_userHeroes"] = ordered_json::object();
        r["user_heroSkillTree"] = ordered_json::object();
        r["user_heroAbilities"] = ordered_json::object();
        for (size_t id = 0; id < records.heroes.size(); ++id) {
            const Actor& hero = *records.heroes[id];
            r["user_userHeroes"]["hero" + std::to_string(id)] = Text(HeroText(hero));
            r["user_heroSkillTree"]["skilltree" + std::to_string(id)] = Text(SkillTreeText(hero));
            r["user_heroAbilities"]["hero" + std::to_string(id)] = Text(AbilityText(hero));
        }
        std::vector<int> quantities;
        for (const auto& item : records.items) quantities.push_back(item->itemQuantity);
        r["user_userData"]["inventory"] = Text(Join(quantities));
        account["letterLimits"]["items"] = records.items.size();
        account["letterLimits"]["heroes"] = records.heroes.size();
        account["letterLimits"]["quests"] = records.quests.size();
        std::ofstream(out) << account.dump(1) << "\n";
        std::cout << "wrote " << out.string() << ": " << records.heroes.size() << " heroes, " << records.items.size()
                  << " items\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "new-account-template: " << e.what() << "\n";
        return 1;
    }
}
