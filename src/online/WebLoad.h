#pragma once
#include <span>

#include "online/Web.h"

// The readers of the online load: each fills the game state from one of the account's records as the service
// sends it, and throws BackendReadError for a record that does not fit the game. Web::LoadAllOnLogin fetches the
// records and runs them in this order; the fuzz target of the cloud readers runs them on records of its own.
namespace WebLoad {

struct RecordLoad {
    const char* pointer;  // the record's pointer name ("user_userHeroes")
    Web::RecordReader read;
};

// The records read before the week's renewal, in reading order.
std::span<const RecordLoad> FirstRecords();
// The towns' taxes and liberation, read in a new week or in the same week.
Web::RecordReader TownsReader(bool newWeek);
// The towns' offers and quests, read only in the same week.
std::span<const RecordLoad> TownRecords();
// The records read after the towns.
std::span<const RecordLoad> LastRecords();

}  // namespace WebLoad
