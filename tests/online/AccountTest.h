#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "BackendTestServer.h"
#include "RunningService.h"
#include "core/DisplayWindow.h"
#include "core/Helpers.h"
#include "core/Item.h"
#include "core/OutputWindow.h"
#include "core/SaveLoad.h"
#include "core/StartWindow.h"
#include "core/WindowManager.h"
#include "online/LoginMenu.h"
#include "online/Web.h"
#include "platform/BackendClient.h"
#include "platform/Device.h"
#include "platform/EncryptedPreferenceStore.h"
#include "platform/PreferenceStore.h"
#include "platform/Text.h"
#include "support/GameTest.h"
#include "support/LateGame.h"
#include "text/Language.h"

class AccountTest : public RunningService, public GameTest {
protected:
    static constexpr const char* password = "tiger#77";

    AccountTest() {
        Device::SetReachability(Device::Reachability::ViaLocalAreaNetwork);
        SaveLoad::internetConnected = true;
    }
    ~AccountTest() override { Device::Reset(); }

    Web& web() { return *Web::web; }
    StartWindow& title() { return static_cast<StartWindow&>(window(Windows::StartWindow)); }
    PreferenceStore& plain() { return PreferenceStore::Shared(); }
    EncryptedPreferenceStore& secure() { return EncryptedPreferenceStore::Shared(); }
    const std::string& Notice() { return static_cast<OutputWindow&>(window(Windows::OutputWindow)).textInstance->text; }
    // The line the dialogue window types (the English texts these tests look for are plain ASCII).
    std::string Dialogue() {
        const auto& typed = static_cast<DisplayWindow&>(window(Windows::DisplayWindow)).charSet;
        std::string text;
        for (char32_t c : typed) text += static_cast<char>(c);
        return text;
    }

    // Runs frames of a sixtieth of a second, waiting for the service between them, until the condition holds
    // (at most 15 s of wall time); false when it never did.
    bool RunUntil(const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Runs game frames over a stretch of real time, letting the service answer as it goes.
    void RunRealSeconds(double seconds) {
        for (int frame = 0; frame < seconds * 60; ++frame) {
            RunFrames(1);
            if (frame % 6 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // A game on this device at the castle, saved as the local save writes it.
    void SaveGameHere(int gold) { ASSERT_TRUE(SaveCastleGame(sl(), gold)); }

    // Signs the player up from the form and waits until the account is in use.
    void SignUp(const std::string& name) {
        web().RegisterUser(name, password);
        ASSERT_TRUE(RunUntil([&] { return sl().isLoggedIn; })) << Notice();
    }

    // The account's user data (or another of its records) as the service holds it, read by a client of its own.
    BackendObject CloudUserData(const std::string& name, const char* record = Web::userData) {
        BackendSettings s;
        s.url = server->Url();
        reader = std::make_unique<BackendClient>(s);
        auto logIn = reader->LogInAsync(name, password);
        EXPECT_TRUE(RunUntil([&] { return logIn.IsCompleted(); }));
        EXPECT_FALSE(logIn.IsFaulted()) << logIn.ErrorMessage();
        BackendObject cloud = reader->CurrentUser()->Get(record);
        auto fetch = cloud.FetchAsync();
        EXPECT_TRUE(RunUntil([&] { return fetch.IsCompleted(); }));
        return cloud;
    }
    // Changes fields of the account's user data on the service, as another device would.
    void SetCloud(const std::string& name, const BackendFields& fields) {
        BackendObject record = CloudUserData(name);
        for (const auto& [field, value] : fields) {
            if (auto* i = std::get_if<int>(&value)) record.SetInt(field, *i);
            else record.SetText(field, std::get<std::string>(value));
        }
        auto save = record.SaveAsync();
        ASSERT_TRUE(RunUntil([&] { return save.IsCompleted(); }));
        ASSERT_FALSE(save.IsFaulted()) << save.ErrorMessage();
    }

    // Continue at the next start, with the account kept on the device.
    void ContinueWithAccount() {
        sl().gameActive = false;
        sl().isLoggedIn = false;
        title().pressed = false;
        static_cast<DisplayWindow&>(window(Windows::DisplayWindow)).charSet.clear();
        static_cast<OutputWindow&>(window(Windows::OutputWindow)).textInstance->text.clear();
        ASSERT_TRUE(manager().Open(WindowIndex(Windows::StartWindow), true));
        RunFrames(1);
        title().Continue();
    }

    std::unique_ptr<BackendClient> reader;
};
