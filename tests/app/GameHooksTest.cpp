// Every hook through which one room of the game reaches another, as the player's build assembles the scene.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/BattleWindow.h"
#include "battle/CampBattleOverMenu.h"
#include "castle/CastleWindow.h"
#include "castle/FarmMenu.h"
#include "core/Helpers.h"
#include "core/IntroScene.h"
#include "core/SaveLoad.h"
#include "core/SettingsMenu.h"
#include "core/StartWindow.h"
#include "map/DungeonMenu.h"
#include "map/RandomMapTest.h"
#include "map/StoryMap.h"
#include "support/GameTest.h"
#include "text/Language.h"

namespace {
// One hook by its name, and whether the assembly filled it.
struct Hook {
    // Only the pointer is kept, so the name has to outlive the hook; the string literals passed to
    // Named do.
    const char* name;
    // Taken once, when the hook is listed; a reference set or cleared later does not change it.
    bool filled;
};

// The overload for a reference to an object. It tells whether the reference is set, not whether it
// leads to the right object.
template <class T>
Hook Named(const char* name, const Ref<T>& ref) {
    return {name, static_cast<bool>(ref)};
}
// The overload for a callback. It asks only whether the std::function holds something to call and
// never calls it, so listing the hooks starts nothing in the game.
template <class F>
Hook Named(const char* name, const std::function<F>& call) {
    // The cast is required: the conversion of std::function to bool is explicit and would not
    // happen by itself inside the braces.
    return {name, static_cast<bool>(call)};
}

// The fixture takes the built scene from GameTest and reaches everything through its sl(),
// helpers() and window().
class GameHooksTest : public GameTest {
protected:
    // Starts at SaveLoad and Helpers, follows their references to the windows and menus that hold
    // hooks, and returns the state of each hook as a plain list. It only reads, so the scene is
    // the same afterwards.
    std::vector<Hook> Hooks() {
        SaveLoad& s = sl();
        Helpers& h = helpers();
        // The castle and the story map are followed here, before the list exists, so both
        // references must be set by this point. The same goes for the settings, the battle window
        // and the intro below.
        CastleWindow& castle = *s.cw;
        StoryMap& story = *s.sm;
        const StoryMapSeams& seams = story.seams;
        // The castle refers to the menu's scene object, so the component that carries the hooks
        // has to be fetched from it.
        SettingsMenu& settings = *castle.settingsMenu->GetComponent<SettingsMenu>();
        const SettingsSeams& reach = settings.seams;
        CampBattleOverMenu& results = *h.bw->bom;
        // The cast is not checked at run time; it is right because the window asked for by this
        // number is the start window.
        auto& title = static_cast<StartWindow&>(window(Windows::StartWindow));
        IntroScene& intro = *title.intro->GetComponent<IntroScene>();
        // The list is written by hand: a new hook is tested only once it has a line here, and its
        // text has to be kept in step with the expression beside it. Several rooms hold their own
        // reference to the same kind of menu, as Helpers, CastleWindow and StartWindow do with
        // loginMenu, and each needs its own line, because filling one leaves the others as they
        // were.
        return {
            Named("StoryMapSeams::openTownMenu", seams.openTownMenu),
            Named("StoryMapSeams::openFishingMenu", seams.openFishingMenu),
            Named("StoryMapSeams::enterFarm", seams.enterFarm),
            Named("StoryMapSeams::questSetUp", seams.questSetUp),
            Named("StoryMapSeams::stageBattleWon", seams.stageBattleWon),
            Named("StoryMapSeams::stageMenuShown", seams.stageMenuShown),
            Named("StoryMapSeams::hideStageMenu", seams.hideStageMenu),
            Named("StoryMapSeams::countTownKills", seams.countTownKills),
            Named("SettingsSeams::mapMonsterDone", reach.mapMonsterDone),
            Named("SettingsSeams::townLiberated", reach.townLiberated),
            Named("SettingsSeams::turnOnOffAllFlags", reach.turnOnOffAllFlags),
            Named("SettingsSeams::uploadAll", reach.uploadAll),
            Named("SettingsSeams::currentUser", reach.currentUser),
            Named("SettingsSeams::logOutUser", reach.logOutUser),
            Named("SettingsSeams::saveUserInt", reach.saveUserInt),
            Named("CampBattleOverMenu::stageRepeatItems", results.stageRepeatItems),
            Named("CampBattleOverMenu::storyMap", results.storyMap),
            Named("IntroScene::startGameFirstTime", intro.startGameFirstTime),
            Named("IntroScene::sw", intro.sw),
            Named("DungeonMenu::tm", castle.dungeonMenu->tm),
            Named("RandomMapTest::battleStarter", castle.rmt->battleStarter),
            Named("Helpers::shakeManager", h.shakeManager),
            Named("Helpers::sl", h.sl),
            Named("Helpers::tavernMenu", h.tavernMenu),
            Named("Helpers::monsterView", h.monsterView),
            Named("Helpers::loadingScreen", h.loadingScreen),
            Named("Helpers::sw", h.sw),
            Named("Helpers::web", h.web),
            Named("Helpers::loginMenu", h.loginMenu),
            Named("Helpers::displayWindow", h.displayWindow),
            Named("Helpers::bw", h.bw),
            Named("Helpers::heroUnlockMenu", h.heroUnlockMenu),
            Named("Language::sw", s.language->sw),
            Named("Language::settingsMenu", s.language->settingsMenu),
            Named("SaveLoad::helper", s.helper),
            Named("SaveLoad::oh", s.oh),
            Named("SaveLoad::trmBadgeRef", s.trmBadgeRef),
            Named("SaveLoad::farmMenu", s.farmMenu),
            Named("SaveLoad::cw", s.cw),
            Named("SaveLoad::shipMenu", s.shipMenu),
            Named("SaveLoad::sm", s.sm),
            Named("SaveLoad::bm", s.bm),
            Named("SaveLoad::dti", s.dti),
            Named("SaveLoad::dm", s.dm),
            Named("SaveLoad::dqm", s.dqm),
            Named("SaveLoad::mailMenu", s.mailMenu),
            Named("SaveLoad::townRef", s.townRef),
            Named("SaveLoad::displayWindow", s.displayWindow),
            Named("CastleWindow::rmt", castle.rmt),
            Named("CastleWindow::storyMap", castle.storyMap),
            Named("CastleWindow::defenceMenu", castle.defenceMenu),
            Named("CastleWindow::loginMenu", castle.loginMenu),
            Named("CastleWindow::mail", castle.mail),
            Named("StoryMap::topUI", story.topUI),
            Named("StoryMap::farmMenu", story.farmMenu),
            Named("StoryMap::decoMenu", story.decoMenu),
            Named("StoryMap::townMenu", story.townMenu),
            Named("StoryMap::cmm", story.cmm),
            Named("FarmMenu::sm", castle.storyMap->farmMenu->sm),
            Named("StartWindow::storyMap", title.storyMap),
            Named("StartWindow::loginMenu", title.loginMenu),
            Named("StartWindow::settings", title.settings),
            Named("StartWindow::intro", title.intro),
            Named("SettingsMenu::mailMenu", settings.mailMenu),
            Named("SettingsMenu::uiHolder", settings.uiHolder),
            Named("SettingsMenu::languageMenu", settings.languageMenu),
        };
    }
};
}  // namespace

// Asks only that nothing was forgotten when the scene was put together; what a hook does when used
// is not tried here.
TEST_F(GameHooksTest, TheAssembledGameFillsEveryHookOneRoomHandsAnother) {
    // EXPECT_TRUE rather than ASSERT_TRUE lets the loop go on after a failure, so one run names
    // all the empty hooks. If web and bw in Helpers were both unset, two messages would appear,
    // the first beginning "Helpers::web is left empty".
    for (const Hook& hook : Hooks()) EXPECT_TRUE(hook.filled) << hook.name << " is left empty by the assembly";
}
