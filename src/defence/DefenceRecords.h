#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "defence/CustomDefMap.h"

class RecordSet;

// The authored defence content of data/defence.json: the enemy templates, then the kingdoms with their levels
// and waves, checked as they are read.
struct DefenceRecords {
    static constexpr const char* fileName = "defence.json";

    std::vector<CustomDefMap> kingdoms;  // index = kingdom number
    std::vector<int> unlockQuestNums;    // per kingdom: the main quest that opens it, 9999 for none yet

    // Reads the file of a data folder against the other records (monsters, items, defence skills). Stops with a
    // RecordError naming the kingdom (or enemy) and the field on any content fault: a grid of the wrong size,
    // no walking route from the start to the castle, no fly route for a level with flyers, a kingdom without
    // levels or a first level without waves, an index outside its list.
    static DefenceRecords Load(const std::filesystem::path& folder, const RecordSet& records);
    // The same from the file's document; file names the source in messages.
    static DefenceRecords Read(const nlohmann::json& document, const std::string& file, const RecordSet& records);
};
