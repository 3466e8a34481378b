#pragma once

class ScriptedPlayer;

namespace Strength {

// What a player does in the castle to make the heroes stronger without a battle: the skill points spent at the
// mage tower's skill tree, the weapons fortified at the forge, the stars raised at the tavern. Taps only, from
// the castle's town and back to it.

// Every owned hero's unspent skill points spent along the tree's road: the first node whose stat suits the
// hero (its attack, else its health), then the branch to the first ability, the stat nodes after it, the
// second ability's branch, the legendary node's and the third ability's, as far as the points go.
void SpendTheSkillPoints(ScriptedPlayer& player);

// Every owned hero's weapon fortified at the blacksmith's forge, a level at a time in turns, while the
// materials and the gold pay for another try (a try may fail and still costs them).
void FortifyTheWeapons(ScriptedPlayer& player);

// Every owned hero's stars raised at the tavern while its crests and the gold pay for the next. (The Knight's
// star quest counts only a star raised while it is under way.)
void RaiseTheStars(ScriptedPlayer& player);

// All that the castle can make of the party now, as a player does between trips.
void StrengthenTheParty(ScriptedPlayer& player);
}  // namespace Strength
