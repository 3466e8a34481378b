/*
 * Checks the static device functions: reachability, opening links, quitting, version and
 * vibration. Tests replace the outside world with a probe and a link handler, and the fixture's
 * destructor resets the device so these do not reach later tests.
 */
#include <gtest/gtest.h>

#include "platform/Device.h"
#include "support/EngineTest.h"

namespace {
class Closing : public Component {
public:
    int quits = 0;
    void OnQuit() override { ++quits; }
};

class DeviceTest : public EngineTest {
protected:
    ~DeviceTest() override { Device::Reset(); }
};
}  // namespace

TEST_F(DeviceTest, ReachabilityComesFromTheTestValueThenTheProbe) {
    EXPECT_EQ(Device::internetReachability(), Device::Reachability::NotReachable);
    bool answers = true;
    // The probe captures the variable by reference, so changing it below changes the next answer
    // without registering again.
    Device::SetReachabilityProbe([&] { return answers; });
    EXPECT_EQ(Device::internetReachability(), Device::Reachability::ViaLocalAreaNetwork);
    answers = false;
    EXPECT_EQ(Device::internetReachability(), Device::Reachability::NotReachable);
    // The set value wins over the probe, which still says no; clearing it hands the decision back
    // to the probe.
    Device::SetReachability(Device::Reachability::ViaCarrierDataNetwork);
    EXPECT_EQ(Device::internetReachability(), Device::Reachability::ViaCarrierDataNetwork);
    Device::ClearReachability();
    EXPECT_EQ(Device::internetReachability(), Device::Reachability::NotReachable);
}

TEST_F(DeviceTest, OnlyWebLinksOpen) {
    std::vector<std::string> opened;
    Device::SetLinkHandler([&](const std::string& link) { opened.push_back(link); });
    EXPECT_TRUE(Device::OpenURL("https://example.org/chat"));
    EXPECT_FALSE(Device::OpenURL("file:///etc/passwd"));
    EXPECT_FALSE(Device::OpenURL("; rm -rf ~"));
    // Refused links must not reach the handler at all, so the list holds only the https one.
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/chat"});
}

TEST_F(DeviceTest, QuittingRunsTheQuitHooksOnceAndEndsTheLoop) {
    auto& c = root().CreateChild("C").AddComponent<Closing>();
    Device::Quit();
    // No frame runs between the calls and the check, so the hook must run inside the first Quit,
    // and the second must not run it again.
    Device::Quit();
    EXPECT_EQ(c.quits, 1);
    EXPECT_TRUE(engine.quitting());
    EXPECT_EQ(Device::appVersion(), LUMINO_VERSION);
    Device::Vibrate();
    EXPECT_TRUE(log.Contains("vibrate"));
}
