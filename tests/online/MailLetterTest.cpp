/*
 * Checks how an opened gold letter is laid out on the screen: its title, text, picture and count
 * stay within the paper while it unrolls, and the gold pop-up covers neither the picture nor the
 * count. The fixture creates the letter and opens it before each test body, so a test begins with
 * the unrolling just started and the gold just granted.
 */
#include <gtest/gtest.h>

#include "core/GoldGain.h"
#include "core/SaveLoad.h"
#include "core/WindowManager.h"
#include "core/Windows.h"
#include "online/MailMenu.h"
#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "platform/UiRect.h"
#include "support/GameTest.h"

namespace {
// Shared edges count as inside, so a word that ends exactly at the paper's border passes.
bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.xMax() <= outer.xMax() && inner.yMax() <= outer.yMax();
}
}  // namespace

// A letter of gold, opened in the mailbox as the player opens it.
class MailLetterTest : public GameTest {
protected:
    MailLetterTest() {
        sl().SetUpNewGame(false);
        manager().Open(WindowIndex(Windows::CastleWindow), true);
        mail().OpenMailMenu();
        // Type 3 with number 0 is gold, here 500 of it. The new game has no other letter, so this
        // one is at index 0.
        mail().CreateNewMail("A gift from the king", "For your brave deeds, take this gold.", 3, 0, 500);
        mail().OpenMail(0);
    }

    MailMenu& mail() { return *sl().mailMenu; }
    std::vector<SceneObject*> Words() {
        return {&mail().openMailTitle->object(), &mail().openMailMessage->object(), &mail().openMailImage->object(),
                &mail().openMailImageNumText->object()};
    }
};

TEST_F(MailLetterTest, ItsWordsShowOnlyOnTheUnrolledPaper) {
    RunFrames(1);
    for (SceneObject* word : Words()) {
        if (!word->shownInScene()) continue;
        EXPECT_TRUE(Inside(ScreenRectOf(*word), mail().openMailBorder->ScreenRect())) << word->name;
    }
    RunSeconds(1);
    // After a second each word has to be shown; the loop above skips hidden words and would not
    // notice one that stayed hidden.
    for (SceneObject* word : Words()) {
        EXPECT_TRUE(word->shownInScene()) << word->name;
        EXPECT_TRUE(Inside(ScreenRectOf(*word), mail().openMailBorder->ScreenRect())) << word->name;
    }
    EXPECT_EQ(mail().openMailTitle->text, "A gift from the king");
    EXPECT_EQ(mail().openMailImageNumText->text, "500");
}

TEST_F(MailLetterTest, TheGrantsPopUpRisesClearOfTheAttachmentAndItsCount) {
    GoldGain& gain = *sl().goldGainObj;
    ASSERT_TRUE(gain.object().shownInScene());
    EXPECT_EQ(gain.goldAddedText->text, "500");
    for (SceneObject* popUp : {&gain.object(), &gain.goldAddedText->object()})
        for (SceneObject* shown : {&mail().openMailImage->object(), &mail().openMailImageNumText->object()})
            EXPECT_FALSE(ScreenRectOf(*popUp).Overlaps(ScreenRectOf(*shown))) << popUp->name << " " << shown->name;
}
