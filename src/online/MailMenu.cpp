/*
 * Keeps the player's letters in a list, as text in the encrypted store and as rows on screen, and
 * pays out what a letter carries. Downloaded letters are appended to the stored text and read back
 * through LoadInMail, while a letter made on the device joins the list first and is then written
 * out. Opening one goes by its index: grant, read mark, store, commit, new rows, and last the
 * unrolling paper. The routines share mails, currMail and the open letter's widgets with the
 * methods that start them, so an index must never outlive a change of the list.
 */
#include "online/MailMenu.h"

#include <algorithm>
#include <sstream>

#include "castle/Buildings.h"
#include "castle/DecoMenu.h"
#include "castle/FarmMenu.h"
#include "core/Actor.h"
#include "core/Helpers.h"
#include "core/HeroUnlock.h"
#include "core/Item.h"
#include "core/Quest.h"
#include "core/RecordAssets.h"
#include "core/RecordMath.h"
#include "core/SaveLoad.h"
#include "map/MapEnemy.h"
#include "map/StoryMap.h"
#include "online/MailEntry.h"
#include "platform/BackendClient.h"
#include "platform/Button.h"
#include "platform/Calendar.h"
#include "platform/EncryptedPreferenceStore.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneObject.h"
#include "platform/ScrollView.h"
#include "platform/Text.h"
#include "platform/UiRect.h"

namespace {
// The paper grows from 37 to 237 in steps of 8, which is 25 steps and lands exactly on the open
// height; closing takes the same 25 back.
constexpr float closedHeight = 37.f, openHeight = 237.f, heightStep = 8.f, frameWidth = 200.f;

std::vector<std::string> Split(const std::string& text, char by) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, by)) parts.push_back(part);
    // getline drops an empty last field, so "a*b*" would give two parts instead of three. Adding
    // it back keeps a letter with an empty date at seven fields. An empty text gives no parts at
    // all.
    if (!text.empty() && text.back() == by) parts.emplace_back();
    return parts;
}

// A decimal whole number, or none.
std::optional<int> WholeNumber(const std::string& text) {
    try {
        size_t used = 0;
        // stoll stops quietly at the first character that is no digit and throws on empty or far
        // too large text. Comparing used with the length refuses "12x", where only 2 of 3
        // characters were read.
        const long long value = std::stoll(text, &used);
        if (used != text.size() || value < INT32_MIN || value > INT32_MAX) return std::nullopt;
        return static_cast<int>(value);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Gives a borrowed pointer that the list still owns, or null for an index outside the list and for
// an empty slot, so callers need a single null check.
template <class T>
T* At(const std::vector<std::shared_ptr<T>>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index].get() : nullptr;
}

// A letter's text in the stored list, which separates letters with "&" and fields with "*": those two and the
// escape itself are written as \a, \s and \\. A backslash before any other character stands for itself, so a
// list stored before the escapes reads as it did.
std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '&') out += "\\a";
        else if (c == '*') out += "\\s";
        else if (c == '\\') out += "\\\\";
        else out += c;
    }
    return out;
}

