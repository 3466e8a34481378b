/*
 * Turns the authored JSON into a set of dialogue books and answers lookups in it. Load parses the
 * file, walks the table of known books and hands each record to ReadEntry, which checks its shape
 * and pairs lines with speakers; a second pass over the top level then refuses names the table
 * lacks. A failed check throws, so a half-filled catalogue is never returned. Find and Numbers
 * only read the finished map and treat a book without entries as empty.
 */
#include "text/DialogueCatalogue.h"

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "core/RecordReader.h"

namespace {
using Json = nlohmann::json;

// Load uses these rows twice: a row makes its book required and its name legal. A CatalogueBook
// value without a row would stay empty, and its JSON key would be refused.
struct BookName {
    CatalogueBook book;
    const char* name;
};
// The books by the routine that reads them.
constexpr BookName bookNames[] = {
    {CatalogueBook::Tutorial, "GetTutLang"},     {CatalogueBook::Other, "GetOtherLang"},
    {CatalogueBook::Quest, "GetQuestLang"},      {CatalogueBook::Defence, "DefenceMenuTut"},
    {CatalogueBook::Intro, "GetIntroLang"},      {CatalogueBook::CheckTut, "GetCheckTut"},
    {CatalogueBook::CastleTutCheck, "CastleTutCheck"},
};

[[noreturn]] void Fail(const std::string& where, const std::string& message) {
    throw RecordError(std::string(DialogueCatalogue::fileName) + ", " + where + ": " + message);
}

Speaker SpeakerNamed(const Json& value, const std::string& where) {
    // A value that is not a string becomes an empty name, which matches no speaker and ends in the
    // Fail below, where dump shows the value as written.
    const std::string name = value.is_string() ? value.get<std::string>() : std::string();
    if (name == "message") return {Speaker::Kind::Message};
    if (name == "guide") return {Speaker::Kind::Guide};
    if (name == "king") return {Speaker::Kind::King};
    if (name == "villager") return {Speaker::Kind::Villager};
    if (name == "oldMan") return {Speaker::Kind::OldMan};
    // At least one digit must follow the prefix: "hero12" has only digits from index 4 on and
    // gives id 12, while "hero" and "heroes" are refused.
    if (name.size() > 4 && name.rfind("hero", 0) == 0 && name.find_first_not_of("0123456789", 4) == std::string::npos)
        return {Speaker::Kind::Hero, std::stoi(name.substr(4))};
    Fail(where, "a speaker is message, guide, king, villager, oldMan or hero with an id, not " + value.dump());
}

CatalogueEntry ReadEntry(const Json& record, const std::string& where) {
    if (!record.is_object()) Fail(where, "an entry is an object with \"shownAs\" and \"lines\"");
    for (const auto& [field, value] : record.items())
        if (field != "shownAs" && field != "lines") Fail(where, "unknown field \"" + field + "\"");
    // contains comes first because operator[] on a const Json requires the key to exist. Refusing
    // an empty list means that an entry which can be found has at least one line.
    if (!record.contains("lines") || !record["lines"].is_array() || record["lines"].empty())
        Fail(where, "needs \"lines\", a list of at least one line");
    CatalogueEntry entry;
    const Json& lines = record["lines"];
    for (size_t k = 0; k < lines.size(); ++k) {
        // One line is a row of the four languages, read by the record reader's own rule for such rows.
        const Json holder = {{"line", lines[k]}};
        RecordReader reader(holder, std::string(DialogueCatalogue::fileName) + ", " + where + ", line " + std::to_string(k));
        reader.Get("line", entry.lines.emplace_back());
    }
    if (!record.contains("shownAs")) Fail(where, "needs \"shownAs\", one speaker or one per line");
    const Json& shownAs = record["shownAs"];
    if (shownAs.is_array()) {
        // Equal sizes keep speakers[k] the speaker of lines[k], which Language::SpokenLines pairs
        // by index.
        if (shownAs.size() != lines.size())
            Fail(where, "\"shownAs\" names " + std::to_string(shownAs.size()) + " speakers for " +
                            std::to_string(lines.size()) + " lines");
        for (const Json& one : shownAs) entry.speakers.push_back(SpeakerNamed(one, where));
    } else {
        // One name serves the whole entry: "guide" with three lines gives three Guide speakers.
        entry.speakers.assign(lines.size(), SpeakerNamed(shownAs, where));
    }
    return entry;
}

int EntryNumber(const std::string& key, const std::string& where) {
    // Four digits at most keep the number within 0 to 9999, so stoi cannot overflow; signs and
    // blanks are refused too.
    if (key.empty() || key.size() > 4 || key.find_first_not_of("0123456789") != std::string::npos)
        Fail(where, "entries are numbered, not \"" + key + "\"");
    return std::stoi(key);
}
}  // namespace

std::shared_ptr<const DialogueCatalogue> DialogueCatalogue::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw RecordError(std::string(fileName) + ": cannot be read (looked for " + file.string() + ")");
    Json values;
    try {
        in >> values;
    } catch (const Json::parse_error& error) {
        throw RecordError(std::string(fileName) + ": not valid JSON: " + error.what());
    }
    if (!values.is_object()) throw RecordError(std::string(fileName) + ": the file must hold a JSON object");
    auto catalogue = std::make_shared<DialogueCatalogue>();
    for (const auto& [book, name] : bookNames) {
        if (!values.contains(name) || !values[name].is_object()) Fail(name, "the book is missing");
        for (const auto& [key, record] : values[name].items()) {
            const std::string where = std::string(name) + " " + key;
            catalogue->books[book][EntryNumber(key, where)] = ReadEntry(record, where);
        }
    }
    for (const auto& [field, value] : values.items()) {
        bool known = field == "about";
        for (const auto& [book, name] : bookNames) known = known || field == name;
        if (!known) Fail(field, "no routine reads this book");
    }
    return catalogue;
}

const CatalogueEntry* DialogueCatalogue::Find(CatalogueBook book, int number) const {
    auto entries = books.find(book);
    if (entries == books.end()) return nullptr;
    // The returned pointer leads into the map itself, so it is valid only while the catalogue
    // lives.
    auto entry = entries->second.find(number);
    return entry == entries->second.end() ? nullptr : &entry->second;
}

std::vector<int> DialogueCatalogue::Numbers(CatalogueBook book) const {
    std::vector<int> numbers;
    // The map is keyed by int, so 2 comes before 10, although the keys are text in the JSON.
    if (auto entries = books.find(book); entries != books.end())
        for (const auto& [number, entry] : entries->second) numbers.push_back(number);
    return numbers;
}
