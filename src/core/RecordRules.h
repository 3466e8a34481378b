#pragma once
#include <vector>

#include "core/Dialogue.h"
#include "core/Item.h"
#include "core/Quest.h"

class SaveLoad;

// The record rules the game state leans on, until the records carry them themselves.
namespace RecordRules {
// Adds to an item's quantity, moving the current quest's progress when the quest counts this item, and
// refilling a crafted tool that is used up.
void AddItem(Item& item, int qty, SaveLoad& sl);
// The opening lines of a quest, one per portrait.
std::vector<Dialogue> GetQuestDialogues(const Quest& quest);
// A quest becoming current starts from no progress when it says so.
void LoadQuestFirstTime(Quest& quest);
}  // namespace RecordRules
