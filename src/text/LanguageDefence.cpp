// The defence mode's messages.
// Each row: English, Japanese, Korean, German.
#include "text/Language.h"

// Holds rows read by language number; defNoUnlock1 breaks off in every column where the quest has
// to follow, while the other two are whole sentences.
const LangTexts Language::defNoUnlock1 = {
    "First beat quest ",
    "先にクリアが必要：クエスト",
    "먼저 클리어할 퀘스트: ",
    "Schließe zuerst diese Quest ab: ",
};
const LangTexts Language::defNoUnlock2 = {
    "Finish previous section first.",
    "先に前のエリアをクリアしてください。",
    "먼저 이전 구역을 완료하세요.",
    "Schließe zuerst den vorherigen Abschnitt ab.",
};
const LangTexts Language::fainted = {
    "Your hero is fainted!",
    "ヒーローが気絶している！",
    "영웅이 기절했습니다!",
    "Dein Held ist ohnmächtig!",
};
