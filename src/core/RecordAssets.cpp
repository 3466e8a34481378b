#include "core/RecordAssets.h"

#include "text/Language.h"

const std::string& CurrentText(const LangTexts& texts) {
    const int lang = Language::currLang;
    return texts[lang >= 0 && lang < static_cast<int>(texts.size()) ? static_cast<size_t>(lang) : 0];
}
