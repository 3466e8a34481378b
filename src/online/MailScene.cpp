/*
 * Builds the mailbox and the leaderboard out of scene objects and connects them to the components
 * that run them. LayOutMailAndLeaderboard leads: it gives the mailbox its save and unread mark,
 * lays out list, row template and open letter, then adds the leaderboard if the castle has a place
 * for it. The helpers create an object and return it, and the caller stores it in a field of
 * MailMenu, PowerMenu or a row. Those fields are how the running code finds its widgets, so a new
 * widget that must change later needs one too.
 */
#include "online/MailScene.h"

#include "castle/CastleLayout.h"
#include "castle/CastleWindow.h"
#include "core/Palette.h"
#include "core/SaveLoad.h"
#include "core/SceneLayout.h"
#include "core/SettingsMenu.h"
#include "online/MailEntry.h"
#include "online/MailMenu.h"
#include "online/OnlineScene.h"
#include "online/PowerMenu.h"
#include "online/PowerUser.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "platform/ScrollView.h"
#include "platform/Text.h"
#include "platform/UiRect.h"
#include "text/Language.h"

using namespace castle_layout;

namespace {
constexpr Color paperColor = Color::FromBytes(0xe8, 0xd8, 0xb0);
constexpr Color inkColor = palette::ink;
constexpr Color rowColor = palette::navy;
constexpr Color ownColor = palette::blue;
constexpr Color frameColor = palette::ink;
constexpr Color goldColor = palette::gold;
constexpr Color shadeColor{0.f, 0.f, 0.f, 0.6f};
// The distance from one row to the next. The rows themselves are 8 lower, which leaves the gap
// between them.
constexpr float mailRowHeight = 72.f, powerRowHeight = 76.f;

Text& LeftLabel(SceneObject& parent, const char* name, Vec2 position, Vec2 size, int fontSize, Color color) {
    Text& text = Label(parent, name, position, size, "", fontSize);
    text.alignment = TextAnchor::MiddleLeft;
    text.color = color;
    // Lets a tap on the words pass to what lies behind, such as the button of a mail row.
    text.blocksPointer = false;
    return text;
}

// A list that scrolls up and down inside its window; gives the content the rows go under.
SceneObject& ScrollList(SceneObject& parent, const char* name, Vec2 position, Vec2 size, float contentHeight,
                        Ref<ScrollView>& scroll) {
    SceneObject& view = PlaceChild(parent, name, {0.5f, 0.5f}, position, size).object();
    view.AddComponent<Image>().color = frameColor;
    ScrollView& list = view.AddComponent<ScrollView>();
    UiRect& content = PlaceChild(view, "Content", {0.5f, 1.f}, {0.f, 0.f}, {size.x, contentHeight});
    // Anchor and pivot both sit at the top, so when BuildRows makes the content taller it grows
    // downwards and the first row stays in place.
    content.pivot = {0.5f, 1.f};
    list.content = &content;
    // Handed back through the parameter, because the return value is the content and the caller
    // needs both.
    scroll = &list;
    return content.object();
}

// A letter's row: the read mark, the title and the date; a tap opens the letter.
SceneObject& MailRowTemplate(SceneObject& menu) {
    // Anchored to the top middle, because BuildRows places each copy by its distance below the top
    // of the list.
    SceneObject& row = PlaceChild(menu, "MailPrefab", {0.5f, 1.f}, {0.f, 0.f}, {460.f, mailRowHeight - 8.f}).object();
    row.AddComponent<Image>().color = rowColor;
    MailEntry& entry = row.AddComponent<MailEntry>();
    // Both marks share one spot; SetMailIsRead shows one and hides the other.
    entry.mailIconNotRead = &PictureAt(row, "NotRead", {-196.f, 0.f}, {48.f, 48.f}, "ui_mail#0").object();
    entry.mailIconRead = &PictureAt(row, "Read", {-196.f, 0.f}, {48.f, 48.f}, "ui_mail#1").object();
    entry.titleText = &LeftLabel(row, "Title", {-20.f, 0.f}, {280.f, 40.f}, 18, Color::White());
    entry.dateText = &LeftLabel(row, "Date", {180.f, 0.f}, {80.f, 40.f}, 14, goldColor);
    row.AddComponent<Button>().onClick.Add(&entry, &MailEntry::OpenMail, "MailEntry::OpenMail");
    // The template itself is never a letter. BuildRows shows each copy it makes.
    row.SetShown(false);
    return row;
}

// The open letter: a paper frame that unrolls, its title and message, the attachment and its count.
void LayOutOpenLetter(MailMenu& mail, SceneObject& menu, Language& language) {
    // As large as the mailbox, so the whole list is dimmed behind an open letter.
    SceneObject& shade = Panel(menu, "OpenMailMenu", {0.f, 0.f}, {540.f, 960.f});
    shade.GetComponent<Image>()->color = shadeColor;
    mail.openMailMenu = &shade;
    UiRect& border = PlaceChild(shade, "OpenMailBorder", {0.5f, 0.5f}, {0.f, 40.f}, {200.f, 237.f});
    // MailMenu counts the paper's height before this scale. The open 200 by 237 appears as 440 by
    // about 521, and the strip of 37 as about 81.
    border.object().SetLocalScale({2.2f, 2.2f, 1.f});
    border.object().AddComponent<Image>().color = paperColor;
    mail.openMailBorder = &border;
    // A sibling of the paper, not its child: inside it the words would be scaled by 2.2 as well.
    // That is why MailMenu has to hide and show the page separately while the paper moves.
    SceneObject& page = PlaceChild(shade, "Page", {0.5f, 0.5f}, {0.f, 40.f}, {420.f, 500.f}).object();
    mail.openMailPage = &page;
    mail.openMailTitle = &Label(page, "Title", {0.f, 210.f}, {380.f, 40.f}, "", 22);
    mail.openMailTitle->color = inkColor;
    mail.openMailMessage = &Label(page, "Message", {0.f, 70.f}, {380.f, 220.f}, "", 16);
    mail.openMailMessage->color = inkColor;
    // Low on the paper, under the screen's middle where the gold or gem pop-up of the grant rises.
    mail.openMailImage = &PictureAt(page, "Attachment", {-30.f, -185.f}, {80.f, 80.f}, "");
    mail.openMailImage->preserveAspect = true;
    mail.openMailImageNumText = &Label(page, "Count", {50.f, -185.f}, {100.f, 40.f}, "", 22);
    mail.openMailImageNumText->color = inkColor;
    // Both buttons hang on the shade, below the paper's lower edge, so they stay visible while the
    // page is hidden. Only this one is locked during the unrolling.
    mail.openMailCloseButton = &TextButton(shade, "CloseButton", {-110.f, -330.f}, {180.f, 52.f}, "", &language,
                                           &Language::back);
    mail.openMailCloseButton->onClick.Add(&mail, &MailMenu::CloseMailMenu, "MailMenu::CloseMailMenu");
    TextButton(shade, "DeleteButton", {110.f, -330.f}, {180.f, 52.f}, "", &language, &Language::remove)
        .onClick.Add(&mail, &MailMenu::DeleteMail, "MailMenu::DeleteMail");
}

void LayOutMailbox(MailMenu& mail, Language& language) {
    SceneObject& menu = mail.object();
    menu.AddComponent<UiRect>().sizeDelta = {540.f, 960.f};
    menu.AddComponent<Image>().color = panelColor;
    PictureAt(menu, "Icon", {-150.f, 410.f}, {48.f, 48.f}, "ui_mail#0").blocksPointer = false;
    language.Bind(Label(menu, "Title", {20.f, 410.f}, {300.f, 48.f}, "", 26), Language::mailbox);
    // The content starts as high as its window, which is room for ten rows; BuildRows makes it
    // taller from the eleventh letter on.
    mail.mailContent = &ScrollList(menu, "MailList", {0.f, 20.f}, {480.f, 720.f}, 720.f, mail.mailScrollRect);
    mail.mailPrefab = &MailRowTemplate(menu);
    // The spacing must come from the same number as the template's height, or rows would overlap
    // or drift apart.
    mail.rowHeight = mailRowHeight;
    // Only hides the mailbox; the letters stay in memory. The captured menu is an ancestor of the
    // button, so the reference lasts as long as the button does.
    TextButton(menu, "BackButton", {0.f, -410.f}, {200.f, 52.f}, "", &language, &Language::back)
        .onClick.AddFunction([&menu] { menu.SetShown(false); });
    LayOutOpenLetter(mail, menu, language);
}

// One row of the leaderboard: the place, the profile picture in its frame, the name and the power.
PowerUser& PowerRow(SceneObject& content, int index) {
    // The middle of row 0 lies 38 below the top and that of row 1 lies 114 below, each a full row
    // height further down.
    SceneObject& row = PlaceChild(content, "Row" + std::to_string(index), {0.5f, 1.f},
                                  {0.f, -powerRowHeight * index - powerRowHeight / 2}, {460.f, powerRowHeight - 8.f})
                           .object();
    row.AddComponent<Image>().color = rowColor;
    PowerUser& user = row.AddComponent<PowerUser>();
    user.spotText = &Label(row, "Spot", {-195.f, 0.f}, {60.f, 40.f}, "", 22);
    user.spotText->color = goldColor;
    // Made before the portrait so that it lies behind it. 60 against 52 leaves a rim of 4 on each
    // side.
    user.heroFrame = &PictureAt(row, "Frame", {-125.f, 0.f}, {60.f, 60.f}, "");
    user.heroFrame->color = frameColor;
    user.heroPortrait = &PictureAt(row, "Portrait", {-125.f, 0.f}, {52.f, 52.f}, "");
    user.heroPortrait->preserveAspect = true;
    user.userNameText = &LeftLabel(row, "Name", {20.f, 0.f}, {220.f, 40.f}, 18, Color::White());
    user.powerText = &LeftLabel(row, "Power", {185.f, 0.f}, {90.f, 40.f}, 18, goldColor);
    // Hidden from the start, as it has no player to show yet.
    row.SetShown(false);
    return user;
}

void LayOutPowerMenu(PowerMenu& power, Language& language) {
    SceneObject& page = power.object();
    SceneObject& border = PlaceChild(page, "Border", {0.5f, 0.5f}, {0.f, -77.f}, {500.f, 640.f}).object();
    border.AddComponent<Image>().color = frameColor;
    power.border = &border;
    SceneObject& own = PlaceChild(border, "CurrentUser", {0.5f, 1.f}, {0.f, -60.f}, {470.f, 100.f}).object();
    own.AddComponent<Image>().color = ownColor;
    // The picture made next lies over this frame and leaves a rim of 4. The frame never changes,
    // so no field keeps it.
    PictureAt(own, "Frame", {-180.f, 0.f}, {84.f, 84.f}, "").color = frameColor;
    power.currUserImage = &PictureAt(own, "Picture", {-180.f, 0.f}, {76.f, 76.f}, "");
    power.currUserImage->preserveAspect = true;
    language.Bind(LeftLabel(own, "PowerLabel", {0.f, 22.f}, {200.f, 30.f}, 16, Color::White()), Language::power);
    power.currUserPower = &LeftLabel(own, "Power", {0.f, -18.f}, {200.f, 36.f}, 24, goldColor);
    power.currUserRank = &Label(own, "Rank", {170.f, 0.f}, {110.f, 60.f}, "#", 32);
    power.currUserRank->color = goldColor;
    constexpr float listHeight = 490.f;
    // The content is high enough for topListSize rows from the start, since this list, unlike the
    // mailbox, has a fixed number of them.
    SceneObject& content = ScrollList(border, "List", {0.f, -65.f}, {480.f, listHeight},
                                      powerRowHeight * PowerMenu::topListSize, power.rect);
    power.contentParent = &content;
    // Rows are made once as children of the content, in order of place.
    for (int i = 0; i < PowerMenu::topListSize; ++i) PowerRow(content, i);
    // Where the rows would be, while the board cannot be asked for.
    Text& offline = Label(border, "Offline", {0.f, -65.f}, {440.f, 80.f}, CurrentText(Language::noInternet), 20);
    // The label already has the current wording; binding it ties the text to the language as well.
    language.Bind(offline, Language::noInternet);
    offline.object().SetShown(false);
    power.offlineText = &offline;
    // The page may already have a back button of its own, so it is looked up by name and not made
    // here. Without one the field stays unset.
    if (SceneObject* back = page.Find("BackButton")) power.backButton = back;
    Button& rewards = TextButton(page, "RewardsButton", {180.f, -420.f}, {140.f, 48.f}, "", &language, &Language::info);
    // Starts hidden. PowerMenu gets the whole object, not just the button, so it can be shown
    // later.
    rewards.object().SetShown(false);
    power.rewardsButton = &rewards.object();
}
}  // namespace

