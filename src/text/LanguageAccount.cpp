// The account: sign-in words and the outcomes of the online services.
// Each row: English, Japanese, Korean, German.
#include "text/Language.h"

// These tables hold std::string objects, which are built during static initialisation. Within this
// file they are built from top to bottom, but the order between source files is not fixed, so the
// initialiser of a static object elsewhere must not read them.
const LangTexts Language::create = {"Create", "作成", "생성", "Erstellen"};
const LangTexts Language::signIn = {"Sign In", "ログイン", "로그인", "Anmelden"};
const LangTexts Language::signOut = {"Sign Out", "ログアウト", "로그아웃", "Abmelden"};
const LangTexts Language::dontAskAgain = {
    "Dont ask again",
    "次回から表示しない",
    "다시 묻지 않기",
    "Nicht mehr fragen",
};
const LangTexts Language::guestUser = {"Guest User", "ゲスト", "게스트", "Gast"};
// One row covers both causes, so the message does not tell the player whether the name or the
// password was wrong.
const LangTexts Language::loginInfoWrong = {
    "Username or password incorrect",
    "ユーザー名またはパスワードが違います",
    "사용자 이름 또는 비밀번호가 올바르지 않습니다",
    "Benutzername oder Passwort falsch",
};
const LangTexts Language::noSpaces = {
    "No spaces allowed",
    "スペースは使用できません",
    "공백은 사용할 수 없습니다",
    "Leerzeichen sind nicht erlaubt",
};
// Tells the player two things, that the login failed and that local data is used instead, so it
// fits only where that fallback really follows.
const LangTexts Language::failLoginIn = {
    "Failed to login. Contact Support. Log in with local data.",
    "ログインに失敗しました。サポートにお問い合わせください。ローカルデータでログインします。",
    "로그인에 실패했습니다. 고객 지원에 문의하세요. 로컬 데이터로 로그인합니다.",
    "Anmeldung fehlgeschlagen. Kontaktiere den Support. Anmeldung mit lokalen Daten.",
};
// Also announces a fallback, the offline login, but blames the connection and leaves out the
// advice to contact support.
const LangTexts Language::noInternet = {
    "Not connected to the internet. Log in offline.",
    "インターネットに接続されていません。オフラインでログインします。",
    "인터넷에 연결되어 있지 않습니다. 오프라인으로 로그인합니다.",
    "Keine Internetverbindung. Offline anmelden.",
};
const LangTexts Language::failRegister = {
    "Failed to register. Please Try Again",
    "登録に失敗しました。もう一度お試しください",
    "등록에 실패했습니다. 다시 시도하세요",
    "Registrierung fehlgeschlagen. Bitte erneut versuchen",
};
const LangTexts Language::accountExists = {
    "User name is taken",
    "そのユーザー名は使用されています",
    "이미 사용 중인 사용자 이름입니다",
    "Benutzername ist vergeben",
};
const LangTexts Language::saved = {
    "Saved all data",
    "すべてのデータを保存しました",
    "모든 데이터를 저장했습니다",
    "Alle Daten gespeichert",
};
const LangTexts Language::update = {
    "Update to the latest version",
    "最新バージョンにアップデートしてください",
    "최신 버전으로 업데이트하세요",
    "Aktualisiere auf die neueste Version",
};
