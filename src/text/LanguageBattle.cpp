// Battle words, the hero stat panel and the battle messages.
// Each row: English, Japanese, Korean, German.
#include "text/Language.h"

// Code reads such a table as victory[currLang]. The index operator of std::array does not check
// its range, so currLang must be 0 to 3 at each direct read; with currLang at 3 this one gives
// "Sieg".
const LangTexts Language::victory = {"Victory", "勝利", "승리", "Sieg"};
const LangTexts Language::defeat = {"Defeat", "敗北", "패배", "Niederlage"};
const LangTexts Language::run = {"Run", "逃げる", "도망", "Fliehen"};
// English and German are in capitals; Japanese and Korean script has no upper case, so those rows
// look like ordinary words.
const LangTexts Language::miss = {"MISS", "ミス", "빗나감", "DANEBEN"};
const LangTexts Language::battle = {"Battle", "バトル", "전투", "Kampf"};
const LangTexts Language::cooldown = {"Cooldown", "クールダウン", "쿨타임", "Abklingzeit"};
const LangTexts Language::turns = {"Turns", "ターン", "턴", "Runden"};
// The other rows don't translate the bare English word: Japanese and Korean say "amount of
// effect", German says "value". basedOnLevel below repeats the same three terms, so a new wording
// has to be made in both tables.
const LangTexts Language::amount = {"Amount", "効果量", "효과량", "Wert"};
const LangTexts Language::basedOnLevel = {
    "*Amount increase based on level",
    "*効果量はレベルに応じて上昇",
    "*효과량은 레벨에 따라 증가",
    "*Wert steigt mit dem Level",
};
const LangTexts Language::skills = {"Skills", "スキル", "스킬", "Fähigkeiten"};
const LangTexts Language::health = {"Health", "体力", "체력", "Leben"};
// Japanese, Korean and German use this same word again in notEnoughMana, where English switches to
// "mana". Changing the stat's name here therefore means changing that message as well.
const LangTexts Language::magic = {"Magic", "魔力", "마력", "Magie"};
const LangTexts Language::agility = {"Agility", "素早さ", "민첩", "Agilität"};
const LangTexts Language::luck = {"Luck", "運", "행운", "Glück"};
const LangTexts Language::phyAtt = {"Physical Attack", "物理攻撃", "물리 공격", "Physischer Angriff"};
const LangTexts Language::phyDef = {"Physical Defence", "物理防御", "물리 방어", "Physische Abwehr"};
const LangTexts Language::magAtt = {"Magic Attack", "魔法攻撃", "마법 공격", "Magischer Angriff"};
const LangTexts Language::magDef = {"Magic Defence", "魔法防御", "마법 방어", "Magische Abwehr"};
// This row and accuracy have no explanation row, unlike the eight stats from health to magDef,
// each of which has one named with Info at the end.
const LangTexts Language::attack = {"Attack", "攻撃", "공격", "Angriff"};
const LangTexts Language::accuracy = {"Accuracy", "命中", "명중", "Präzision"};
const LangTexts Language::idle = {"Idle", "待機", "대기", "Untätig"};
// German speaks of fainting and Japanese and Korean of falling, where English says death; a new
// translation can follow either sense.
const LangTexts Language::healthInfo = {
    "Amount of Damage Taken before Death",
    "倒れるまでに耐えられるダメージ量",
    "쓰러지기 전까지 버틸 수 있는 피해량",
    "Schaden, den der Held bis zur Ohnmacht aushält",
};
const LangTexts Language::magicInfo = {
    "Amount of usable magic points for Skills",
    "スキルに使える魔力の量",
    "스킬에 쓸 수 있는 마력의 양",
    "Verfügbare Magiepunkte für Fähigkeiten",
};
const LangTexts Language::agilityInfo = {
    "Affects Battle Speed",
    "戦闘での速さに影響",
    "전투 속도에 영향",
    "Beeinflusst das Kampftempo",
};
// The two effects have different scopes, and the brackets carry that: gold drop counts the map
// leader's luck, critical chance that of everyone. A shortened text must keep both brackets.
const LangTexts Language::luckInfo = {
    "Affects Gold Drop (for map leader) and Critical % (all)",
    "ゴールドのドロップ（マップのリーダー）とクリティカル率（全員）に影響",
    "골드 획득량(맵 리더)과 치명타 확률(전원)에 영향",
    "Beeinflusst Gold-Beute (Kartenanführer) und Krit.-Chance (alle)",
};
const LangTexts Language::phyAttInfo = {
    "Physical Damage Dealt",
    "与える物理ダメージ",
    "가하는 물리 피해",
    "Verursachter physischer Schaden",
};
// The three translations besides English make clear that it is the damage received that shrinks,
// or physical damage as such, not the damage dealt, which phyAttInfo describes.
const LangTexts Language::phyDefInfo = {
    "Physical Damage Reduced",
    "受ける物理ダメージを軽減",
    "받는 물리 피해 감소",
    "Verringert physischen Schaden",
};
const LangTexts Language::magAttInfo = {
    "Magic Damage Dealt",
    "与える魔法ダメージ",
    "가하는 마법 피해",
    "Verursachter magischer Schaden",
};
const LangTexts Language::magDefInfo = {
    "Magic Damage Reduced",
    "受ける魔法ダメージを軽減",
    "받는 마법 피해 감소",
    "Verringert magischen Schaden",
};
const LangTexts Language::enemyAmbushed = {
    "The enemy ambushed you!",
    "敵の待ち伏せだ！",
    "적이 기습했다!",
    "Ein Hinterhalt des Feindes!",
};
// A complete sentence that names no waiting time, in contrast to skillReadyIn.
const LangTexts Language::skillNotReady = {
    "Skill is not ready yet.",
    "スキルはまだ使えない。",
    "스킬이 아직 준비되지 않았다.",
    "Die Fähigkeit ist noch nicht bereit.",
};
const LangTexts Language::notEnoughMana = {
    "Not enough mana",
    "魔力が足りない",
    "마력이 부족하다",
    "Nicht genug Magie",
};
const LangTexts Language::escaped = {
    "You managed to escape!",
    "うまく逃げ切った！",
    "무사히 도망쳤다!",
    "Flucht gelungen!",
};
const LangTexts Language::unableToRun = {
    "Could not run away!",
    "逃げられなかった！",
    "도망칠 수 없었다!",
    "Flucht gescheitert!",
};
// An open phrase in all four languages that makes sense only with a count after it. No row ends in
// a blank, so joining "Skill is ready in" and 2 needs a separator.
const LangTexts Language::skillReadyIn = {
    "Skill is ready in",
    "スキル使用可能まで",
    "스킬 준비까지",
    "Fähigkeit bereit in",
};
const LangTexts Language::noHeroesDead = {
    "No Heroes are Dead.",
    "倒れたヒーローはいない。",
    "쓰러진 영웅이 없다.",
    "Keine Helden sind gefallen.",
};
