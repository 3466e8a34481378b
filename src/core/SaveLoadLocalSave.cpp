/*
 * Writes the game state to the encrypted store through the SaveKeys table and reads it back, then
 * brings a loaded save up to date with the chapter migrations. Saving is ignored until a load or a
 * new game has set gameActive. A background save reports through a routine, a waited one directly,
 * and both end in ReportLocalSave. The monster books also convert to and from plain lists of
 * unlock flags here.
 */
#include <string>

#include "castle/CastleWindow.h"
#include "core/SaveLoad.h"
#include "core/SaveLoadKeys.h"
#include "map/RandomMapTest.h"
#include "online/MailMenu.h"
#include "platform/EncryptedPreferenceStore.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "text/Language.h"

namespace {
constexpr Color warningColor{1.f, 0.35f, 0.25f, 1.f};
}  // namespace

void SaveLoad::SaveAllInfoSecure() {
    // Without this guard, a save before the first load would write unloaded values over the stored
    // ones.
    if (!gameActive) return;
    PreferenceStore::Shared().SetInt("Secure", 1);
    WithLentHeroReturned([this] { SaveKeys::SaveAll(*this, EncryptedPreferenceStore::Shared()); });
    // Written off the frame; a save that fails is written again with the next one.
    PreferenceStore::Shared().SaveInBackground();
    if (!saveReportCo) saveReportCo = StartRoutine(ReportLocalSaveCo());
}

Routine SaveLoad::ReportLocalSaveCo() {
    co_await Wait::Until([] { return PreferenceStore::Shared().SaveOutcome().has_value(); });
    ReportLocalSave(*PreferenceStore::Shared().SaveOutcome());
}

bool SaveLoad::WaitForLocalSave() {
    PreferenceStore& store = PreferenceStore::Shared();
    store.WaitForSaves();
    // No recorded outcome counts as a failure, so the caller gets false.
    return ReportLocalSave(store.SaveOutcome().value_or(PreferenceStore::SaveFault::Other));
}

bool SaveLoad::ReportLocalSave(PreferenceStore::SaveFault fault) {
    using Fault = PreferenceStore::SaveFault;
    if (fault == Fault::None) {
        // Success re-arms the message: fail, fail, success, fail shows it twice.
        saveFailureShown = false;
        return true;
    }
    // The store keeps every change for the next save and logs each failure; the game goes on, and the player
    // hears of it once, as soon as it happens.
    const LangTexts& why = fault == Fault::DiskFull      ? Language::saveFailedDiskFull
                           : fault == Fault::NotWritable ? Language::saveFailedNotWritable
                                                         : Language::saveFailed;
    if (!saveFailureShown) OutputMessage(why[static_cast<size_t>(Language::currLang)], warningColor);
    saveFailureShown = true;
    return false;
}

void SaveLoad::LoadAllInfoSecure() {
    // While this is empty, MigrationDue decides by currentQuest and the device flags, so a mark
    // from an earlier load must not linger.
    loadedSaveChapter.reset();
    SaveKeys::LoadAll(*this, EncryptedPreferenceStore::Shared());
    // The mailbox first, so a letter the migrations write joins the stored ones.
    if (mailMenu) mailMenu->LoadInMail();
    // Chapter 3 must come first: a save marked 2 becomes 3 here, then 4 in the next check.
    // Reversed, the mark would already be 4 and chapter 3 would be skipped.
    CheckChapter3();
    CheckChapter4();
    // Runs after the migrations because CheckChapter4 locks decoration style 0, which this unlocks
    // again once currentQuest is past 46.
    TempFix();
    gameActive = true;
}

bool SaveLoad::IsDataSecure() { return PreferenceStore::Shared().HasKey("Secure"); }


// Null for an unknown kind, and for kind 3 while the castle window or its map is absent, so
// callers check before use.
const std::vector<std::shared_ptr<Actor>>* SaveLoad::MonsterBook(int monType) const {
    switch (monType) {
        case 0: return &storyMonsterList;
        case 1: return &dungeonMonsterList;
        case 2: return &specialMonsterList;
        case 3: return cw && cw->rmt ? &cw->rmt->checkPointBosses : nullptr;
    }
    return nullptr;
}

// Three monsters with the second locked give "1,0,1"; the position in the list is the only
// identity stored.
std::string SaveLoad::GetMonsterSaveString(int monType) const {
    const auto* list = MonsterBook(monType);
    std::string text;
    if (!list) return text;
    for (size_t i = 0; i < list->size(); ++i) text += (i ? "," : "") + std::string((*list)[i]->isUnlocked ? "1" : "0");
    return text;
}

// Flags pair up by position: with two values for five monsters the last three keep their state,
// and surplus values are ignored.
void SaveLoad::LoadInMonsters(int monType, const std::vector<int>& monInts) {
    const auto* list = MonsterBook(monType);
    if (!list) return;
    for (size_t i = 0; i < list->size() && i < monInts.size(); ++i) (*list)[i]->isUnlocked = monInts[i] != 0;
}
