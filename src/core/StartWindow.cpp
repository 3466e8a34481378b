/*
 * Drives the title screen. Open gets the game state, applies the stored language or asks for one,
 * and fills in the notice and the name. Continue then picks one path from the saved tutorial step,
 * the online preference and the connection: a new game, the local save or an account login.
 * Loading ends on the castle or the story map depending on that same step, and the developer
 * shortcuts write saves that enter this flow at a chosen point.
 */
#include "core/StartWindow.h"

#include "castle/CastleWindow.h"
#include "core/Helpers.h"
#include "core/IntroScene.h"
#include "core/OptionalParts.h"
#include "core/SaveLoad.h"
#include "core/SettingsMenu.h"
#include "map/StoryMap.h"
#include "online/LoginMenu.h"
#include "online/Web.h"
#include "platform/Device.h"
#include "platform/EncryptedPreferenceStore.h"
#include "platform/Image.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "text/Language.h"

namespace {
// The last tutorial step that still resumes on the story map; the castle opens from step 8 on.
constexpr int castleFromTutorial = 7;
constexpr int houseLevel = 3, houseTile = 27;

// The language stored on this device; English when none is.
int StoredLanguage() {
    // Only 0 to 3 are valid; anything else becomes 0, which keeps the value usable as an index
    // into the language tables.
    const int lang = PreferenceStore::Shared().GetInt(Language::storedKey);
    return lang >= 0 && lang < 4 ? lang : 0;
}
}  // namespace

void StartWindow::Open() {
    if (main) sl = main->GetComponent<SaveLoad>();
    GenericWindow::Open();
    if (chapterText) chapterText->text = "V. " + Device::appVersion();
    Show(intro, false);
    auto& plain = PreferenceStore::Shared();
    Language* language = langMenu ? langMenu->GetComponent<Language>() : nullptr;
    if (plain.HasKey(Language::storedKey)) {
        const int stored = plain.GetInt(Language::storedKey);
        // Only the language menu writes the key; a value it never writes keeps the current language.
        if (stored >= 0 && stored < 4) Language::currLang = stored;
        ShowLogo(Language::currLang);
        if (language) language->SetLanguage(Language::currLang);
    } else {
        // A first start: on a large screen the music plays at once; the player chooses a language.
        if (Helpers::GetDeviceType() == 1) {
            // The same preference that the splash reads, so the music also starts at later
            // launches.
            plain.SetInt("Sound", 1);
            if (Helpers::staticHelper) Helpers::staticHelper->StartTurnOnSound();
        }
        Show(langMenu, true);
    }
    CheckForUpdate();
    ShowPlayerName();
    // Without a stored position the buttons keep the places they were laid out in.
    if (settings && plain.HasKey(SettingsMenu::uiXKey)) settings->SetUIHolder();
}

void StartWindow::ShowPlayerName() {
    const std::optional<std::string> account = Web::web ? Web::web->CurrentUserName() : std::nullopt;
    if (username) username->text = account ? *account : Language::guestUser[static_cast<size_t>(StoredLanguage())];
}

void StartWindow::CheckForUpdate() {
    auto& plain = PreferenceStore::Shared();
    if (plain.HasKey("V1.401")) return;
    Show(updateParent, true);
    // Stored as soon as the notice is shown, not when it is closed, so quitting with it open still
    // counts as seen.
    plain.SetInt("V1.401", 1);
    SetUpdateInfoLang();
}

void StartWindow::SetUpdateInfoLang() {
    const std::vector<std::string> texts = Language::UpdateInfo(Language::currLang);
    // Stops at the shorter of the two lists, so a layout with fewer labels than texts is fine.
    for (size_t k = 0; k < updateTexts.size() && k < texts.size(); ++k)
        if (updateTexts[k]) updateTexts[k]->text = texts[k];
}

void StartWindow::ShowLogo(int lang) {
    // The negative check comes before the cast, which would turn -1 into a huge index. A language
    // without a logo keeps the present one.
    if (!zv2Logo || lang < 0 || static_cast<size_t>(lang) >= logos.size()) return;
    zv2Logo->sprite = SpriteOf(logos[static_cast<size_t>(lang)]);
}

void StartWindow::ClosePromo() {
    Show(promoImage, false);
    Show(updateParent, false);
}

std::optional<int> StartWindow::SavedTutorial() {
    // The two stores are different types, so the cast gives both branches the common base that the
    // reference needs.
    const KeyValueStore& store = SaveLoad::IsDataSecure() ? static_cast<const KeyValueStore&>(EncryptedPreferenceStore::Shared())
                                                          : PreferenceStore::Shared();
    // No value differs from step 0: the first means that no game was saved, the second a save at
    // its very start.
    if (!store.HasKey("Tutorial")) return std::nullopt;
    return store.GetInt("Tutorial");
}

