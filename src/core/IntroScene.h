#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

class Image;
class StartWindow;
class Text;

// The opening story of a new game: still scenes with a line each, changed by a tap through a fade to black;
// after the last one the new game begins.
class IntroScene : public Component {
public:
    Ref<StartWindow> sw;
    // What the title window does once the story is told: it starts the new game. Set where the title's new
    // game is wired; the intro only calls it.
    std::function<void()> startGameFirstTime;
    Ref<Image> mainFader;  // black under the scenes, faded in at the start
    Ref<Image> topFader;   // black over the scenes for the fades; blocks taps while it catches them
    std::vector<Ref<SceneObject>> skits;
    Ref<Text> mainText;
    Ref<SceneObject> mainTextObj;
    Ref<SceneObject> clickHelperObj;
    int currScene = -1;
    std::vector<std::string> introTexts;

    // Starts the intro in the current language.
    void StartCutscene();
    // A tap: on to the next scene, or after the last one into the game.
    void ClickNextSkit();
    Routine IntroCutscene();
    Routine NextScene();
    // The line of the scene shown.
    std::string GetNextSceneText() const;

    // The keyboard's submit key taps too, when a tap would reach the scene.
    void OnFrame() override;

private:
    void ShowSkit(int index, bool shown);
};
