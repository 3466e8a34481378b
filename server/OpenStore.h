#pragma once
#include <memory>

#include "Settings.h"
#include "Store.h"

// The store that --db names: a PostgreSQL database for a postgresql:// URI, else an SQLite file, made when
// `mayCreate` (serving) and otherwise required to be there (the operator's commands).
std::unique_ptr<Store> OpenStore(const ServerSettings& settings, bool mayCreate);
