/*
 * Runs the account panel: it switches between the choice screens, the form and the no-internet
 * panel, and passes the typed name and password to Web. The flag createNewUser decides what the
 * form does, both its labels and whether its button registers or logs in, so it has to be set
 * before the form is labelled. Registration is checked here first; a log-in is sent as typed.
 */
#include "online/LoginMenu.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <memory>

#include "core/Helpers.h"
#include "core/OptionalParts.h"
#include "core/SaveLoad.h"
#include "core/ShakeManager.h"
#include "online/Web.h"
#include "platform/InputField.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "platform/Toggle.h"
#include "platform/UiRect.h"
#include "text/Language.h"

namespace {
constexpr int miscAccountQuest = 7;

const std::string& Word(const LangTexts& words) { return words[static_cast<size_t>(Language::currLang)]; }

// Whether a Unicode pattern (case ignored) matches anywhere in a UTF-8 text; text that is not UTF-8 never does.
bool Finds(const char* pattern, const std::string& text) {
    int error = 0;
    PCRE2_SIZE offset = 0;
    std::unique_ptr<pcre2_code, decltype(&pcre2_code_free)> code(
        pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern), PCRE2_ZERO_TERMINATED,
                      PCRE2_UTF | PCRE2_UCP | PCRE2_CASELESS, &error, &offset, nullptr),
        pcre2_code_free);
    // A pattern that doesn't compile counts as not found, so a broken rule rejects texts instead
    // of accepting them.
    if (!code) return false;
    std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> data(
        pcre2_match_data_create_from_pattern(code.get(), nullptr), pcre2_match_data_free);
    // Negative results cover both "no match" and errors such as invalid UTF-8, so one comparison
    // handles them all.
    return pcre2_match(code.get(), reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0, 0, data.get(),
                       nullptr) >= 0;
}

// The length in UTF-16 units, as the rules count it: a character beyond the basic plane counts two.
size_t TextUnits(const std::string& text) {
    size_t units = 0;
    for (unsigned char c : text) {
        // Continuation bytes have the top bits 10 and are skipped. A two-byte "é" thus counts 1,
        // while a four-byte emoji counts 1 here and 1 more below, so 2.
        if ((c & 0xC0) != 0x80) ++units;  // the lead byte of a character
        if ((c & 0xF8) == 0xF0) ++units;  // four bytes: two units
    }
    return units;
}

// The search isn't anchored, so a single allowed character anywhere is enough: "a?!" has 3 units
// and passes, "?!?" fails.
bool FitsRule(const std::string& text) {
    const size_t units = TextUnits(text);
    return units >= 3 && units <= 12 && Finds("[\\p{L}\\p{M}\\p{Nd}/#&+-]+", text);
}
}  // namespace

// Shows the choice screen matching menuType and hides the rest; a value other than 0, 1 or 2
// leaves no choice screen open.
void LoginMenu::OpenLoginMenu(int menuType) {
    object().SetShown(true);
    if (infoText) infoText->object().SetShown(false);
    Show(noInternetMenu, false);
    Show(loginMenu, false);
    Show(newGameChoices, menuType == 0);
    Show(createUserChoices, menuType == 1);
    Show(createOrSignInMenu, menuType == 2);
    createNewUser = menuType == 1;
}

void LoginMenu::OpenNoInternetMenu() {
    object().SetShown(true);
    Show(noInternetMenu, true);
    Show(newGameChoices, false);
    Show(loginMenu, false);
    // When the device is connected, the log-in itself must have failed, so the title says that
    // instead.
    if (noIntTitleText)
        noIntTitleText->text = Word(SaveLoad::internetConnected ? Language::failLoginIn : Language::noInternet);
}

void LoginMenu::LabelForm() {
    const std::string& words = Word(createNewUser ? Language::create : Language::signIn);
    if (titleText) titleText->text = words;
    if (loginButtonText) loginButtonText->text = words;
}

