// The story map, the dungeon, towns and the game-over window.
// Each row: English, Japanese, Korean, German.
#include "text/Language.h"

// Defines the texts of the map, the dungeon and the towns, from single words on buttons to whole
// sentences of the story. Each row is constant data with its columns in the order of the language
// numbers, and Language::SetText picks the column for the current language. Some rows are parts of
// a larger text: a few end where a name or a number follows, and the numbered ones tell a scene
// step by step or give its different endings.
const LangTexts Language::heroes = {"Heroes", "ヒーロー", "영웅", "Helden"};
const LangTexts Language::recall = {"Recall", "帰還", "귀환", "Rückruf"};
// The 20% is plain text in each column, not a value put in at run time, so a change to the bonus
// needs all four columns edited. The line break keeps the number on a line of its own.
const LangTexts Language::leaderbonus = {
    "Leader Bonus \n+20%",
    "リーダーボーナス\n+20%",
    "리더 보너스\n+20%",
    "Anführerbonus\n+20%",
};
const LangTexts Language::repel = {"Repel", "魔除け", "퇴치제", "Bann"};
const LangTexts Language::revive = {"Revive", "蘇生", "부활", "Wiederbeleben"};
// The Wisp's offer, made before the player decides; wisp0, wisp1 and wisp2 below tell how it ends.
// Offer and outcome both speak of a half, so the share has to be changed in both places.
const LangTexts Language::wispInfo = {
    "The Wisp wishes to heal your wounds for half your findings...",
    "ウィスプが、見つけた物の半分と引き換えに傷を癒やしてくれるそうだ…",
    "위습이 찾은 것의 절반을 받고 상처를 치료해 주려 합니다...",
    "Das Irrlicht will deine Wunden heilen – für die Hälfte deiner Funde...",
};
const LangTexts Language::story = {"Story", "ストーリー", "스토리", "Story"};
const LangTexts Language::dungeon = {"Dungeon", "ダンジョン", "던전", "Dungeon"};
const LangTexts Language::storyMap = {"Story Map", "ストーリーマップ", "스토리 맵", "Story-Karte"};
const LangTexts Language::dungeonMap = {"Dungeon Map", "ダンジョンマップ", "던전 맵", "Dungeon-Karte"};
const LangTexts Language::chapter = {"Chapter", "チャプター", "챕터", "Kapitel"};
const LangTexts Language::newOrLoad = {
    "New Map or Load Previous?",
    "新しいマップか、前回の続きか？",
    "새 맵을 시작할까요, 이전 맵을 불러올까요?",
    "Neue Karte oder die vorherige laden?",
};
// All four texts speak of a part of the gold and none says how much, although the name says half.
const LangTexts Language::loseHalfGold = {
    "*Lose some of your gold and start a new map?",
    "*ゴールドの一部を失い、新しいマップを始めますか？",
    "*골드 일부를 잃고 새 맵을 시작할까요?",
    "*Einen Teil deines Golds verlieren und eine neue Karte beginnen?",
};
const LangTexts Language::dungteleInfo = {
    "*Defeat boss each day to teleport",
    "*毎日ボスを倒すとテレポートできます",
    "*매일 보스를 처치하면 순간이동할 수 있습니다",
    "*Besiege täglich den Boss, um dich zu teleportieren",
};
const LangTexts Language::taxes = {"Taxes", "税金", "세금", "Steuern"};
const LangTexts Language::questType = {"Quest Type", "クエストの種類", "퀘스트 유형", "Quest-Art"};
const LangTexts Language::reward = {"Reward", "報酬", "보상", "Belohnung"};
// The German column says "defeat" rather than "kill", the same word that dungteleInfo uses for the
// boss.
const LangTexts Language::kill = {"Kill", "討伐", "처치", "Besiegen"};
const LangTexts Language::collect = {"Collect", "収集", "수집", "Sammeln"};
const LangTexts Language::outOfStock = {"Out of Stock", "在庫切れ", "품절", "Ausverkauft"};
const LangTexts Language::merchant = {"Merchant", "商人", "상인", "Händler"};
const LangTexts Language::stages = {"Stages", "ステージ", "스테이지", "Etappen"};
// The level here is a floor of the dungeon, so the translations use the word for a floor (階層, 층,
// Ebene). Language::level has another word in all three (レベル, 레벨, Level), so the rows cannot stand
// in for each other even though the English matches.
const LangTexts Language::descendToNext = {
    "Descend To Next Level?",
    "次の階層へ降りますか？",
    "다음 층으로 내려갈까요?",
    "Zur nächsten Ebene hinabsteigen?",
};
const LangTexts Language::castle = {"Castle", "城", "성", "Burg"};
const LangTexts Language::nextLevel = {"Next Level", "次の階層", "다음 층", "Nächste Ebene"};
const LangTexts Language::descend = {"Descend", "降りる", "내려가기", "Hinabsteigen"};
const LangTexts Language::blocked = {"Blocked", "封鎖中", "막힘", "Blockiert"};
const LangTexts Language::wispererActive = {
    "Wisperer Active",
    "ウィスパラー発動中",
    "위스퍼러 발동 중",
    "Wisperer aktiv",
};
// The first of three lines that make one speech in the order of their numbers: the fall in battle,
// the King who is called, and the half that he takes.
const LangTexts Language::gameOverInfo1 = {
    "So you've fainted in battle...",
    "戦闘で気絶してしまったようだな…",
    "전투에서 기절하고 말았군...",
    "Du bist also im Kampf ohnmächtig geworden...",
};
const LangTexts Language::gameOverInfo2 = {
    "King Covid LOVES being called on.",
    "コビッド王は呼び出されるのが“大好き”だ。",
    "코비드 왕은 불려 나오는 걸 정말 좋아하지.",
    "König Covid LIEBT es, gerufen zu werden.",
};
const LangTexts Language::gameOverInfo3 = {
    "The King takes half your findings...",
    "王は見つけた物の半分を持っていく…",
    "왕이 찾은 것의 절반을 가져간다...",
    "Der König nimmt die Hälfte deiner Funde...",
};
// The sum gained on the map, before anything is taken off; afterTaxes is the label for what
// remains.
const LangTexts Language::mapAmount = {"Map Amount", "マップでの獲得", "맵 획득량", "Karten-Ertrag"};
const LangTexts Language::afterTaxes = {"After Taxes", "税引き後", "세후", "Nach Steuern"};
const LangTexts Language::repelWornOff = {
    "Repel has worn off!",
    "魔除けの効果が切れた！",
    "퇴치제의 효과가 끝났다!",
    "Der Bann ist verflogen!",
};
const LangTexts Language::raftFail = {
    "The shabby raft fell apart",
    "おんぼろのイカダがバラバラになった",
    "낡은 뗏목이 부서져 버렸다",
    "Das klapprige Floß ist zerfallen",
};
// The row holds no number. Each column ends with the words for the steps left, so the count can
// stand after the text in every language.
const LangTexts Language::repelSteps = {
    "Repelling all monsters! Steps Left",
    "魔除け中！ 残り歩数",
    "모든 몬스터 퇴치 중! 남은 걸음",
    "Alle Monster gebannt! Verbleibende Schritte",
};
const LangTexts Language::statAtMax = {
    "Hero stat is at maximum!",
    "ヒーローのステータスは最大です！",
    "영웅의 스탯이 최대치입니다!",
    "Der Heldenwert ist bereits maximal!",
};
const LangTexts Language::peakIntoDarkness = {
    "You peak down into the darkness of the next level... not today death.",
    "次の階層の暗闇をのぞき込む…死ぬのは今日じゃない。",
    "다음 층의 어둠을 내려다본다... 오늘은 죽을 날이 아니야.",
    "Du spähst hinab in die Dunkelheit der nächsten Ebene... nicht heute, Tod.",
};
// The ending in which the Monk speaks to the Wisp: the heroes are healed and no payment is
// mentioned.
const LangTexts Language::wisp0 = {
    "Monk whispered something to the wisp, it happily restored your heroes HP and MP.",
    "モンクがウィスプに何かささやくと、ウィスプは喜んでヒーローたちのHPとMPを回復してくれた。",
    "수도승이 위습에게 무언가 속삭이자, 위습이 기꺼이 영웅들의 HP와 MP를 회복시켜 주었다.",
    "Der Mönch flüsterte dem Irrlicht etwas zu, und es stellte fröhlich HP und MP deiner Helden wieder her.",
};
// The ending with payment. It names gold alone, while the offer in wispInfo speaks of findings in
// general.
const LangTexts Language::wisp1 = {
    "The Wisp took half the gold found and restored your heroes HP and MP.",
    "ウィスプは見つけたゴールドの半分を受け取り、ヒーローたちのHPとMPを回復した。",
    "위습이 찾은 골드의 절반을 가져가고 영웅들의 HP와 MP를 회복시켰다.",
    "Das Irrlicht nahm die Hälfte des gefundenen Golds und stellte HP und MP deiner Helden wieder her.",
};
// The ending in which the Wisp leaves; the text mentions neither healing nor payment.
const LangTexts Language::wisp2 = {
    "The Wisp silently drifted into the darkness...",
    "ウィスプは静かに暗闇へと消えていった…",
    "위습은 조용히 어둠 속으로 사라졌다...",
    "Das Irrlicht schwebte lautlos in die Dunkelheit davon...",
};
const LangTexts Language::dungBossDefeated = {
    "The boss is still knocked out...",
    "ボスはまだ気絶している…",
    "보스는 아직 기절해 있다...",
    "Der Boss ist noch bewusstlos...",
};
// The broken item's name comes last in all four languages. English starts a sentence that the name
// completes; the others put a colon before it, so the name needs no grammatical ending to fit.
const LangTexts Language::broken = {"You have broken your", "壊れてしまった：", "파손됨:", "Zerbrochen:"};
const LangTexts Language::noMapHammerLumino = {
    "I bet a hammer could break this... If only we could craft it.",
    "ハンマーならこれを壊せそう…クラフトできればなあ。",
    "망치라면 이걸 부술 수 있을 텐데... 제작만 할 수 있다면.",
    "Mit einem Hammer ginge das bestimmt kaputt... Wenn wir nur einen herstellen könnten.",
};
const LangTexts Language::mapModeComeBack = {
    "Nothing here at the moment...",
    "今は何もないようだ…",
    "지금은 아무것도 없는 것 같다...",
    "Hier gibt es im Moment nichts...",
};
const LangTexts Language::mapModeDefeatKingdom = {
    "To enter, Defend last level in Kingdom ",
    "入るには、この王国の最後のレベルを防衛しよう",
    "들어가려면 이 왕국의 마지막 레벨을 방어하세요",
    "Zum Betreten das letzte Level des Königreichs verteidigen",
};
