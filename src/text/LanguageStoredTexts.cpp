// Texts read in the stored language rather than the current one. Each row: English, Japanese, Korean, German.
#include "platform/Text.h"
#include "text/Language.h"

namespace {
using Rows = std::vector<LangTexts>;

// Column `lang` of the rows; empty for a language outside 0 to 3.
std::vector<std::string> InLanguage(const Rows& rows, int lang) {
    // A number outside the columns gives no texts at all rather than falling back to English, and
    // the callers here can cope with that: SetLanguage then renames no quest and SetDiscord
    // returns early. The check must come before the cast below, which would turn -1 into a huge
    // index.
    if (lang < 0 || lang > 3) return {};
    std::vector<std::string> texts;
    // The texts keep the order of the rows, one for each row: with lang = 1 the quest names give
    // ten texts, starting with "敵を倒す".
    for (const LangTexts& row : rows) texts.push_back(row[static_cast<size_t>(lang)]);
    return texts;
}

// The position of a row is its meaning: Language::SetLanguage writes name k into dailyQuests[k],
// so "Forge Weapon", at index 3, goes to the fourth label. Moving a row gives a label another
// quest's name. Labels beyond the tenth would keep the text they had.
const Rows dailyQuestNames = {
    {"Defeat Enemies", "敵を倒す", "적 처치", "Gegner besiegen"},
    {"Use Hero Ability", "ヒーローのスキルを使う", "영웅 스킬 사용", "Heldenfähigkeit nutzen"},
    {"Go On Voyage", "航海に出る", "항해 떠나기", "Auf Seereise gehen"},
    {"Forge Weapon", "武器を鍛える", "무기 단조", "Waffe schmieden"},
    {"Siren Rock Chest", "セイレーンの岩の宝箱", "세이렌 바위 상자", "Truhe am Sirenenfelsen"},
    {"Craft Item", "アイテムをクラフト", "아이템 제작", "Item herstellen"},
    {"Descend Dungeon", "ダンジョンを降りる", "던전 내려가기", "Dungeon hinabsteigen"},
    {"Level Up Hero", "ヒーローをレベルアップ", "영웅 레벨업", "Held aufsteigen lassen"},
    {"Plant Seeds", "種を植える", "씨앗 심기", "Samen pflanzen"},
    {"Defend Kingdom", "王国を守る", "왕국 방어", "Königreich verteidigen"},
};

// Three rows in reading order: a heading, the list of news, and the thanks. In the long row commas
// separate the languages, not line ends: neighbouring string literals join into one text. A comma
// lost between two languages would merge them and leave the row a column short.
const Rows updateInfo = {
    {"Chapter 4 \n Everglow", "チャプター4 \n エバーグロウ", "챕터 4 \n 에버글로우", "Kapitel 4 \n Everglow"},
    {"- House Decorations\n- 2 New Defense Levels\n- Unlock the Fairy\n- 5+ New Items && Crafting\n- New Voyage Level\n"
     "- Mage Tower Notify",
     "- 家の飾りつけ\n- 新しい防衛レベル2つ\n- 妖精を解放\n- 新アイテム5種以上＆クラフト\n- 新しい航海レベル\n"
     "- 魔法の塔のお知らせ",
     "- 집 꾸미기\n- 새 방어 레벨 2개\n- 요정 해금\n- 새 아이템 5개 이상 && 제작\n- 새 항해 레벨\n- 마법탑 알림",
     "- Hausdekoration\n- 2 neue Verteidigungslevel\n- Die Fee freischalten\n- 5+ neue Items && Herstellen\n"
     "- Neues Seereise-Level\n- Hinweise im Magierturm"},
    {"Thanks as always for playing!", "いつも遊んでくれてありがとう！", "늘 플레이해 주셔서 감사합니다!",
     "Danke wie immer fürs Spielen!"},
};

// One speech in five steps, told from the first row to the last, so the order of the rows must
// stay.
const Rows askToRegister = {
    {"Ohh hoo, how much you have grown!", "おおー、ずいぶん成長したね！", "오호, 정말 많이 성장했네요!",
     "Oho, wie groß du geworden bist!"},
    {"Imagine if you had to restart your adventure... unwillingly!",
     "もし冒険を最初からやり直すことになったら…しかも不本意に！",
     "모험을 처음부터 다시 해야 한다고 상상해 봐요... 원치 않게요!",
     "Stell dir vor, du müsstest dein Abenteuer neu beginnen... ganz unfreiwillig!"},
    {"I know! You could register with the town scribe", "そうだ！町の書記官に登録するといいよ",
     "맞다! 마을 서기에게 등록하면 돼요", "Ich weiß! Du könntest dich beim Stadtschreiber eintragen"},
    {"He will save everything you do in his cloud scroll", "きみのしたことを全部、雲の巻物に記録してくれるんだ",
     "당신이 한 모든 걸 구름 두루마리에 저장해 줄 거예요",
     "Er hält alles, was du tust, in seiner Wolkenschriftrolle fest"},
    {"This is also necessary to take part in the many social events in the Kingdom",
     "王国のたくさんの交流イベントに参加するのにも必要だよ", "왕국의 여러 교류 행사에 참여하려면 이것도 필요해요",
     "Das brauchst du auch, um an den vielen geselligen Ereignissen im Königreich teilzunehmen"},
};

// Three lines spoken in turn after signing in has worked, from the good news to the reminder about
// the password.
const Rows signInSuccess = {
    {"Ohh success! Your adventures will be a part of this kingdom forever!",
     "やった、成功！きみの冒険はずっとこの王国の一部だよ！",
     "오, 성공! 당신의 모험은 영원히 이 왕국의 일부가 될 거예요!",
     "Ohh, geschafft! Deine Abenteuer gehören nun für immer zu diesem Königreich!"},
    {"So many fun social things to partake in soon.", "もうすぐ楽しい交流がいっぱい待ってるよ。",
     "곧 즐거운 교류 활동이 잔뜩 기다리고 있어요.",
     "Bald gibt es so viele gesellige Dinge, bei denen du mitmachen kannst."},
    {"Please don't forget your password =)", "パスワードを忘れないでね =)", "비밀번호 잊지 마세요 =)",
     "Vergiss bitte dein Passwort nicht =)"},
};

// A single row, because SetDiscord shows only the first text; a second row would never reach the
// label.
const Rows discordInvitation = {
    {"Join our community chat to meet other heroes!\nFind more pixel-art games from our studio there,\n"
     "and news about gaming on your smart watch.\n\nSee you there, adventurer!",
     "コミュニティチャットに参加して、ほかのヒーローと知り合おう！\nスタジオのほかのピクセルアートゲームや、\n"
     "スマートウォッチで遊べるゲームの話題もあるよ。\n\nそこで会おうね、冒険者さん！",
     "커뮤니티 채팅에 참여해 다른 영웅들을 만나 보세요!\n저희 스튜디오의 다른 픽셀 아트 게임과\n"
     "스마트워치 게임 소식도 있어요.\n\n거기서 만나요, 모험가님!",
     "Komm in unseren Community-Chat und triff andere Helden!\nDort findest du weitere Pixel-Art-Spiele unseres "
     "Studios\nund Neues zum Spielen auf der Smartwatch.\n\nWir sehen uns dort, Abenteurer!"},
};
}  // namespace

// The language comes from the preference store, not from currLang. ChangeLanguage therefore stores
// the choice before it calls SetLanguage, which fetches these names; the other way round, the
// quests would still get the old language. Without a shared store StoredLanguage gives 0, so the
// names are English.
std::vector<std::string> Language::GetDailyQuests() { return InLanguage(dailyQuestNames, StoredLanguage()); }

// The argument has no name and no effect: the stored language alone decides the column.
std::vector<std::string> Language::UpdateInfo(int) { return InLanguage(updateInfo, StoredLanguage()); }

std::vector<std::string> Language::LangAskToRegister() { return InLanguage(askToRegister, StoredLanguage()); }

std::vector<std::string> Language::LangSignInSuccess() { return InLanguage(signInSuccess, StoredLanguage()); }

void Language::SetDiscord() {
    const std::vector<std::string> invitation = InLanguage(discordInvitation, StoredLanguage());
    // The order of the tests matters, since front() may not be called on an empty vector. The
    // invitation is empty when the stored number is no language; the list may hold no label, or
    // its first reference may be unset. In each case nothing is written.
    if (invitation.empty() || discord.empty() || !discord.front()) return;
    discord.front()->text = invitation.front();
}
