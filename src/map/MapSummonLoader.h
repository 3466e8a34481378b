#pragma once
#include <filesystem>
#include <memory>
#include <vector>

class CustomMap;
class RecordSet;
class SceneObject;

// The scripted objects of the story levels, data/map_summons.json (format in data/README.md): one template per
// named object, each level's summons that use them, and the story map's own two (the tutorial monster and the
// forest's bonus monster). A level that names a template twice, or two levels naming one, share its story
// record. A folder without the file has no scripted objects. A fault stops with the template or level and the
// field.
std::vector<std::shared_ptr<SceneObject>> LoadMapSummons(const std::filesystem::path& folder, const RecordSet& records,
                                                         const std::vector<std::shared_ptr<CustomMap>>& levels,
                                                         bool checkPictures);
