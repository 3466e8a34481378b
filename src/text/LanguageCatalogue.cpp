// The dialogue catalogue's routines: the lines of a numbered step in the current language.
#include "core/Actor.h"
#include "core/Dialogue.h"
#include "core/Helpers.h"
#include "core/SaveLoad.h"
#include "text/Language.h"

// Returns copies, so the result stays valid if the catalogue is replaced or the language changes.
// As a loaded entry has at least one line, an empty result means no catalogue, no such entry or a
// language outside 0 to 3.
std::vector<std::string> Language::Lines(CatalogueBook book, int number) {
    const CatalogueEntry* entry = catalogue ? catalogue->Find(book, number) : nullptr;
    // The range test has to come before the cast below, since a negative currLang would turn into
    // a huge index.
    if (!entry || currLang < 0 || currLang > 3) return {};
    std::vector<std::string> lines;
    for (const LangTexts& line : entry->lines) lines.push_back(line[static_cast<size_t>(currLang)]);
    return lines;
}

std::vector<std::string> Language::GetTutLang(int tut) { return Lines(CatalogueBook::Tutorial, tut); }

std::vector<std::string> Language::GetOtherLang(int otherID) { return Lines(CatalogueBook::Other, otherID); }

std::vector<std::string> Language::GetQuestLang(int questID) { return Lines(CatalogueBook::Quest, questID); }

std::vector<std::string> Language::DefenceMenuTut(int tutNum) { return Lines(CatalogueBook::Defence, tutNum); }

// The opening story is a single entry, stored under number 0 of its book.
std::vector<std::string> Language::GetIntroLang() { return Lines(CatalogueBook::Intro, 0); }

std::string Language::GetCheckTut(int curr) {
    // Only the first line of the entry is used; further lines would be ignored. The empty test
    // guards front, which is undefined on an empty vector.
    const auto lines = Lines(CatalogueBook::CheckTut, curr);
    return lines.empty() ? std::string() : lines.front();
}

std::string Language::CastleTutCheck(int check) {
    const auto lines = Lines(CatalogueBook::CastleTutCheck, check);
    return lines.empty() ? std::string() : lines.front();
}

// Does not look at currLang, so it can return speakers where Lines returns nothing.
std::vector<Speaker> Language::SpeakersOf(CatalogueBook book, int number) {
    const CatalogueEntry* entry = catalogue ? catalogue->Find(book, number) : nullptr;
    return entry ? entry->speakers : std::vector<Speaker>{};
}

namespace {
// A face of the shared helper's list of speakers' faces; none when the list is shorter.
Picture NpcFace(const Helpers* helper, size_t index) {
    // The tests run from left to right, so the list is touched only with a helper present and an
    // index inside it.
    return helper && index < helper->npcFaces.size() ? helper->npcFaces[index] : Picture();
}

// The face numbers 0, 1, 5 and 7 are positions in the helper's npcFaces, so reordering that list
// changes who appears beside a line. The sentence is taken by value and moved into the result,
// which saves a second copy.
Dialogue Spoken(const Speaker& speaker, std::string sentence) {
    const Helpers* helper = Helpers::staticHelper.get();
    switch (speaker.kind) {
        case Speaker::Kind::Guide: return {NpcFace(helper, 0), CurrentText(Language::Lumino), std::move(sentence)};
        case Speaker::Kind::King: return {NpcFace(helper, 1), CurrentText(Language::KingCovid), std::move(sentence)};
        case Speaker::Kind::Villager:
            return {NpcFace(helper, 5), CurrentText(Language::Villager), std::move(sentence)};
        case Speaker::Kind::OldMan: return {NpcFace(helper, 7), CurrentText(Language::OldMan), std::move(sentence)};
        case Speaker::Kind::Hero: {
            const SaveLoad* sl = helper ? helper->sl.get() : nullptr;
            const auto index = static_cast<size_t>(speaker.hero);
            // Covers a missing save object, an id past the end and an empty slot. With six heroes,
            // "hero6" gives index 6, which is not below 6, so the line is shown without face or
            // name.
            if (sl && index < sl->heroActors.size() && sl->heroActors[index]) {
                const Actor& hero = *sl->heroActors[index];
                return {hero.GetHeroFace(), CurrentText(hero.actorName), std::move(sentence)};
            }
            break;
        }
        case Speaker::Kind::Message: break;
    }
    // A message line, or a hero the game does not have: the words alone.
    return {Picture(), std::string(), std::move(sentence)};
}
}  // namespace

std::vector<Dialogue> Language::SpokenLines(CatalogueBook book, int number) {
    const std::vector<std::string> lines = Lines(book, number);
    const std::vector<Speaker> speakers = SpeakersOf(book, number);
    std::vector<Dialogue> dialogue;
    // Both bounds are needed: with an invalid language there are speakers but no lines, and the
    // loop then ends at once.
    for (size_t k = 0; k < lines.size() && k < speakers.size(); ++k) dialogue.push_back(Spoken(speakers[k], lines[k]));
    return dialogue;
}
