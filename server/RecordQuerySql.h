#pragma once
#include <string>
#include <vector>

#include "Store.h"

// The SQL of a query over one record of every player, the same for both stores but for the mark of a parameter
// ('?' for SQLite, '$' for PostgreSQL). Parameter 1 is the record name, then come each condition's field name
// and value, then (for a query) the field of the order, when there is one, and the limit.
std::string QuerySql(const RecordQuery& query, char mark);
std::string CountSql(const std::vector<Condition>& where, char mark);
