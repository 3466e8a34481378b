/*
 * Checks small pieces that the online features rest on: the texts describing a hero's skills, the
 * parsing of number lists, the connection flag and the mailbox's unread state. None of these tests
 * starts a service; the connection test simply sets the device's reachability.
 */
#include <gtest/gtest.h>

#include "core/A_AlterAttribute.h"
#include "core/Actor.h"
#include "core/SaveLoad.h"
#include "online/MailMenu.h"
#include "online/OnlineHelper.h"
#include "online/Web.h"
#include "platform/Device.h"
#include "support/EngineTest.h"
#include "support/GameTest.h"

TEST(OnlineHelper, HeroTextsListPointsThenLevelsAndExperience) {
    Actor hero;
    // The first component of each node is what gets written, 1 and then 0. The other components
    // differ from it, so taking the wrong one would show.
    hero.skillTree.nodePoints = {{1.f, 3.f, 0.f}, {0.f, 3.f, 1.f}};
    for (auto [level, exp] : {std::pair{2, 15}, std::pair{0, 0}}) {
        auto ability = std::make_shared<A_AlterAttribute>();
        ability->level = level;
        ability->exp = exp;
        hero.abilities.push_back(ability);
    }
    EXPECT_EQ(OnlineHelper::SkillTreeText(hero), "1,0");
    EXPECT_EQ(OnlineHelper::AbilitiesText(hero), "2,0!15,0");
}

TEST(Web, NumberListsReadZeroForWhatIsNotAWholeNumber) {
    EXPECT_EQ(Web::TryParseSplit(""), (std::vector<int>{0}));
    // Unreadable pieces become 0 but hold their place, so the numbers after them keep their
    // positions.
    EXPECT_EQ(Web::TryParseSplit("3,,x,-2"), (std::vector<int>{3, 0, 0, -2}));
}

TEST(Web, TheConnectionCheckIsKeptInTheGameState) {
    struct Case { Device::Reachability reach; bool connected; };
    for (auto [reach, connected] : {Case{Device::Reachability::NotReachable, false},
                                    Case{Device::Reachability::ViaCarrierDataNetwork, true},
                                    Case{Device::Reachability::ViaLocalAreaNetwork, true}}) {
        Device::SetReachability(reach);
        EXPECT_EQ(Web::CheckInternetConnection(), connected);
        EXPECT_EQ(SaveLoad::internetConnected, connected);
    }
    // A plain TEST has no fixture to restore the device, and the last setting would carry over
    // into later tests.
    Device::Reset();
}

namespace {
class MailMenuTest : public GameTest {};
}  // namespace

TEST_F(MailMenuTest, NewLettersAreUnreadAndDatedDaySlashMonth) {
    MailMenu& mail = *sl().mailMenu;
    EXPECT_FALSE(mail.IsUnreadMail());
    mail.CreateNewMail("Gift", "For you", 1, 4, 2);
    ASSERT_EQ(mail.mails.size(), 1u);
    EXPECT_EQ(mail.mails[0].date, "5/1");  // the fixed calendar's Monday 5 January
    EXPECT_TRUE(mail.IsUnreadMail());
    // Setting the flag directly checks IsUnreadMail alone, without the grant that opening the
    // letter brings.
    mail.mails[0].isRead = true;
    EXPECT_FALSE(mail.IsUnreadMail());
}
