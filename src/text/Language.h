#pragma once
#include <array>
#include <string>

#include "platform/Component.h"

// One text in every language, read at Language::currLang: 0 English, 1 Japanese, 2 Korean, 3 German.
using LangTexts = std::array<std::string, 4>;

// The game's languages: the current choice and every fixed text of the menus and messages, one row of four
// languages each. The static tables are read by any code as Language::name[Language::currLang]; the instance
// tables only by the label filling of the one Language component.
class Language : public Component {
public:
    // The language every text is shown in: 0 English, 1 Japanese, 2 Korean, 3 German.
    static inline int currLang = 0;

    // Builds the instance tables.
    Language();

    // Words shared by many menus. languageType names each language in itself.
    static const LangTexts gold, leave, heal, back, upgrade, exit, languageType, accept, clickToContinue, confirm,
                           current, next, max, hourAbr, info, continueWord, settings, rotate, controls, quit, low,
                           high, start, new_word, load, level, levelAbbr, power, points, requirements, item, own,
                           buy, free, sell, bank, reset, set, remove, noItems, Lumino, KingCovid, Villager, OldMan;

    // Battle words, the hero stat panel and its explanations, battle messages (skillReadyIn, noHeroesDead and
    // idle are kept but not shown).
    static const LangTexts victory, defeat, run, miss, battle, cooldown, turns, amount, basedOnLevel, skills,
                           health, magic, agility, luck, phyAtt, phyDef, magAtt, magDef, attack, accuracy, idle,
                           healthInfo, magicInfo, agilityInfo, luckInfo, phyAttInfo, phyDefInfo, magAttInfo,
                           magDefInfo, enemyAmbushed, skillNotReady, notEnoughMana, escaped, unableToRun,
                           skillReadyIn, noHeroesDead;

    // The story map, the dungeon, towns, the game-over window and their messages. broken is followed by a blank
    // and the item's name; repelSteps by " - " and the steps left.
    static const LangTexts heroes, recall, leaderbonus, repel, revive, wispInfo, story, dungeon, storyMap,
                           dungeonMap, chapter, newOrLoad, loseHalfGold, dungteleInfo, taxes, questType, reward,
                           kill, collect, outOfStock, merchant, stages, descendToNext, castle, nextLevel, descend,
                           blocked, wispererActive, gameOverInfo1, gameOverInfo2, gameOverInfo3, mapAmount,
                           afterTaxes, repelWornOff, raftFail, repelSteps, statAtMax, peakIntoDarkness, wisp0,
                           wisp1, wisp2, dungBossDefeated, broken, noMapHammerLumino, mapModeComeBack,
                           mapModeDefeatKingdom;

    // The castle's menus and their refusals. unlock5 and hasJoined take the quest number after and the hero's
    // name before them; nowWieldLegend follows the hero's name directly.
    static const LangTexts chance, forge, craft, fortify, evolve, legendary, quest, building, badge, weapon, misc,
                           goal, questGold, recallAll, lockedHeroes, maxStatsWeapon, totalGoldGained, hire, plant,
                           water, harverst, destroy, age, days, ready, craftMoreRods, notEnoughGold, hasJoined,
                           decoMenu, comingSoon, addHero, checkItem, noSkills, nowWieldLegend, levelToUnlock,
                           nodeLeveledCompletely, myFirstAbility, gazeAtSea, unlock4, unlock5, craftingNotRead,
                           craftCrateFirst;

    // The defence mode's messages; defNoUnlock1 is followed by a quest number.
    static const LangTexts defNoUnlock1, defNoUnlock2, fainted;

    // Sign-in words and the outcomes of the online services.
    static const LangTexts create, signIn, signOut, dontAskAgain, guestUser, loginInfoWrong, noSpaces, failLoginIn,
                           noInternet, failRegister, accountExists, saved, update;

    // Words of single labels (attemps is kept but not shown).
    LangTexts skip, torch, use, requireNotMet, resetSkillPoints, upBuildingForge, animate, graphics, previous,
              mode, starInfo, dailyQuest, noMoreQuests, attemps, voyage, returnWord, username, password, enterText,
              newWord, offline, registerUser, registerInfo, charSet, alwaysIntFirst, regOrSignIn, decor, walls,
              cabin, nature;
};