void LoginMenu::OpenUserInfoMenu() {
    Show(loginMenu, true);
    LabelForm();
}

// Unlike OpenUserInfoMenu this hides the new-game choices, which CloseForm later brings back.
void LoginMenu::LoadGameFromDatabase() {
    Show(loginMenu, true);
    Show(newGameChoices, false);
    LabelForm();
}

void LoginMenu::SetIsCreateNewUser(bool createNew) {
    createNewUser = createNew;
    if (infoText) infoText->object().SetShown(createNew);
}

std::string LoginMenu::TypedName() const { return userNameText ? userNameText->text : std::string(); }
std::string LoginMenu::TypedPassword() const { return passwordText ? passwordText->text : std::string(); }

void LoginMenu::OnLoginButton() {
    if (!web) return;
    if (createNewUser) {
        if (CheckRegisterInfo()) web->RegisterUser(TypedName(), TypedPassword());
        return;
    }
    web->Login(TypedName(), TypedPassword(), loadOnLogin);
}

void LoginMenu::CloseForm() {
    Show(loginMenu, false);
    // The other two choice screens stay shown beneath the form, so one of them still being shown
    // means there is already a screen to return to.
    const bool choiceShown = (createUserChoices && createUserChoices->shownSelf()) ||
                             (createOrSignInMenu && createOrSignInMenu->shownSelf());
    if (!choiceShown) Show(newGameChoices, true);
}

void LoginMenu::DontLoadOnLogin() { loadOnLogin = false; }

void LoginMenu::OnBackLoginMenu() {
    // From the settings, the new-game choices must stay hidden, or they would be waiting when the
    // panel next opens.
    if (!isSignInSettings) Show(newGameChoices, true);
    object().SetShown(false);
}

void LoginMenu::SetGameToOfflineGame() {
    PreferenceStore::Shared().SetInt("Online", 0);
    object().SetShown(false);
    if (web && web->sl) web->sl->SetMiscQuest(miscAccountQuest, 1);
}

void LoginMenu::TryAgainInternetButton() {
    Log(std::string("don't ask again: ") + (dontAskInternetToggle && dontAskInternetToggle->isOn ? "on" : "off"));
    TryAgainLoginOnline();
}

void LoginMenu::TryAgainLoginOnline() {
    // The device keeps the account's session, never its password: the session is resumed, with the load.
    if (web) web->AutoLogin(true);
}

void LoginMenu::SetDontAskAgain(bool on) { PreferenceStore::Shared().SetInt("DontAskInternet", on ? 1 : 0); }

LoginMenu::RegisterProblems LoginMenu::CheckRegisterTexts(const std::string& name, const std::string& password) {
    RegisterProblems problems;
    problems.nameBad = !FitsRule(name);
    problems.passwordBad = !FitsRule(password);
    // The pattern must cover the text from start to end. It needs at least one character, so an
    // empty name or password sets this flag too.
    problems.whiteSpace = !Finds("^[\\S]+$", name) || !Finds("^[\\S]+$", password);
    return problems;
}

bool LoginMenu::CheckRegisterInfo() {
    const std::string password = TypedPassword();
    const RegisterProblems problems = CheckRegisterTexts(TypedName(), password);
    const size_t units = TextUnits(password);
    if (units < 3 || units > 12) Log("pw to short or to long");
    // Shakes the rules text for a broken length or character rule; white space alone, as in "ab
    // cd", doesn't shake it.
    if ((problems.nameBad || problems.passwordBad) && infoText && Helpers::staticHelper &&
        Helpers::staticHelper->shakeManager)
        Helpers::staticHelper->shakeManager->Shake(infoText->object().GetComponent<UiRect>(), 1.f, 2.f);
    if (problems.any() && web && web->sl)
        web->sl->OutputMessage(problems.whiteSpace ? Word(Language::noSpaces) : std::string(), Helpers::red);
    return !problems.any();
}
