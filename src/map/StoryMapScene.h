#pragma once

class RecordSet;
class SceneAssembly;
class StoryMap;

// The obstacle panel, the raft's menus and scene, and the cutscene figures of the story map.
void LayOutStoryExtras(SceneAssembly& scene, StoryMap& story, const RecordSet& records);
