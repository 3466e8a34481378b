#pragma once
#include <string>

// What the content-pack test needs to know of one sprite set, kept apart from the record headers.
struct SpriteSetSummary {
    bool loaded = false;
    std::string error;
    int frames = 0;
    int width = 0;
    int height = 0;
    int fewestColours = 0;  // the smallest number of distinct opaque colours in any of its frames
};

// Loads a set of data/sprites/ by name and summarises it.
SpriteSetSummary SummariseSpriteSet(const std::string& name);
