#include <string>

#include "castle/CastleWindow.h"
#include "core/SaveLoad.h"
#include "core/SaveLoadKeys.h"
#include "map/RandomMapTest.h"
#include "online/MailMenu.h"
#include "platform/EncryptedPreferenceStore.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"

namespace {
constexpr Color warningColor{1.f, 0.35f, 0.25f, 1.f};
}  // namespace

void SaveLoad::SaveAllInfoSecure() {
    if (!gameActive) return;
    PreferenceStore::Shared().SetInt("Secure", 1);
    WithLentHeroReturned([this] { SaveKeys::SaveAll(*this, EncryptedPreferenceStore::Shared()); });
    // Written off the frame; a save that fails is written again with the next one.
    PreferenceStore::Shared().SaveInBackground();
}

bool SaveLoad::WaitForLocalSave() {
    if (PreferenceStore::Shared().WaitForSaves()) {
        saveFailureShown = false;
        return true;
    }
    // The store keeps every change for the next save; the game goes on, and the player hears of it once.
    if (!saveFailureShown) OutputMessage("The game could not be saved. Check the free space of the disk.", warningColor);
    saveFailureShown = true;
    return false;
}

void SaveLoad::LoadAllInfoSecure() {
    loadedSaveChapter.reset();
    SaveKeys::LoadAll(*this, EncryptedPreferenceStore::Shared());
    // The mailbox first, so a letter the migrations write joins the stored ones.
    if (mailMenu) mailMenu->LoadInMail();
    CheckChapter3();
    CheckChapter4();
    TempFix();
    gameActive = true;
}

bool SaveLoad::IsDataSecure() { return PreferenceStore::Shared().HasKey("Secure"); }


const std::vector<std::shared_ptr<Actor>>* SaveLoad::MonsterBook(int monType) const {
    switch (monType) {
        case 0: return &storyMonsterList;
        case 1: return &dungeonMonsterList;
        case 2: return &specialMonsterList;
        case 3: return cw && cw->rmt ? &cw->rmt->checkPointBosses : nullptr;
    }
    return nullptr;
}

std::string SaveLoad::GetMonsterSaveString(int monType) const {
    const auto* list = MonsterBook(monType);
    std::string text;
    if (!list) return text;
    for (size_t i = 0; i < list->size(); ++i) text += (i ? "," : "") + std::string((*list)[i]->isUnlocked ? "1" : "0");
    return text;
}

void SaveLoad::LoadInMonsters(int monType, const std::vector<int>& monInts) {
    const auto* list = MonsterBook(monType);
    if (!list) return;
    for (size_t i = 0; i < list->size() && i < monInts.size(); ++i) (*list)[i]->isUnlocked = monInts[i] != 0;
}