// online.mail and sl.language must be set, and levelUpImages must reach index 4, since these are
// used without a test. A missing profile, power menu or canvas only leaves out the part that
// depends on it.
void LayOutMailAndLeaderboard(const OnlineScene& online, SaveLoad& sl, CastleWindow& castle, SettingsMenu& settings) {
    Language& language = *sl.language;
    MailMenu& mail = *online.mail;
    mail.sl = &sl;
    // The same image serves twice: as the unread mark here, and further down as the way to the
    // settings button, which is its parent.
    mail.castleMailMark = castle.levelUpImages[4];
    LayOutMailbox(mail, language);
    // The settings' profile opens the mailbox beside its unread dot.
    if (SceneObject* dot = settings.upImageMail.get())
        if (SceneObject* profile = dot->parent())
            PictureButton(*profile, "MailButton", {-150.f, 395.f}, {44.f, 44.f}, "ui_mail#0")
                .onClick.Add(&mail, &MailMenu::OpenMailMenu, "MailMenu::OpenMailMenu");

    // The mailbox is complete by now, so a castle without a power menu simply gets no leaderboard.
    if (!castle.powerMenu) return;
    PowerMenu& power = castle.powerMenu->AddComponent<PowerMenu>();
    power.sl = &sl;
    power.settings = &settings;
    LayOutPowerMenu(power, language);
    castle.powerBoard = &power;
    // Climbs from the mark to the settings button and from there to the canvas. If either is
    // missing, the leaderboard exists but gets no button in the hub.
    SceneObject* settingsButton = castle.levelUpImages[4] ? castle.levelUpImages[4]->parent() : nullptr;
    SceneObject* canvas = settingsButton ? settingsButton->parent() : nullptr;
    if (!canvas) return;
    Button& open = TextButton(*canvas, "LeaderboardButton", {200.f, -420.f}, {120.f, 48.f}, "", &language,
                              &Language::power);
    open.onClick.Add(&power, &PowerMenu::OpenLeaderBoardMenu, "PowerMenu::OpenLeaderBoardMenu");
    // With the hub's own buttons, under the menus that open over them.
    const std::vector<SceneObject*> hubObjects = canvas->Children();
    // A new child comes last and would lie over the menus. It moves to the place right after the
    // settings button: if that is child 3, this becomes child 4. The loop runs over a copy of the
    // children, so the move does not disturb it.
    for (size_t i = 0; i < hubObjects.size(); ++i)
        if (hubObjects[i] == settingsButton) open.object().SetSiblingIndex(static_cast<int>(i) + 1);
}
