#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "core/RecordAssets.h"

// The routines of the catalogue, each a book of numbered entries.
enum class CatalogueBook { Tutorial, Other, Quest, Defence, Intro, CheckTut, CastleTutCheck };

// Who says a line: nobody (the line is typed as a message), the guide, the king, a villager, the old man, or a
// hero with its own face and name.
struct Speaker {
    enum class Kind { Message, Guide, King, Villager, OldMan, Hero };
    Kind kind = Kind::Message;
    int hero = 0;  // the hero's id, for Kind::Hero

    bool operator==(const Speaker&) const = default;
};

// One numbered entry: its lines, each in the four languages, and who says each line.
struct CatalogueEntry {
    std::vector<LangTexts> lines;
    std::vector<Speaker> speakers;  // one per line
};

// The numbered dialogue lines of tutorials, story scenes and guides, as authored in data/dialogue.json so that
// a translator can work on them without a compiler. Every line has all four languages, so every entry has the
// same number of lines in each.
class DialogueCatalogue {
public:
    static constexpr const char* fileName = "dialogue.json";

    // Reads the catalogue; stops with a RecordError naming the book, the entry and the line of a fault.
    static std::shared_ptr<const DialogueCatalogue> Load(const std::filesystem::path& file);

    // The entry of a number, null when the book has none.
    const CatalogueEntry* Find(CatalogueBook book, int number) const;
    // The numbers of a book that have an entry, in order.
    std::vector<int> Numbers(CatalogueBook book) const;

private:
    std::map<CatalogueBook, std::map<int, CatalogueEntry>> books;
};
