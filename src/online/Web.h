#pragma once
#include <string>
#include <vector>

#include "online/LoginMenu.h"
#include "platform/Component.h"
#include "platform/Ref.h"

// The game's client of the backend: the account, the cloud save, the mailbox and the leaderboard.
class Web : public Component {
public:
    static inline Ref<Web> web;
    Ref<LoginMenu> loginMenu;

    // Registers itself as the game's client.
    void OnCreate() override;

    // Whether the device reaches a network (carrier data or local network); kept in SaveLoad::internetConnected.
    static bool CheckInternetConnection();
    // The text cut at every ","; a piece that is not a whole number reads 0 (an empty text gives one 0).
    static std::vector<int> TryParseSplit(const std::string& text);
};
