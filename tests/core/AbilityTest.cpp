/*
 * Checks the ability records on their own, without the game fixture: experience and level needs,
 * costs, amounts per level, cloning, texts by language and learning by use. Most abilities come
 * from MakeAbility, whose first list holds fixed amounts and whose second holds percentages, one
 * entry per level counted from 0. Clones share those lists with their source while other fields
 * are copied or start anew, so a write through one record can show in another. The last test feeds
 * extreme values to show that the formulas stop at the largest int instead of overflowing.
 */
#include <gtest/gtest.h>

#include "RecordFixtures.h"
#include "core/A_AttackAlter.h"
#include "core/A_EnemyAlter.h"
#include "core/A_EnemyUniques.h"
#include "core/A_PassiveMap.h"
#include "core/A_Uniques.h"
#include "text/Language.h"

TEST(Ability, ExperienceStopsAtTheNeedOfTheNextLevel) {
    auto ability = MakeAbility({1});
    EXPECT_EQ(ability->GetNextLevelExp(), 30);
    ability->exp = 29;
    EXPECT_FALSE(ability->ReadyToLevel());
    ability->AddAbilityExp();
    EXPECT_TRUE(ability->ReadyToLevel());
    // The need of 30 is already met, so this call must add nothing.
    ability->AddAbilityExp();
    EXPECT_EQ(ability->exp, 30);
    // The need is 30 times the square of level + 1: level 1 gives 30 * 4 = 120 and level 4 gives
    // 30 * 25 = 750.
    for (auto [level, need] : {std::pair{1, 120}, {2, 270}, {3, 480}, {4, 750}}) {
        ability->level = level;
        EXPECT_EQ(ability->GetNextLevelExp(), need);
    }
}

TEST(Ability, HeroLevelNeededAndRaisingCosts) {
    struct Case { int abiIndex; int level; int heroLevel; };
    // The rows fit 5 more hero levels per ability level, starting from 5 for ability 0 and from 20
    // for the others: ability 1 at level 3 needs 20 + 15 = 35.
    for (auto [abiIndex, level, heroLevel] : {Case{0, 0, 5}, Case{0, 3, 20}, Case{1, 0, 20}, Case{2, 2, 30}, Case{1, 3, 35}}) {
        auto ability = MakeAbility({1});
        ability->abiIndex = abiIndex;
        ability->level = level;
        EXPECT_EQ(ability->LevelNeededForLevelUp(), heroLevel) << abiIndex << " " << level;
    }
    struct Cost { int lvl; int gold; int cloth; };
    // Gold is 20 plus 9 times the square of the level, so level 3 costs 20 + 81 = 101. Cloth is 3
    // times level + 1.
    for (auto [lvl, gold, cloth] : {Cost{0, 20, 3}, Cost{1, 29, 6}, Cost{2, 56, 9}, Cost{3, 101, 12}}) {
        EXPECT_EQ(Ability::goldNeededForLevel(lvl), gold);
        EXPECT_EQ(Ability::clothNeededForLevel(lvl), cloth);
    }
}

TEST(Ability, CanLevelNeedsHeroLevelAndExperience) {
    auto ability = MakeAbility({1});
    ability->abiIndex = 1;
    ability->level = 1;
    // Exactly the need at level 1; together with hero level 25 this sits on both limits, and each
    // is then missed by one.
    ability->exp = 120;
    Actor hero;
    hero.level = 24;
    EXPECT_FALSE(ability->CanLevel(hero));
    hero.level = 25;
    EXPECT_TRUE(ability->CanLevel(hero));
    ability->exp = 119;
    EXPECT_FALSE(ability->CanLevel(hero));
}

TEST(Ability, ManaCostAndAmountsPerLevel) {
    auto ability = MakeAbility({}, {10, 15, 20});
    ability->manaCost = 4;
    ability->level = 2;
    // The base cost is multiplied by level + 1: 4 * 3 = 12.
    EXPECT_EQ(ability->GetManaCost(), 12);
    ability->level = 1;
    EXPECT_EQ(ability->GetAmountOrPerc(), 15.f);
    EXPECT_TRUE(ability->GetIsPercOrAmount());
    // With both lists filled, the fixed amounts win over the percentages.
    auto fixed = MakeAbility({3, 6}, {50, 60});
    fixed->level = 1;
    EXPECT_EQ(fixed->GetAmountOrPerc(), 6.f);
    EXPECT_FALSE(fixed->GetIsPercOrAmount());
}

TEST(Ability, LevelsBeyondTheTableReadNothingAndWriteNothing) {
    auto ability = MakeAbility({3, 6});
    // 2 is the first level past the two entries and -1 lies below them; both must read 0 and leave
    // the list untouched when written.
    for (int level : {2, 9, -1}) {
        ability->level = level;
        EXPECT_EQ(ability->GetAmountOrPerc(), 0.f) << level;
        ability->SetAmountOrPercent(99.f);
    }
    EXPECT_EQ(*ability->aAlterAmount, (std::vector<float>{3, 6}));
}

