#pragma once
#include <filesystem>

// A fresh folder under the system's temporary folder, readable only by the player, removed with everything in
// it at the end of its life: stores that must never meet the player's save open here.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return folder; }

private:
    std::filesystem::path folder;
};
