// The heroes made stronger at the castle as a player does between trips, on the line played from the first start.
#include <gtest/gtest.h>

#include "play/MainQuestLine.h"
#include "play/Strength.h"

// At quest 10, the tower and the forge open, the Knight's points are spent along his tree and every weapon is
// offered to the forge: the tavern shows the party stronger and the save on disk holds no point unspent.
TEST_F(MainQuestLine, StrengthensTheHeroesAsFarAsTheirPointsAndTheBagPay) {
    StartANewGameInEnglish();
    for (int quest = 0; quest < 10; ++quest) Play(quest);
    player.SwitchAway();
    ASSERT_GT(quests.Stored("Points0"), 0) << "the line brought the Knight no points to spend";
    const int before = CastleVisits::PartyPower(player);
    Strength::StrengthenTheParty(player);
    EXPECT_GT(CastleVisits::PartyPower(player), before);
    player.SwitchAway();
    EXPECT_EQ(quests.Stored(std::vector<std::string>{"Points0", "Points2"}), (std::vector<int>{0, 0}));
}
