// Words shared by many menus, and the names of the characters who speak.
// Each row: English, Japanese, Korean, German.
#include "text/Language.h"

// Defines the words on shared labels as constant rows with one column for each language number, so
// column 0 is English and column 3 German. Language::Bind and BindCommon keep the address of a
// row, not its text, and SetCommons reads the column again at a change of language. A row
// therefore has to outlive the labels bound to it, and its columns must stay in the order of the
// language numbers: with curr = 2, a label bound to heal shows "회복".
const LangTexts Language::gold = {"Gold :", "ゴールド：", "골드 :", "Gold :"};
const LangTexts Language::leave = {"Leave", "立ち去る", "떠나기", "Verlassen"};
const LangTexts Language::heal = {"Heal", "回復", "회복", "Heilen"};
const LangTexts Language::back = {"Back", "戻る", "뒤로", "Zurück"};
const LangTexts Language::upgrade = {"Upgrade", "強化", "강화", "Verbessern"};
const LangTexts Language::exit = {"Exit", "閉じる", "닫기", "Schließen"};
// Each column is a language's own name in its own script, so reading the row at the current
// language names that language: index 3 gives "Deutsch".
const LangTexts Language::languageType = {"English", "日本語", "한국어", "Deutsch"};
const LangTexts Language::accept = {"Accept", "受諾", "수락", "Annehmen"};
// The three translations speak of tapping or touching the screen, where the English says click.
const LangTexts Language::clickToContinue = {
    "Click to Continue",
    "タップして続ける",
    "터치하여 계속",
    "Tippen zum Fortfahren",
};
const LangTexts Language::difficulty = {"Difficulty", "難易度", "난이도", "Schwierigkeit"};
const LangTexts Language::easy = {"Easy", "やさしい", "쉬움", "Leicht"};
const LangTexts Language::normal = {"Normal", "ふつう", "보통", "Normal"};
const LangTexts Language::hard = {"Hard", "むずかしい", "어려움", "Schwer"};
const LangTexts Language::confirm = {"Confirm", "確認", "확인", "Bestätigen"};
const LangTexts Language::current = {"Current", "現在", "현재", "Aktuell"};
const LangTexts Language::next = {"Next", "次", "다음", "Nächste"};
// The word is the same everywhere, but all four columns are still needed: the lookup takes the
// column of the language and has no fallback to English.
const LangTexts Language::max = {"MAX", "MAX", "MAX", "MAX"};
// Only English and German shorten the word; the Japanese and Korean columns hold the whole word
// for hours.
const LangTexts Language::hourAbr = {"H", "時間", "시간", "Std."};
const LangTexts Language::info = {"Info", "情報", "정보", "Info"};
// The plain word cannot be the name here, since continue is a C++ keyword; new_word below has the
// same reason.
const LangTexts Language::continueWord = {"Continue", "続ける", "계속", "Weiter"};
const LangTexts Language::settings = {"Settings", "設定", "설정", "Optionen"};
// The Korean text says outright that it is the screen that turns.
const LangTexts Language::rotate = {"Rotate", "回転", "화면 회전", "Drehen"};
const LangTexts Language::controls = {"Controls", "操作", "조작", "Steuerung"};
const LangTexts Language::quit = {"Quit", "終了", "종료", "Beenden"};
const LangTexts Language::low = {"Low", "低", "낮음", "Niedrig"};
const LangTexts Language::high = {"High", "高", "높음", "Hoch"};
const LangTexts Language::start = {"Start", "開始", "시작", "Start"};
const LangTexts Language::new_word = {"New", "新規", "신규", "Neu"};
const LangTexts Language::load = {"Load", "ロード", "불러오기", "Laden"};
const LangTexts Language::level = {"Level", "レベル", "레벨", "Level"};
const LangTexts Language::levelAbbr = {"Lvl", "Lv", "Lv", "Lvl"};
const LangTexts Language::power = {"Power", "戦闘力", "전투력", "Kampfkraft"};
const LangTexts Language::points = {"Points", "ポイント", "포인트", "Punkte"};
const LangTexts Language::requirements = {"Requirements", "必要条件", "필요 조건", "Bedingungen"};
const LangTexts Language::item = {"Item", "アイテム", "아이템", "Item"};
const LangTexts Language::own = {"Own", "所持", "보유", "Besitz"};
const LangTexts Language::buy = {"Buy", "購入", "구매", "Kaufen"};
const LangTexts Language::free = {"Free", "無料", "무료", "Gratis"};
const LangTexts Language::sell = {"Sell", "売却", "판매", "Verkaufen"};
// The Japanese and Korean words mean the money a player holds, not a place that keeps it, so the
// row suits an amount.
const LangTexts Language::bank = {"Bank", "所持金", "소지금", "Kasse"};
const LangTexts Language::reset = {"Reset", "リセット", "초기화", "Zurücksetzen"};
// Japanese and Korean use the word for placing something, and remove below has its opposite, so
// the two rows belong together.
const LangTexts Language::set = {"Set", "配置", "배치", "Setzen"};
const LangTexts Language::remove = {"Remove", "撤去", "제거", "Entfernen"};
const LangTexts Language::noItems = {
    "No Items in Inventory",
    "インベントリにアイテムがありません",
    "인벤토리에 아이템이 없습니다",
    "Keine Items im Inventar",
};
// A proper name: Japanese and Korean write its sound, German leaves it as it is.
const LangTexts Language::Lumino = {"Lumino", "ルミノ", "루미노", "Lumino"};
const LangTexts Language::KingCovid = {"King Covid", "コビッド王", "코비드 왕", "König Covid"};
const LangTexts Language::Villager = {"Villager", "村人", "마을 주민", "Dorfbewohner"};
const LangTexts Language::OldMan = {"Old Man", "おじいさん", "할아버지", "Alter Mann"};

// The most helpful of the three save warnings: it names the cause, what the player can do, and
// that saving then resumes.
const LangTexts Language::saveFailedDiskFull = {
    "Progress is not being saved: the disk is full. Free some space and the game saves again.",
    "進行状況が保存されていません：ディスクがいっぱいです。空き容量を作ると再び保存されます。",
    "진행 상황이 저장되지 않습니다: 디스크가 가득 찼습니다. 공간을 확보하면 다시 저장됩니다.",
    "Der Fortschritt wird nicht gespeichert: Der Datenträger ist voll. Schaffe Platz, dann speichert das Spiel wieder.",
};
const LangTexts Language::saveFailedNotWritable = {
    "Progress is not being saved: the save folder cannot be written.",
    "進行状況が保存されていません：保存フォルダーに書き込めません。",
    "진행 상황이 저장되지 않습니다: 저장 폴더에 쓸 수 없습니다.",
    "Der Fortschritt wird nicht gespeichert: Der Speicherordner ist nicht beschreibbar.",
};
// The general warning, which names no cause and so stays true for any failed write.
const LangTexts Language::saveFailed = {
    "Progress is not being saved: the save could not be written.",
    "進行状況が保存されていません：セーブデータを書き込めませんでした。",
    "진행 상황이 저장되지 않습니다: 저장 데이터를 쓸 수 없었습니다.",
    "Der Fortschritt wird nicht gespeichert: Der Spielstand konnte nicht geschrieben werden.",
};
