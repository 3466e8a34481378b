/*
 * Runs the opening story as a chain of fades between still scenes. StartCutscene resets the view
 * and starts IntroCutscene; each tap or submit key then goes through ClickNextSkit, which starts
 * NextScene or, after the last scene, calls startGameFirstTime. The blocksPointer flag of topFader
 * is the lock they share: it is set while a fade runs and cleared once the next tap may come.
 */
#include "core/IntroScene.h"

#include "core/Helpers.h"
#include "core/StartWindow.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "text/Language.h"

namespace {
// About 84 frames a fade.
constexpr float fadeStep = 0.012f;
constexpr float settleSeconds = 0.1f;
}  // namespace

void IntroScene::StartCutscene() {
    introTexts = Language::GetIntroLang();
    mainFader->color = {0.f, 0.f, 0.f, 0.f};
    mainTextObj->SetShown(false);
    clickHelperObj->SetShown(false);
    object().SetShown(true);
    StartRoutine(IntroCutscene());
}

Routine IntroScene::IntroCutscene() {
    currScene = 0;
    topFader->blocksPointer = true;
    co_await Helpers::FadeInObject(mainFader.get(), fadeStep);
    co_await Wait::Seconds(settleSeconds);
    ShowSkit(0, true);
    object().SetShown(true);
    mainTextObj->SetShown(true);
    clickHelperObj->SetShown(true);
    mainText->text = GetNextSceneText();
    topFader->object().SetShown(true);
    // Full black on top hides the first scene, which is already switched on, so the fade can
    // uncover it.
    topFader->color = {0.f, 0.f, 0.f, 1.f};
    co_await Helpers::FadeOutObject(topFader.get(), fadeStep, false);
    topFader->blocksPointer = false;
}

void IntroScene::ClickNextSkit() {
    // Locks at once, before the coroutine runs, so a second tap cannot skip a scene.
    topFader->blocksPointer = true;
    clickHelperObj->SetShown(false);
    // The size is cast before 1 is taken off, so an empty list gives -1 and the first tap starts
    // the game.
    if (currScene >= static_cast<int>(skits.size()) - 1) {
        if (startGameFirstTime) startGameFirstTime();
        return;
    }
    ++currScene;
    StartRoutine(NextScene());
}

Routine IntroScene::NextScene() {
    co_await Helpers::FadeInObject(topFader.get(), fadeStep);
    // Scenes and text are swapped only now, while the black cover hides the change.
    ShowSkit(currScene - 1, false);
    ShowSkit(currScene, true);
    mainText->text = GetNextSceneText();
    co_await Wait::Seconds(settleSeconds);
    co_await Helpers::FadeOutObject(topFader.get(), fadeStep, false);
    topFader->blocksPointer = false;
    clickHelperObj->SetShown(true);
}

std::string IntroScene::GetNextSceneText() const {
    if (currScene < 0 || currScene >= static_cast<int>(introTexts.size())) return {};
    return introTexts[static_cast<size_t>(currScene)];
}

void IntroScene::OnFrame() {
    // currScene is -1 until the intro has begun, which keeps the key without effect before that.
    if (currScene >= 0 && !topFader->blocksPointer && Input::GetButtonDown("Submit")) ClickNextSkit();
}

void IntroScene::ShowSkit(int index, bool shown) {
    if (index >= 0 && index < static_cast<int>(skits.size())) skits[static_cast<size_t>(index)]->SetShown(shown);
}
