// The castle's menus and their refusals.
// Each row: English, Japanese, Korean, German.
#include "text/Language.h"

// The Japanese row says "success rate", which is narrower than the English word, so the table does
// not suit a chance of something unwanted.
const LangTexts Language::chance = {"Chance", "成功率", "확률", "Chance"};
const LangTexts Language::forge = {"Forge", "鍛冶", "단조", "Schmieden"};
const LangTexts Language::craft = {"Craft", "クラフト", "제작", "Herstellen"};
// Fortify and forge have closely related Japanese and Korean words that differ in one character or
// syllable; they are separate actions, and the rows must not be swapped.
const LangTexts Language::fortify = {"Fortify", "鍛錬", "단련", "Verstärken"};
const LangTexts Language::evolve = {"Evolve", "進化", "진화", "Entwickeln"};
const LangTexts Language::legendary = {"Legendary", "伝説", "전설", "Legendär"};
const LangTexts Language::quest = {"Quest", "クエスト", "퀘스트", "Quest"};
const LangTexts Language::building = {"Building", "建物", "건물", "Gebäude"};
const LangTexts Language::badge = {"Badges", "バッジ", "배지", "Abzeichen"};
const LangTexts Language::weapon = {"Weapon", "武器", "무기", "Waffe"};
const LangTexts Language::misc = {"Misc", "その他", "기타", "Sonstiges"};
const LangTexts Language::goal = {"Goal", "目標", "목표", "Ziel"};
const LangTexts Language::questGold = {"Quest Gold", "クエストゴールド", "퀘스트 골드", "Quest-Gold"};
const LangTexts Language::recallAll = {"Recall All", "全員帰還", "전원 귀환", "Alle zurück"};
const LangTexts Language::lockedHeroes = {"Locked Heroes", "未解放のヒーロー", "잠긴 영웅", "Gesperrte Helden"};
const LangTexts Language::maxStatsWeapon = {"Stats + Weapon", "ステータス＋武器", "스탯 + 무기", "Werte + Waffe"};
const LangTexts Language::totalGoldGained = {
    "Total Gold Gained",
    "獲得ゴールド合計",
    "총 획득 골드",
    "Gold insgesamt",
};
const LangTexts Language::hire = {"Hire", "雇う", "고용", "Anheuern"};
const LangTexts Language::plant = {"Plant", "植える", "심기", "Pflanzen"};
const LangTexts Language::water = {"Water", "水やり", "물 주기", "Gießen"};
// The member's spelling is the one declared in the header; a rename has to change the declaration,
// this definition and each use together.
const LangTexts Language::harverst = {"Harvest", "収穫", "수확", "Ernten"};
const LangTexts Language::destroy = {"Destroy", "処分", "파괴", "Vernichten"};
// Japanese and Korean say "growth" here, so the row suits plants rather than a person's years.
const LangTexts Language::age = {"Age", "成長", "성장", "Alter"};
const LangTexts Language::days = {"Days", "日数", "일수", "Tage"};
// Not a general word for ready: Japanese and Korean say that harvesting is possible, and German
// says "ripe".
const LangTexts Language::ready = {"READY!", "収穫可能！", "수확 가능!", "REIF!"};
const LangTexts Language::craftMoreRods = {
    "Craft more Rods!",
    "釣り竿をもっとクラフトしよう！",
    "낚싯대를 더 제작하세요!",
    "Stell mehr Angelruten her!",
};
const LangTexts Language::notEnoughGold = {
    "Not enough gold!",
    "ゴールドが足りません！",
    "골드가 부족합니다!",
    "Nicht genug Gold!",
};
// The hero's name goes before this text. The Japanese row opens with a particle that attaches
// straight to the name, and no row starts with a blank, so any gap has to come from the code that
// joins them.
const LangTexts Language::hasJoined = {
    "has joined the team!",
    "がチームに加わった！",
    "팀에 합류했습니다!",
    "ist dem Team beigetreten!",
};
// Quest 50 is fixed text in all four rows. The table unlocks nothing itself, so it has to be kept
// in step with the actual condition by hand.
const LangTexts Language::decoMenu = {
    "Decorating available after quest 50",
    "装飾はクエスト50の後で解放されます",
    "장식은 퀘스트 50 이후에 이용할 수 있습니다",
    "Dekorieren nach Quest 50 verfügbar",
};
const LangTexts Language::comingSoon = {"Coming Soon", "近日公開", "곧 공개", "Demnächst"};
const LangTexts Language::addHero = {
    "Please add a hero to begin!",
    "ヒーローを追加して始めましょう！",
    "시작하려면 영웅을 추가하세요!",
    "Füge einen Helden hinzu, um zu beginnen!",
};
const LangTexts Language::checkItem = {
    "Select an item to view info",
    "アイテムを選ぶと情報が表示されます",
    "아이템을 선택하면 정보가 표시됩니다",
    "Wähle ein Item, um Infos zu sehen",
};
const LangTexts Language::noSkills = {
    "No known skills, come back after first skill in unlocked.",
    "覚えているスキルがありません。最初のスキルを解放したらまた来てください。",
    "배운 스킬이 없습니다. 첫 스킬을 해금한 뒤 다시 오세요.",
    "Keine bekannten Fähigkeiten. Komm wieder, wenn die erste freigeschaltet ist.",
};
// Carries its own separator because it is appended straight to the name: a blank in English and
// German, nothing before the Japanese particle, a colon in Korean. The colon avoids a Korean
// particle whose form would depend on the name's last sound. Trimming the leading blanks would run
// name and text together.
const LangTexts Language::nowWieldLegend = {
    " can now wield a Legendary weapon.",
    "は伝説の武器を扱えるようになった。",
    ": 이제 전설 무기를 다룰 수 있습니다.",
    " kann jetzt eine legendäre Waffe führen.",
};
const LangTexts Language::levelToUnlock = {
    "*Level up to unlock!",
    "*レベルアップで解放！",
    "*레벨을 올리면 해금!",
    "*Steige im Level auf, um es freizuschalten!",
};
const LangTexts Language::nodeLeveledCompletely = {
    "Node is leveled up completely!",
    "このノードは最大レベルです！",
    "이 노드는 최대 레벨입니다!",
    "Knoten ist vollständig aufgewertet!",
};
// Spoken by the hero in the first person, whereas gazeAtSea addresses the player as "you".
const LangTexts Language::myFirstAbility = {
    "My first ability, Heal! Our travels should be much easier from here on out.",
    "初めてのスキル、ヒール！ これで旅がずっと楽になるはず。",
    "내 첫 스킬, 힐! 이제부터 여행이 훨씬 수월해질 거야.",
    "Meine erste Fähigkeit: Heilung! Ab jetzt sollten unsere Reisen viel leichter werden.",
};
const LangTexts Language::gazeAtSea = {
    "You gaze out at the sea in awe, maybe you will take up fishing one day.",
    "海の美しさに見とれる。いつか釣りを始めるのもいいかもしれない。",
    "넋을 잃고 바다를 바라본다. 언젠가 낚시를 시작할지도 모르겠다.",
    "Ehrfürchtig blickst du aufs Meer. Vielleicht fängst du eines Tages mit dem Angeln an.",
};
// The 4 is written out in each row, unlike unlock5, whose number is added when the text is put
// together.
const LangTexts Language::unlock4 = {
    "Acquire 4 heroes to begin a voyage!",
    "航海にはヒーローが4人必要です！",
    "항해하려면 영웅 4명이 필요합니다!",
    "Für eine Seereise brauchst du 4 Helden!",
};
// Worded so that the quest number can come last in every language; Japanese and Korean say "unlock
// condition: quest". With 12 the results are "Unlocked after Quest 12" and "解放条件：クエスト12". The
// closing blank in three rows is needed, and Japanese does without one.
const LangTexts Language::unlock5 = {
    "Unlocked after Quest ",
    "解放条件：クエスト",
    "해금 조건: 퀘스트 ",
    "Freigeschaltet nach Quest ",
};
// The quest number is fixed here too, but the wording differs from decoMenu: available on quest
// 15, not after it.
const LangTexts Language::craftingNotRead = {
    "Crafting available on quest 15",
    "クラフトはクエスト15で解放されます",
    "제작은 퀘스트 15에서 해금됩니다",
    "Herstellen ab Quest 15 verfügbar",
};
const LangTexts Language::craftCrateFirst = {
    "Please craft a crate first.",
    "先に木箱をクラフトしてください。",
    "먼저 상자를 제작하세요.",
    "Stell zuerst eine Kiste her.",
};
