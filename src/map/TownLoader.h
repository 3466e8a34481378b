#pragma once
#include <filesystem>

class RecordSet;
struct StoryLevels;

// The towns of data/towns.json and the stage-series spots of data/stage_series.json (formats in
// data/README.md), read onto the story levels and checked at start: a fault stops with a RecordError naming the
// file, the record and the field.
void LoadTownsAndStageSeries(const std::filesystem::path& folder, const RecordSet& records, StoryLevels& levels,
                             bool checkPictures = true);
