#pragma once
#include <string>
#include <vector>

class SaveLoad;

// The guide speaks the lines as one dialogue, with the guide's face of the shared helper.
void GuideSays(SaveLoad& sl, const std::vector<std::string>& lines);
