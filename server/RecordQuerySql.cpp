/*
 * Builds the text of the SQL that finds or counts players by the fields of one record. QuerySql
 * and CountSql share WhereSql, which turns each condition into a subquery on the fields table
 * through ConditionSql. Names, values and the limit stay out of the text as numbered parameters,
 * so the caller must bind them in the same order as the numbers are given here.
 */
#include "RecordQuerySql.h"

namespace {
std::string Param(char mark, int index) { return std::string(1, mark) + std::to_string(index); }

// The SQL test of one condition on a field of record r.
std::string ConditionSql(const Condition& c, const std::string& field, const std::string& value) {
    // The type of the condition's value picks the column. The type is also compared below, so a
    // condition with an Int does not match a field stored as a Float.
    std::string column = c.value.type == FieldValue::Type::Int     ? "ival"
                         : c.value.type == FieldValue::Type::Float ? "fval"
                                                                   : "tval";
    std::string match = "f.userid = r.userid AND f.record = r.name AND f.field = " + field +
                        " AND f.type = " + std::to_string(int(c.value.type));
    switch (c.op) {
        case Condition::Op::Equal: return "EXISTS(SELECT 1 FROM fields f WHERE " + match + " AND f." + column + " = " + value + ")";
        // This also holds for a player who lacks the field or keeps it under another type.
        case Condition::Op::NotEqual: return "NOT EXISTS(SELECT 1 FROM fields f WHERE " + match + " AND f." + column + " = " + value + ")";
        case Condition::Op::Greater: return "EXISTS(SELECT 1 FROM fields f WHERE " + match + " AND f." + column + " > " + value + ")";
    }
    return "FALSE";
}

std::string WhereSql(const std::vector<Condition>& where, char mark) {
    std::string sql = " WHERE r.name = " + Param(mark, 1);
    // Condition k takes parameters 2 + 2k and 3 + 2k: the first gets 2 and 3, the second 4 and 5.
    for (size_t k = 0; k < where.size(); ++k)
        sql += " AND " + ConditionSql(where[k], Param(mark, int(2 + 2 * k)), Param(mark, int(3 + 2 * k)));
    return sql;
}
}  // namespace

std::string QuerySql(const RecordQuery& query, char mark) {
    // With two conditions this is 6: an order takes 6 and leaves 7 to the limit, and without an
    // order the limit is 6.
    int next = int(2 + 2 * query.where.size());
    std::string sql = "SELECT r.userid FROM records r";
    if (query.orderDescending)
        sql += " LEFT JOIN fields o ON o.userid = r.userid AND o.record = r.name AND o.field = " + Param(mark, next++);
    sql += WhereSql(query.where, mark);
    // Players without the field come last in both stores (PostgreSQL would put them first).
    sql += query.orderDescending ? " ORDER BY COALESCE(o.ival, o.fval) DESC NULLS LAST, r.userid" : " ORDER BY r.userid";
    return sql + " LIMIT " + Param(mark, next);
}

std::string CountSql(const std::vector<Condition>& where, char mark) {
    return "SELECT COUNT(*) FROM records r" + WhereSql(where, mark);
}
