// The choice of language and the filling of every bound label.
#include "core/Helpers.h"
#include "core/SettingsMenu.h"
#include "core/StartWindow.h"
#include "platform/PreferenceStore.h"
#include "platform/Text.h"
#include "text/Language.h"

namespace {
bool IsLanguage(int lang) { return lang >= 0 && lang < 4; }

void Store(int lang) {
    PreferenceStore& store = PreferenceStore::Shared();
    store.SetInt(Language::storedKey, lang);
    store.Save();  // the choice outlasts a crash as well as a quit
}
}  // namespace

void Language::ChangeLanguage(int lang) {
    if (!IsLanguage(lang)) return;  // only the four buttons call it
    currLang = lang;
    Store(lang);
    if (sw) {
        sw->ShowLogo(lang);
        sw->ShowAccountName();
    }
    SetLanguage(currLang);
    if (Helpers::staticHelper && Helpers::staticHelper->sw) Helpers::staticHelper->sw->SetUpdateInfoLang();
}

void Language::CloseLanguageMenu() {
    object().SetShown(false);
    Store(currLang);
}

void Language::SetLanguage(int curr) {
    SetCommons(curr);
    for (const Binding& binding : labels)
        if (binding.label) SetText(*binding.label, *binding.words);
    const std::vector<std::string> names = GetDailyQuests();
    for (size_t k = 0; k < dailyQuests.size() && k < names.size(); ++k)
        if (dailyQuests[k]) dailyQuests[k]->text = names[k];
    if (!settingsMenu) return;
    settingsMenu->UpdateSettingsSubMenu();
    // The account's words (the guest's name, "Sign In") are set by the settings themselves, not bound.
    settingsMenu->SetSignInButton();
}

void Language::SetCommons(int curr) {
    if (!IsLanguage(curr)) return;
    for (const Binding& binding : commons)
        if (binding.label) binding.label->text = (*binding.words)[static_cast<size_t>(curr)];
}

void Language::Bind(Text& label, const LangTexts& words) { labels.push_back({&label, &words}); }

void Language::BindCommon(Text& label, const LangTexts& words) { commons.push_back({&label, &words}); }

void Language::BindDailyQuests(std::vector<Ref<Text>> rows) { dailyQuests = std::move(rows); }

void Language::SetText(Text& textType, const LangTexts& words) { textType.text = CurrentText(words); }

int Language::StoredLanguage() {
    return PreferenceStore::HasShared() ? PreferenceStore::Shared().GetInt(storedKey) : 0;
}
