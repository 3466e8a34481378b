#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/Dialogue.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "text/DialogueCatalogue.h"

class SettingsMenu;
class StartWindow;
class Text;

// One text in every language, read at Language::currLang: 0 English, 1 Japanese, 2 Korean, 3 German.
using LangTexts = std::array<std::string, 4>;

// The game's languages: the current choice and every fixed text of the menus and messages, one row of four
// languages each. The static tables are read by any code as Language::name[Language::currLang]; the instance
// tables only by the label filling of the one Language component, which sits on the language menu.
//
// Label filling: every menu binds its fixed labels to their tables where it is built (Bind); changing the
// language writes the new words into every bound label at once.
class Language : public Component {
public:
    // The language every text is shown in: 0 English, 1 Japanese, 2 Korean, 3 German.
    static inline int currLang = 0;
    // The preference that keeps the player's choice.
    static constexpr const char* storedKey = "Language";

    // The title window, whose logo follows the language.
    Ref<StartWindow> sw;
    // The settings panel, whose animation-level word follows the language; empty in a scene without the castle.
    Ref<SettingsMenu> settingsMenu;
    // The community panel's labels; SetDiscord fills the first.
    std::vector<Ref<Text>> discord;

    // Builds the instance tables.
    Language();

    // A language button (0 English, 1 Japanese, 2 Korean, 3 German): switches to it, stores it, shows the
    // title's logo of that language and refills every bound label and the title's news.
    void ChangeLanguage(int lang);
    // The accept button: hides the language menu and stores the current language.
    void CloseLanguageMenu();
    // Fills every bound label: the shared words with entry curr, the others with the current language's.
    void SetLanguage(int curr);
    // Fills the labels of the words shared by many menus with entry curr of their tables.
    void SetCommons(int curr);
    // Writes the community panel's invitation, in the stored language, into the first label of discord.
    void SetDiscord();

    // Binds a fixed label to its table: every filling writes the current language's entry into it.
    void Bind(Text& label, const LangTexts& words);
    // Binds a label of a word shared by many menus (gold, leave, heal, back, upgrade, exit, the hour
    // abbreviation): filled by SetCommons.
    void BindCommon(Text& label, const LangTexts& words);
    // Binds the daily quest rows' labels: label k gets the name of daily quest k (at most ten are filled).
    void BindDailyQuests(std::vector<Ref<Text>> labels);

    // The stored choice ("Language"; 0 when none is stored), which some texts are read in.
    static int StoredLanguage();
    // The title window's what-is-new notice in the stored language: the chapter title, the new features and
    // the thanks; empty for a stored value outside 0 to 3. curr is not read.
    static std::vector<std::string> UpdateInfo(int curr);
    // The guide's five lines that urge the player to register, in the stored language.
    static std::vector<std::string> LangAskToRegister();
    // The guide's three lines after a registration succeeded, in the stored language.
    static std::vector<std::string> LangSignInSuccess();

    // The dialogue catalogue the routines below read, loaded at start (none: every routine returns nothing).
    static inline std::shared_ptr<const DialogueCatalogue> catalogue;
    // The lines of a numbered step in the current language, in order; empty for a number without an entry.
    static std::vector<std::string> GetTutLang(int tut);
    static std::vector<std::string> GetOtherLang(int otherID);
    static std::vector<std::string> GetQuestLang(int questID);
    static std::vector<std::string> DefenceMenuTut(int tutNum);
    // The eleven lines of the opening story.
    static std::vector<std::string> GetIntroLang();
    // One reminder line, numbers 0 to 5 (0 follows a count: "2 left to kill... "); "" for another number.
    static std::string GetCheckTut(int curr);
    // Where to go first in the castle, numbers 0 to 6; "" for another number.
    static std::string CastleTutCheck(int check);
    // Who says each line of an entry (empty for a number without an entry).
    static std::vector<Speaker> SpeakersOf(CatalogueBook book, int number);
    // The lines of an entry as the dialogue window shows them, each with its speaker's face and name from the
    // shared helper (the guide, the king, a villager, the old man, a hero); message lines have neither.
    static std::vector<Dialogue> SpokenLines(CatalogueBook book, int number);

    // Words shared by many menus. languageType names each language in itself.
    static const LangTexts gold, leave, heal, back, upgrade, exit, languageType, accept, clickToContinue, confirm,
                           current, next, max, hourAbr, info, continueWord, settings, rotate, controls, quit, low,
                           high, start, new_word, load, level, levelAbbr, power, points, requirements, item, own,
                           buy, free, sell, bank, reset, set, remove, noItems, Lumino, KingCovid, Villager, OldMan;
    // The mailbox's title.
    static const LangTexts mailbox;
    // The difficulty window's title and its three choices, easiest first.
    static const LangTexts difficulty, easy, normal, hard;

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

    // The notice that progress is not being saved, by the reason: the disk is full, the save's folder cannot be
    // written, anything else.
    static const LangTexts saveFailedDiskFull, saveFailedNotWritable, saveFailed;

    // Sign-in words and the outcomes of the online services.
    static const LangTexts create, signIn, signOut, dontAskAgain, guestUser, loginInfoWrong, noSpaces, failLoginIn,
                           noInternet, failRegister, accountExists, saved, update;

    // Words of single labels (attemps is kept but not shown).
    LangTexts skip, torch, use, requireNotMet, resetSkillPoints, upBuildingForge, animate, graphics, previous,
              mode, starInfo, dailyQuest, noMoreQuests, attemps, voyage, returnWord, username, password, enterText,
              newWord, offline, registerUser, registerInfo, charSet, alwaysIntFirst, regOrSignIn, decor, walls,
              cabin, nature;

private:
    struct Binding {
        Ref<Text> label;
        const LangTexts* words;
    };

    // Sets a label to the current language's entry of its table.
    static void SetText(Text& textType, const LangTexts& words);
    // The ten daily quest names in the stored language; empty for a stored value outside 0 to 3.
    static std::vector<std::string> GetDailyQuests();
    // The lines of an entry in the current language.
    static std::vector<std::string> Lines(CatalogueBook book, int number);

    std::vector<Binding> commons;
    std::vector<Binding> labels;
    std::vector<Ref<Text>> dailyQuests;
};
