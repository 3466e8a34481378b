#pragma once
#include <memory>
#include <optional>
#include <string>

#include "Settings.h"
#include "Store.h"

// The store that --db names: a PostgreSQL database for a postgresql:// URI, else an SQLite file, made when
// `mayCreate` (serving) and otherwise required to be there (the operator's commands).
std::unique_ptr<Store> OpenStore(const ServerSettings& settings, bool mayCreate);

// On PostgreSQL every store thread holds a connection opened at the start. Without a count given, a serving
// store takes its default only where the database has room for it beside a few connections kept for the
// operator's commands, and otherwise as many as fit, saying so in the log.
void FitStoreThreadsToTheDatabase(ServerSettings& settings);
// The connections a PostgreSQL database still takes from clients; none when it cannot be asked.
std::optional<int> RoomOnTheDatabase(const std::string& uri);
// The threads that fit `room` free connections when `wanted` are asked for (at least one).
int StoreThreadsWithin(int wanted, int room);