void StartWindow::Continue() {
    if (pressed || !sl) return;
    // Set before any work, so a second press cannot start or load the game twice. A press without
    // game state returns earlier and is not used up.
    pressed = true;
    auto& plain = PreferenceStore::Shared();
    if (!SavedTutorial()) {
        // A first start: a new game, or the game of an account from another device.
        if (loginMenu) loginMenu->OpenLoginMenu(0);
        else StartNewGameIntro();
        if (sl->cw) sl->cw->SetDailyPowerUser();
    } else if (plain.GetInt("Online") != 1) {
        LoadOffline();
        if (sl->cw) sl->cw->SetDailyPowerUser();
    } else if (SaveLoad::internetConnected) {
        // A player already logged in, or a build without the web part, uses the local save;
        // otherwise the login is left to continue the flow.
        if (sl->isLoggedIn || !Web::web) LoadOffline();
        else Web::web->AutoLogin(true);
    } else {
        if (sl->cw) sl->cw->SetDailyPowerUser();
        LoadOffline();
        // The save is loaded by now, so the menu and message only inform; a nonzero preference
        // silences both.
        if (plain.GetInt("DontAskInternet") == 0) {
            if (loginMenu) {
                loginMenu->object().SetShown(true);
                loginMenu->OpenNoInternetMenu();
            }
            sl->OutputMessage(Language::noInternet[static_cast<size_t>(Language::currLang)], Color::White());
        }
    }
    sl->StartSaveTimer();
}

void StartWindow::LoadOffline() {
    if (!sl && main) sl = main->GetComponent<SaveLoad>();  // the account may load before the title has shown
    sl->LoadAllInfoSecure();
    // For example, step 7 fails the test and goes on to the story map, while step 8 opens the
    // castle. A missing step counts as 0.
    if (SavedTutorial().value_or(0) > castleFromTutorial) {
        OnFifthWindow();
        return;
    }
    if (storyMap) {
        storyMap->SetCurrentActors({0});
        storyMap->loadLastMap = true;
    }
    OnAnotherWindow();
}

void StartWindow::StartNewGameIntro() {
    sl->SetUpNewGame(true);
    if (storyMap) {
        storyMap->SetCurrentActors({0});
        storyMap->loadLastMap = true;
    }
    // Set after SetUpNewGame, so that the house stays the starting place whatever the reset put
    // there.
    sl->lastStoryLevel = houseLevel;
    sl->lastStoryTileNum = houseTile;
    if (loginMenu) loginMenu->object().SetShown(false);
    // The story begins when the last opening scene has been tapped through.
    if (IntroScene* scenes = intro ? intro->GetComponent<IntroScene>() : nullptr) scenes->StartCutscene();
    else StartGameFirstTime();
}

void StartWindow::StartGameFirstTime() {
    // Reached directly when there is no IntroScene, otherwise once its scenes are over. SetChapter
    // writes 2 under the same key.
    EncryptedPreferenceStore::Shared().SetInt("NewGame", 1);
    Show(intro, false);
    OnAnotherWindow();
}

#ifdef LUMINO_DEV_SHORTCUTS
void StartWindow::TempButton() {
    // The encrypted values (with the account session) live in the plain store and go with it; its salt stays,
    // so that what this run saves afterwards still opens at the next start.
    PreferenceStore& plain = PreferenceStore::Shared();
    // Read before DeleteAll, which would erase it too.
    const std::string salt = plain.GetString(EncryptedPreferenceStore::saltKey);
    plain.DeleteAll();
    plain.SetString(EncryptedPreferenceStore::saltKey, salt);
    plain.Save();
}

void StartWindow::SetStarterHeroesAndItems(int level) {
    for (size_t h = 0; h < 6 && h < sl->heroActors.size(); ++h) {
        sl->heroActors[h]->level = level;
        // The level has to be set first, since the stats are worked out for it, and health and
        // magic are refilled last.
        sl->heroActors[h]->SetHeroStats(false);
        sl->heroActors[h]->ResetHealthMagic();
    }
    sl->goldStorage = 5000;
    for (size_t item : {5u, 6u, 7u})
        if (item < sl->inventory.size()) sl->inventory[item]->itemQuantity = 100;
}

void StartWindow::SetChapter(int tutorial, int quest, int heroLevel, const std::string& line) {
    // The reset comes first so that the values below replace its results, and the save comes last
    // to include them all.
    sl->SetUpNewGame(true);
    EncryptedPreferenceStore::Shared().SetInt("NewGame", 2);
    sl->gameActive = true;
    sl->tutorial = tutorial;
    sl->currentQuest = quest;
    // A level of 0 leaves the heroes, gold and items as the new game made them.
    if (heroLevel > 0) SetStarterHeroesAndItems(heroLevel);
    sl->SaveAllInfoSecure();
    if (!line.empty()) sl->LocalMessage(line);
}

// The chapters' stage series and map summons live with the story map's levels, which set them once built.
void StartWindow::SetToChapter1() { SetChapter(27, 11, 8, "Set to chapter 1"); }
// Step 7 is the last one that LoadOffline sends to the story map.
void StartWindow::SetToBeforeFirstEnterCastle() { SetChapter(7, 3, 0, ""); }
void StartWindow::SetToChapter2() { SetChapter(27, 23, 10, "Set to chapter 2"); }

void StartWindow::SetToChapter3() {
    SetChapter(27, 34, 20, "Set to chapter 3");
    // Hero 6 lies outside the 0 to 5 covered by SetStarterHeroesAndItems. SetChapter has already
    // saved by then, so the change needs a save of its own.
    if (sl->heroActors.size() > 6) sl->heroActors[6]->level = 20;
    sl->SaveAllInfoSecure();
}

void StartWindow::SetToChapter4() { SetChapter(28, 43, 20, "Set to chapter 4"); }
#endif
