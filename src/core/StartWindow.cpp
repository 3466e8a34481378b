#include "core/StartWindow.h"

#include "platform/Image.h"
#include "platform/PreferenceStore.h"
#include "platform/Text.h"
#include "text/Language.h"

void StartWindow::Open() {
    GenericWindow::Open();
    const PreferenceStore& store = PreferenceStore::Shared();
    Language* language = langMenu ? langMenu->GetComponent<Language>() : nullptr;
    if (store.HasKey(Language::storedKey)) {
        const int stored = store.GetInt(Language::storedKey);
        // Only the language menu writes the key; a value it never writes keeps the current language.
        if (stored >= 0 && stored < 4) Language::currLang = stored;
        ShowLogo(Language::currLang);
        if (language) language->SetLanguage(Language::currLang);
    } else if (langMenu) {
        langMenu->SetShown(true);  // the first start: the player picks a language
    }
}

void StartWindow::SetUpdateInfoLang() {
    const std::vector<std::string> texts = Language::UpdateInfo(Language::currLang);
    for (size_t k = 0; k < updateTexts.size() && k < texts.size(); ++k)
        if (updateTexts[k]) updateTexts[k]->text = texts[k];
}

void StartWindow::ShowLogo(int lang) {
    if (!zv2Logo || lang < 0 || static_cast<size_t>(lang) >= logos.size()) return;
    zv2Logo->sprite = SpriteOf(logos[static_cast<size_t>(lang)]);
}