TEST(Ability, CopiesKeepTheirKindAndShareTheAmounts) {
    const std::vector<std::shared_ptr<Ability>> kinds = {
        std::make_shared<A_AlterAttribute>(), std::make_shared<A_AttackAlter>(), std::make_shared<A_EnemyAlter>(),
        std::make_shared<A_EnemyUniques>(),   std::make_shared<A_PassiveMap>(),  std::make_shared<A_Uniques>()};
    // Fields get values unlike those of a new record, so a field that was copied can be told from
    // one that was left out.
    for (const auto& source : kinds) {
        source->aNames = {"Fire", "火", "불", "Feuer"};
        source->infos = {"Burns", "燃える", "탄다", "Brennt"};
        source->turns = 3;
        source->isRecurring = true;
        source->level = 1;
        source->aTeamOrEnemy = false;
        source->abilityType = 2;
        source->attribute = 5;
        *source->aAlterPercent = {10, 15, 20};
        source->everyTurnOrOnce = false;
        source->heroOrEnemyTurns = true;
        source->recurAmount = 4.5f;
        source->aSprite = {"a", "b"};
        source->aSpriteRecurIcon = "icon";
        source->uniqueID = 1;
        source->CoolDown = {2.f, 4.f};
        source->manaCost = 7;
        source->exp = 11;
        source->alterSelfOrEnemy = false;
        auto copy = source->CloneAbility();
        // typeid on the objects compares their real kinds, so a clone that came back as a plain
        // base record would fail here.
        EXPECT_EQ(typeid(*copy), typeid(*source));
        EXPECT_EQ(copy->aNames, source->aNames);
        EXPECT_EQ(copy->turns, 3);
        EXPECT_TRUE(copy->isRecurring);
        EXPECT_EQ(copy->level, 1);
        EXPECT_FALSE(copy->aTeamOrEnemy);
        EXPECT_EQ(copy->abilityType, 2);
        EXPECT_EQ(copy->attribute, 5);
        EXPECT_FALSE(copy->everyTurnOrOnce);
        EXPECT_TRUE(copy->heroOrEnemyTurns);
        EXPECT_EQ(copy->recurAmount, 4.5f);
        EXPECT_EQ(copy->aSprite, source->aSprite);
        EXPECT_EQ(copy->aSpriteRecurIcon, "icon");
        EXPECT_EQ(copy->uniqueID, 1);
        // Not copied: the new-record values.
        EXPECT_EQ(copy->CoolDown, (Vec2{0.f, 0.f}));
        EXPECT_EQ(copy->manaCost, 0);
        EXPECT_EQ(copy->exp, 0);
        EXPECT_TRUE(copy->alterSelfOrEnemy);
        EXPECT_EQ(copy->infos, LangTexts{});
        // The amount lists are the source's own.
        copy->SetAmountOrPercent(99.f);
        EXPECT_EQ((*source->aAlterPercent)[1], 99.f);
    }
}

TEST(Ability, KindOwnFieldsOfACopyAreNewRecordValues) {
    A_AlterAttribute source;
    source.aOneOrMany = false;
    auto copy = std::dynamic_pointer_cast<A_AlterAttribute>(source.CloneAbility());
    ASSERT_TRUE(copy);
    // The source holds false, so true shows that the kind's own field was not carried over.
    EXPECT_TRUE(copy->aOneOrMany);
}

TEST(Ability, NamesAndTextsInTheCurrentLanguage) {
    auto ability = MakeAbility({1});
    ability->aNames = {"Fire", "ファイア", "파이어", "Feuer"};
    ability->infos = {"Burns", "燃やす", "태운다", "Verbrennt"};
    ability->aSprite = {"f0", "f1", "f2"};
    ability->aSpriteMain = 2;
    Language::currLang = 3;
    EXPECT_EQ(ability->GetAbilityName(), "Feuer");
    EXPECT_EQ(ability->GetAbiInfo(), "Verbrennt");
    // currLang is static, so it is set back to 0 before other tests read texts.
    Language::currLang = 0;
    EXPECT_EQ(ability->GetMainSprite(), "f2");
}

TEST(Ability, HeroKindsLearnByUseMonsterKindsDoNot) {
    SceneObject window("BattleWindow");
    const std::vector<std::pair<std::shared_ptr<Ability>, int>> cases = {
        {std::make_shared<A_AlterAttribute>(), 1}, {std::make_shared<A_AttackAlter>(), 1},
        {std::make_shared<A_Uniques>(), 1},        {std::make_shared<A_EnemyAlter>(), 0},
        {std::make_shared<A_EnemyUniques>(), 0},   {std::make_shared<A_PassiveMap>(), 0}};
    for (const auto& [ability, gained] : cases) {
        // Initializing counts as one use: the three hero kinds gain a point of experience, the
        // monster and map kinds none.
        ability->Initialize(window, ability);
        EXPECT_EQ(ability->exp, gained) << typeid(*ability).name();
    }
}

TEST(Ability, LevelsFromADamagedSaveKeepTheFormulasInRange) {
    auto ability = MakeAbility({1});
    ability->manaCost = 50;
    ability->level = 2147483647;
    // 30 times the square of 2^31 is about 1.4e20, too large even for 64 bits, so a wider integer
    // alone would not keep this formula in range.
    EXPECT_EQ(ability->GetNextLevelExp(), 2147483647);
    EXPECT_EQ(ability->LevelNeededForLevelUp(), 2147483647);
    EXPECT_EQ(ability->GetManaCost(), 2147483647);
    // The smallest int is written as a subtraction because 2147483648 does not fit an int literal.
    // The level is squared, so a hugely negative one also ends at the upper limit.
    EXPECT_EQ(Ability::goldNeededForLevel(-2147483647 - 1), 2147483647);
    ability->exp = 2147483647;
    // One more point must not wrap the experience round to a negative number.
    ability->AddAbilityExp();
    EXPECT_EQ(ability->exp, 2147483647);
}
