#pragma once

// The screens of the game. A window's index in the window manager's list is its value minus one; None has no
// window, so a navigation field left at None opens nothing.
enum class Windows {
    None = 0,
    SplashWindow = 1,
    StartWindow = 2,
    GameOverWindow = 3,
    KeyboardWindow = 4,
    GameWindow = 5,
    CastleWindow = 6,
    DisplayWindow = 7,
    BattleWindow = 8,
    MessageWindow = 9,
    CampaignWindow = 10,
    OutputWindow = 11,
    StoryWindow = 12,
    DefenceWindow = 13,
};

// The manager's list index of a window (-1 for None).
constexpr int WindowIndex(Windows window) { return static_cast<int>(window) - 1; }
