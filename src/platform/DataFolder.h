#pragma once
#include <filesystem>

// The player's data folder, where the stores and the settings file live.
class DataFolder {
public:
    // The folder: $LUMINO_DATA_HOME when set, else $XDG_DATA_HOME/lumino, else ~/.local/share/lumino.
    // Made readable only by the player when it does not exist yet.
    static std::filesystem::path Path();

    // The folder Path() would give, without making it.
    static std::filesystem::path Locate();
};