std::string Unescaped(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        // An escape takes two characters and the second is skipped at once. Two backslashes
        // followed by "a" therefore read as one backslash and a plain "a", not as "&". A lone
        // backslash at the end sees '\0' and stays as it is.
        if (text[i] == '\\' && (next == 'a' || next == 's' || next == '\\')) {
            out += next == 'a' ? '&' : next == 's' ? '*' : '\\';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The order here must match the field numbers in ReadMail, and it differs from the order in Mail:
// the read mark comes third. Ten of item 4, unread, reads "Gift*Hi*0*1*4*10*3/5". The date goes in
// unescaped, since it is made of numbers and a slash.
std::string Letter(const MailMenu::Mail& m) {
    return Escaped(m.title) + "*" + Escaped(m.message) + "*" + (m.isRead ? "1" : "0") + "*" + std::to_string(m.type) + "*" +
           std::to_string(m.typeNum) + "*" + std::to_string(m.typeAmt) + "*" + m.date;
}

// The game state and the mailbox reach the device together; before a game is under way only the store's
// pending changes are committed.
void CommitWithGame(SaveLoad* sl) {
    if (sl && sl->gameActive) sl->SaveAllInfoSecure();
    else PreferenceStore::Shared().SaveInBackground();
}
}  // namespace

std::string MailMenu::MailText(const std::vector<Mail>& list) {
    std::string text;
    for (size_t i = 0; i < list.size(); ++i) text += (i ? "&" : "") + Letter(list[i]);
    return text;
}

std::vector<MailMenu::Mail> MailMenu::ReadMail(const std::string& text) {
    std::vector<Mail> list;
    // Splitting comes before unescaping, so a "&" or "*" typed in a title cannot break a letter
    // apart. The empty piece after a closing "&" fails the seven-field test and is skipped.
    for (const std::string& letter : Split(text, '&')) {
        const std::vector<std::string> f = Split(letter, '*');
        // A letter without a title is never listed; one cut short or with a broken count cannot be read back.
        if (f.size() != 7 || f[0].empty()) continue;
        const std::optional<int> amount = WholeNumber(f[5]);
        if (!amount) continue;
        // A type that cannot be read becomes 0, a letter without attachment, and a read mark other
        // than 1 counts as unread.
        list.push_back({Unescaped(f[0]), Unescaped(f[1]), WholeNumber(f[3]).value_or(0), WholeNumber(f[4]).value_or(0), *amount, f[6],
                        WholeNumber(f[2]).value_or(0) == 1});
    }
    return list;
}

bool MailMenu::IsUnreadMail() const {
    return std::any_of(mails.begin(), mails.end(), [](const Mail& mail) { return !mail.isRead; });
}

// Only replaces the text under mailKey. OpenMail and DeleteMailCo follow it with CommitWithGame.
void MailMenu::SaveAllMail() { EncryptedPreferenceStore::Shared().SetString(mailKey, MailText(mails)); }

void MailMenu::LoadInMail() {
    mails = ReadMail(EncryptedPreferenceStore::Shared().GetString(mailKey));
    // The old index belonged to the list just replaced; with -1, DeleteMail cannot remove a
    // different letter that now has that place.
    currMail = -1;
    BuildRows();
    RefreshMarks();
}

void MailMenu::CreateNewMail(const std::string& _title, const std::string& _message, int _type, int _typeNum,
                             int _typeAmt) {
    const DateTime today = Calendar::Now();
    // New letters go to the end, so the indexes of the rows and of the open letter stay right.
    mails.push_back({_title, _message, _type, _typeNum, _typeAmt,
                     std::to_string(today.Day()) + "/" + std::to_string(today.Month()), false});
    SaveAllMail();
    BuildRows();
}

void MailMenu::OpenMailMenu() {
    object().SetShown(true);
    if (openMailMenu) openMailMenu->SetShown(false);
    BuildRows();
    if (mailScrollRect) mailScrollRect->SetVerticalNormalizedPosition(1.f);
}

void MailMenu::OpenMail(int index) {
    if (index < 0 || index >= static_cast<int>(mails.size())) return;
    currMail = index;
    Mail& mail = mails[index];
    if (openMailTitle) openMailTitle->text = mail.title;
    if (openMailMessage) openMailMessage->text = mail.message;
    // Locked until OpenMailLetter has unrolled the paper; otherwise the closing routine could
    // start while the opening one still changes the same height.
    if (openMailCloseButton) openMailCloseButton->interactable = false;
    if (openMailMenu) openMailMenu->SetShown(true);
    // A correction opened earlier hides the picture, so it is turned on again for each letter, and
    // the old count is emptied.
    if (openMailImage) openMailImage->object().SetShown(true);
    if (openMailImageNumText) openMailImageNumText->text.clear();
    // Read before the mark is set below. ShowAttachment runs on every opening, so a letter read
    // again still shows its picture, but only the first opening grants.
    const bool grant = !mail.isRead;
    if (!ShowAttachment(mail, grant) && grant)
        Log("mail: the letter \"" + mail.title + "\" names nothing the game has; it grants nothing");
    // Set even when nothing could be granted, so a later opening never pays out. The list has to
    // be written before the commit, or the grant could be saved beside a letter that is still
    // unread.
    mail.isRead = true;
    SaveAllMail();
    CommitWithGame(sl.get());
    BuildRows();
    StartRoutine(OpenMailLetter());
}

void MailMenu::ShowPicture(const std::string& picture, int count) {
    if (openMailImage) openMailImage->sprite = SpriteOf(picture);
    // A count of 0 leaves the number blank, as for a hero reset.
    if (openMailImageNumText) openMailImageNumText->text = count > 0 ? std::to_string(count) : "";
}

// Each case checks what the letter names before it changes the game, so false means that nothing
// was granted. With grant unset the same checks run and only the display changes. Type 1 with
// typeNum 4 and typeAmt 10 adds ten of inventory item 4.
bool MailMenu::ShowAttachment(const Mail& mail, bool grant) {
    if (!sl) return false;
    SaveLoad& game = *sl;
    // Types 1 to 3 need a positive count. Types 4 and 5 do not use this test, because there
    // typeAmt can be an index, and 0 is a valid one.
    const bool amount = mail.typeAmt > 0;
    switch (mail.type) {
        case 1: {
            Item* item = At(game.inventory, mail.typeNum);
            if (!item || !amount) return false;
            ShowPicture(item->itemImage, mail.typeAmt);
            if (grant) game.AddItem(mail.typeNum, mail.typeAmt);
            return true;
        }
        case 2: {
            Actor* hero = At(game.heroActors, mail.typeNum);
            if (!hero || !hero->heroToken || !amount) return false;
            ShowPicture(hero->heroToken->itemImage, mail.typeAmt);
            if (grant) hero->heroToken->itemQuantity = SaturatingAdd(hero->heroToken->itemQuantity, mail.typeAmt);
            return true;
        }
        case 3: {
            if (!amount) return false;
            const auto& pictures = game.helper ? game.helper->currencyImages : std::vector<Picture>{};
            // Number 0 is gold with picture 0; any other number is gems with picture 2. If the
            // list of pictures is too short the picture stays empty, but the currency is still
            // granted.
            const size_t picture = mail.typeNum == 0 ? 0 : 2;
            ShowPicture(picture < pictures.size() ? pictures[picture] : Picture{}, mail.typeAmt);
            if (grant) mail.typeNum == 0 ? game.AddGold(mail.typeAmt) : game.AddGems(mail.typeAmt);
            return true;
        }
        case 4: {
            // Here typeAmt is the hero's index, not a count, and typeNum must be 0. The reset also
            // takes half of goldStorage.
            Actor* hero = At(game.heroActors, mail.typeAmt);
            if (mail.typeNum != 0 || !hero) return false;
            ShowPicture(hero->GetHeroImage(), 0);
            if (grant) {
                hero->ResetHeroForUnlock();
                hero->level = 0;
                game.goldStorage /= 2;
            }
            return true;
        }
        case 5: return ApplyCorrection(mail, grant);
        default: return false;
    }
}

// typeNum picks the correction, typeAmt is an index where one is needed, and the message carries
// the values. It uses sl unchecked, so it may only be called after ShowAttachment has tested it.
bool MailMenu::ApplyCorrection(const Mail& mail, bool grant) {
    SaveLoad& game = *sl;
    if (openMailImage) openMailImage->object().SetShown(false);
    // Looked up once for the cases that need a hero, and each of those tests it. In the other
    // cases typeAmt means something else or nothing, so null is no error there.
    Actor* hero = At(game.heroActors, mail.typeAmt);
    switch (mail.typeNum) {
        case 0: {
            Quest* quest = At(game.mainQuests, mail.typeAmt);
            if (!quest) return false;
            if (grant) {
                game.currentQuest = mail.typeAmt;
                quest->goal.x = 0.f;
            }
            return true;
        }
        case 1:
            if (!hero) return false;
            if (grant) {
                // The hero is reset before the unlock menu receives it. Without that menu the
                // reset still counts.
                hero->ResetHeroForUnlock();
                if (game.helper && game.helper->heroUnlockMenu) game.helper->heroUnlockMenu->TurnOnSetHeroUnlockMenu(*hero);
            }
            return true;
        case 2:
            if (!game.farmMenu) return false;
            if (grant)
                for (Vec3& plot : game.farmMenu->farmPlots) plot = {0.f, 0.f, -1.f};
            return true;
        case 3: {
            // The whole message must be the level: "7" sets 7, while "0" and "7x" are refused.
            const std::optional<int> level = WholeNumber(mail.message);
            if (!hero || !level || *level < 1) return false;
            if (grant) hero->level = *level;
            return true;
        }
        case 4: {
            // Every entry must be a level its building has, or none is set.
            const std::vector<int> levels = Helpers::TryParseSplit(mail.message);
            // Levels go to buildings by position, so a shorter list leaves the later buildings
            // alone. The check runs over the whole list before the first change: with "3,5" and a
            // second building that ends at 4, the first keeps its level too.
            if (levels.size() > game.buildings.size()) return false;
            for (size_t b = 0; b < levels.size(); ++b)
                if (!game.buildings[b] || levels[b] < 0 || levels[b] > game.buildings[b]->MaxLevel()) return false;
            if (grant)
                for (size_t b = 0; b < levels.size(); ++b) game.buildings[b]->buildingLevel = levels[b];
            return true;
        }
        case 5: {
            // At takes lists of shared pointers, and this one holds plain values, so the range is
            // tested by hand.
            DecoMenu* deco = game.DecoMenuOf();
            if (!deco || mail.typeAmt < 0 || mail.typeAmt >= static_cast<int>(deco->decoTypeUnlocked.size()))
                return false;
            if (grant) deco->decoTypeUnlocked[mail.typeAmt] = 1;
            return true;
        }
        case 7:
            if (!hero) return false;
            if (grant) hero->currMode = HeroMode::Castle;
            return true;
        case 6: {
            // "map,object,goal": the story progress of the scripted monster that object of that level carries.
            const std::vector<int> values = Helpers::TryParseSplit(mail.message);
            // The size is tested first so that the entries after it can be read. A negative object
            // number must be stopped here, since the cast to size_t would make it huge. "12,3,2"
            // sets questGoal to 2 for object 3 of map 12.
            MapEnemy* monster = values.size() == 3 && values[1] >= 0 && values[2] >= 0 && game.sm
                                    ? game.sm->SummonRecord(values[0], static_cast<size_t>(values[1]))
                                    : nullptr;
            if (!monster) return false;
            if (grant) monster->questGoal = values[2];
            return true;
        }
        default: return false;
    }
}

void MailMenu::CloseMailMenu() {
    // Locked at once, so a second tap cannot start another closing routine on the same paper. Only
    // the letter closes; the list stays open.
    if (openMailCloseButton) openMailCloseButton->interactable = false;
    StartRoutine(CloseMailLetter());
}

void MailMenu::DeleteMail() {
    if (openMailMenu) openMailMenu->SetShown(false);
    // currMail is -1 after an earlier deletion or a reload, and then there is nothing to delete.
    if (currMail < 0 || currMail >= static_cast<int>(mails.size())) return;
    // Later letters move down one place: with index 2 gone, letter 3 becomes 2. The index is
    // therefore cleared and the rows are rebuilt with their new numbers.
    mails.erase(mails.begin() + currMail);
    currMail = -1;
    BuildRows();
    // Stored by the game state's own routine, so closing the mailbox at once cannot lose the deletion.
    if (sl) sl->StartRoutine(DeleteMailCo());
}

Routine MailMenu::DeleteMailCo() {
    co_await Wait::RealSeconds(0.5f);
    // Writes the list as it stands after the wait, so letters deleted in the meantime are covered
    // as well.
    SaveAllMail();
    CommitWithGame(sl.get());
    RefreshMarks();
}

Routine MailMenu::OpenMailLetter() {
    if (!openMailBorder) co_return;
    // The words are hidden before the paper shrinks to its strip, and return only when it is fully
    // open.
    ShowPage(false);
    openMailBorder->sizeDelta = {frameWidth, closedHeight};
    while (openMailBorder->sizeDelta.y < openHeight) {
        openMailBorder->sizeDelta.y += heightStep;
        co_await Wait::PhysicsStep();
    }
    ShowPage(true);
    if (openMailCloseButton) openMailCloseButton->interactable = true;
    // OpenMail leaves the castle's mark alone; it is brought up to date here, once the letter lies
    // open.
    RefreshMarks();
}

Routine MailMenu::CloseMailLetter() {
    ShowPage(false);
    // Without a paper there is nothing to roll up, and the letter is hidden at once.
    if (openMailBorder)
        while (openMailBorder->sizeDelta.y > closedHeight) {
            openMailBorder->sizeDelta.y -= heightStep;
            co_await Wait::PhysicsStep();
        }
    if (openMailMenu) openMailMenu->SetShown(false);
}

void MailMenu::ShowPage(bool shown) {
    if (openMailPage) openMailPage->SetShown(shown);
}

void MailMenu::RefreshMarks() {
    if (castleMailMark) castleMailMark->SetShown(IsUnreadMail());
}

std::set<std::string> MailMenu::KeptIds() {
    std::set<std::string> ids;
    for (const std::string& id : Split(EncryptedPreferenceStore::Shared().GetString(keptIdsKey), ','))
        if (!id.empty()) ids.insert(id);
    return ids;
}

void MailMenu::StoreKeptIds(const std::set<std::string>& ids) {
    std::string text;
    // Joined with plain commas and no escape, so an id must not contain one.
    for (const std::string& id : ids) text += (text.empty() ? "" : ",") + id;
    EncryptedPreferenceStore::Shared().SetString(keptIdsKey, text);
}

// The client must outlive the routine, which uses it again after each wait. The outcome starts
// false, so every return before the letters are stored reports failure; it stays true when only
// the acknowledgement fails.
Routine MailMenu::LoadMailDaily(BackendClient& client, std::shared_ptr<bool> succeeded) {
    *succeeded = false;
    BackendUser* user = client.CurrentUser();
    if (!user) co_return;
    // Letters are filed under the number in this record, so it has to be fetched before they can
    // be asked for.
    BackendObject userData = user->Get("user_userData");
    AsyncTask<> fetched = userData.FetchIfNeededAsync();
    co_await fetched;
    if (fetched.IsFaulted() || !userData.Has("userid")) co_return;
    AsyncTask<std::vector<BackendObject>> found =
        client.Query("userMail").WhereEqualTo("userid", userData.TryGetInt("userid")).FindAsync();
    co_await found;
    if (found.IsFaulted()) co_return;

    const DateTime today = Calendar::Now();
    const std::string date = std::to_string(today.Month()) + "/" + std::to_string(today.Day());
    // Ids kept from an earlier download whose letters the service no longer holds were acknowledged already.
    const std::set<std::string> kept = KeptIds();
    // Built only from what the service returns now. With A and B kept and B and C returned, B is
    // skipped, C is added, and B and C are kept; A drops out.
    std::set<std::string> stillKept;
    std::vector<std::string> ids;
    std::string stored = EncryptedPreferenceStore::Shared().GetString(mailKey);
    // MailText writes no closing "&". Without one, the last old letter and the first new one would
    // run together into 13 fields, and ReadMail would drop both.
    if (!stored.empty() && stored.back() != '&') stored += "&";
    for (const BackendObject& record : found.Result()) {
        // A letter missing a field stays on the service for the operator to mend; the others still arrive.
        if (!record.Has("title") || !record.Has("Message") || !record.Has("mailType") || !record.Has("typeNumber") ||
            !record.Has("typeAmount"))
            continue;
        // A letter already on the device is listed here too, so its lost acknowledgement is sent
        // again.
        ids.push_back(record.ObjectId());
        stillKept.insert(record.ObjectId());
        if (kept.count(record.ObjectId())) continue;  // delivered again: its acknowledgement was lost
        stored += Letter({record.TryGetText("title"), record.TryGetText("Message"), record.TryGetInt("mailType"),
                          record.TryGetInt("typeNumber"), record.TryGetInt("typeAmount"), date, false}) + "&";
    }
    EncryptedPreferenceStore::Shared().SetString(mailKey, stored);
    // The ids are stored with the letters and before the acknowledgement. If the game stops in
    // between, the next download knows these letters and does not add them twice.
    StoreKeptIds(stillKept);
    LoadInMail();
    *succeeded = true;
    // Only letters safely on the device are let go on the service.
    if (ids.empty() || !PreferenceStore::Shared().Save()) co_return;
    AsyncTask<int> acknowledged = client.AcknowledgeLettersAsync(ids);
    co_await acknowledged;
    if (acknowledged.IsFaulted()) co_return;
    // The service has let the letters go, so their ids can be forgotten. Losing this write does no
    // harm, because the next download drops ids that are no longer returned; a background save is
    // enough.
    StoreKeptIds({});
    PreferenceStore::Shared().SaveInBackground();
}

// Rows carry their letter's index and a copy of its state, so any change of the list replaces them
// all.
void MailMenu::BuildRows() {
    if (!mailContent || !mailPrefab) return;
    for (SceneObject* row : mailContent->Children()) Destroy(row);
    // The content only grows. At 72 a row, ten letters fill 720 and an eleventh makes it 792.
    if (auto* content = mailContent->GetComponent<UiRect>())
        content->sizeDelta.y = std::max(content->sizeDelta.y, rowHeight * static_cast<float>(mails.size()));
    for (size_t i = 0; i < mails.size(); ++i) {
        SceneObject* row = Instantiate(*mailPrefab, mailContent.get());
        row->SetShown(true);
        // Places the row's middle half a row below its top edge: -36 for the first, -108 for the
        // second.
        if (auto* rect = row->GetComponent<UiRect>()) rect->SetAnchoredPosition({0.f, -rowHeight * (i + 0.5f)});
        if (auto* entry = row->GetComponent<MailEntry>()) entry->InitMail(*this, static_cast<int>(i), mails[i]);
    }
}
