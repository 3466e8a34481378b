/*
 * Fills the instance tables of the Language component, one row of four texts each, when the
 * component is constructed. A row's position is its meaning: index 0 to 3 is the language number
 * that currLang holds, so the order must be the same in every row. A row with fewer than four
 * texts still compiles and leaves the remaining languages empty.
 */
#include "text/Language.h"

// The label words that only the label filling reads; each row: English, Japanese, Korean, German.
Language::Language() {
    skip = {"Skip", "スキップ", "건너뛰기", "Überspringen"};
    torch = {"Torch", "松明", "횃불", "Fackel"};
    use = {"Use", "使う", "사용", "Nutzen"};
    requireNotMet = {
        "Requirements not met",
        "条件を満たしていません",
        "조건을 충족하지 않았습니다",
        "Bedingungen nicht erfüllt",
    };
    resetSkillPoints = {
        "Reset Skill Points?",
        "スキルポイントをリセットしますか？",
        "스킬 포인트를 초기화할까요?",
        "Fähigkeitspunkte zurücksetzen?",
    };
    upBuildingForge = {
        "Building Level Insufficient",
        "建物のレベルが足りません",
        "건물 레벨이 부족합니다",
        "Gebäudelevel zu niedrig",
    };
    animate = {"Animate", "アニメ", "애니메이션", "Animation"};
    graphics = {"Graphics", "画質", "그래픽", "Grafik"};
    previous = {"Previous", "前回", "이전", "Vorherige"};
    mode = {"Mode", "モード", "모드", "Modus"};
    // The 5% is part of the text in all four rows, so a changed bonus has to be rewritten in each.
    // Read as worded, star level 3 means 15% of the maximum.
    starInfo = {
        "*HP / MP / Main Stat increase 5% of max, times star level",
        "*HP・MP・メインステータスが最大値の5%×星レベル分上昇",
        "*HP / MP / 주요 스탯이 최대치의 5% × 별 레벨만큼 증가",
        "*HP / MP / Hauptwert steigen um 5% des Maximums × Sternstufe",
    };
    dailyQuest = {"Daily Quest", "デイリークエスト", "일일 퀘스트", "Tägliche Quest"};
    noMoreQuests = {"No More Quests", "クエストはもうありません", "더 이상 퀘스트가 없습니다", "Keine Quests mehr"};
    attemps = {"Attempts", "挑戦回数", "도전 횟수", "Versuche"};
    voyage = {"Voyage", "航海", "항해", "Seereise"};
    // The plain word is a C++ keyword and cannot name a member; the same holds for newWord below.
    returnWord = {"Return", "帰港", "귀항", "Rückkehr"};
    username = {"Username", "ユーザー名", "사용자 이름", "Benutzername"};
    password = {"Password", "パスワード", "비밀번호", "Passwort"};
    enterText = {"Enter Text...", "入力してください…", "입력하세요...", "Text eingeben..."};
    // Separate from the static table new_word: a change to one does not reach the other.
    newWord = {"New", "新規", "신규", "Neu"};
    offline = {"Offline", "オフライン", "오프라인", "Offline"};
    registerUser = {"Register User", "ユーザー登録", "사용자 등록", "Registrieren"};
    registerInfo = {
        "Registration required for online services. User data will be lost if uninstalled.",
        "オンラインサービスには登録が必要です。アンインストールするとユーザーデータは失われます。",
        "온라인 서비스를 이용하려면 등록이 필요합니다. 앱을 삭제하면 사용자 데이터가 사라집니다.",
        "Für Online-Dienste ist eine Registrierung nötig. Beim Deinstallieren gehen Nutzerdaten verloren.",
    };
    // The limits 3 and 12 are only words here and check nothing; they have to agree with whatever
    // tests the input.
    charSet = {
        "3 - 12 Letters, Numbers and Special",
        "3～12文字（英字・数字・記号）",
        "3~12자 (문자, 숫자, 특수문자)",
        "3 - 12 Buchstaben, Zahlen und Sonderzeichen",
    };
    alwaysIntFirst = {
        "ZV2 will always try online first",
        "ZV2は常にオンライン接続を優先します",
        "ZV2는 항상 온라인 연결을 먼저 시도합니다",
        "ZV2 versucht immer zuerst, online zu gehen",
    };
    regOrSignIn = {
        "Sign In will delete all current session data!",
        "ログインすると現在のセッションのデータはすべて削除されます！",
        "로그인하면 현재 세션의 데이터가 모두 삭제됩니다!",
        "Beim Anmelden werden alle aktuellen Sitzungsdaten gelöscht!",
    };
    decor = {"Decor", "装飾", "장식", "Deko"};
    walls = {"Walls", "壁", "벽", "Wände"};
    cabin = {"Cabin", "小屋", "오두막", "Hütte"};
    nature = {"Nature", "自然", "자연", "Natur"};
}
