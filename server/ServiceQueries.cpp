/*
 * Answers reads, counts and removals on three classes, each with its own rule of access. UserData
 * of any player can be read, but filters and sorting are held to a policy and PublicUserData cuts
 * the answer down to the fields it lists. Letters are tied to the userid of `who`, and Master is a
 * single object made up on the spot. Conditions, limits and ids go through the Parse functions,
 * which refuse bad input before it reaches the store.
 */
#include <algorithm>
#include <set>

#include "Service.h"
#include "ServiceError.h"

// Queries on the classes the game reads: "UserData" (the leaderboard), "userMail" (letters) and "Master".

namespace {
// What a client may do with the "UserData" of other players.
struct ClassPolicy {
    // The comparisons allowed on each field; a field that is not here cannot be filtered on.
    std::map<std::string, std::set<Condition::Op>> filters;
    std::set<std::string> sortable;
    // The fields that leave the server, used both for what a query asks of the store and for what
    // PublicUserData lets through.
    std::vector<std::string> returned;
};

const ClassPolicy& UserDataPolicy() {
    using Op = Condition::Op;
    static const ClassPolicy policy{
        {{"userid", {Op::Equal, Op::NotEqual, Op::Greater}},
         {"power", {Op::Equal, Op::NotEqual, Op::Greater}},
         {"username", {Op::Equal}}},
        {"power"},
        {"userid", "username", "power", "portrait"}};
    return policy;
}

Condition::Op ParseOp(const std::string& op) {
    if (op == "eq") return Condition::Op::Equal;
    if (op == "ne") return Condition::Op::NotEqual;
    if (op == "gt") return Condition::Op::Greater;
    throw ServiceError(ErrorCode::InvalidQuery, "unknown condition " + op);
}

std::vector<Condition> ParseWhere(const nlohmann::json& body) {
    std::vector<Condition> where;
    const auto& list = body.value("where", nlohmann::json::array());
    if (!list.is_array() || list.size() > 8) throw ServiceError(ErrorCode::InvalidQuery, "where is a short list");
    for (const auto& c : list) {
        // The order of the tests matters: indexing a constant JSON object by a key it lacks is
        // undefined, so each key is looked for before it is read.
        if (!c.is_object() || !c.contains("field") || !c["field"].is_string() || !c.contains("op") ||
            !c["op"].is_string() || !c.contains("value"))
            throw ServiceError(ErrorCode::InvalidQuery, "a condition has field, op and value");
        where.push_back({c["field"].get<std::string>(), ParseOp(c["op"].get<std::string>()), FieldValueFromJson(c["value"])});
    }
    return where;
}

// A missing limit means the cap and a larger one is cut to it: with a cap of 1000, 5000 gives
// 1000. Zero is kept and a negative number is refused.
int ParseLimit(const nlohmann::json& body, int cap) {
    const auto& limit = body.value("limit", nlohmann::json(cap));
    if (!limit.is_number_integer() || limit.get<int64_t>() < 0) throw ServiceError(ErrorCode::InvalidQuery, "bad limit");
    // The smaller is taken in 64 bits, before the cast: 4294967301 would otherwise become 5
    // instead of the cap.
    return static_cast<int>(std::min<int64_t>(limit.get<int64_t>(), cap));
}

nlohmann::json PublicUserData(int userid, const Fields& fields) {
    Fields shown;
    // A field the record lacks is left out of the answer, not sent as null. GetObject passes a
    // whole record here, so this loop is what keeps its other fields from other players.
    for (const std::string& name : UserDataPolicy().returned)
        if (auto it = fields.find(name); it != fields.end()) shown[name] = it->second;
    return {{"className", "UserData"}, {"objectId", std::to_string(userid)}, {"fields", FieldsToJson(shown)}};
}

nlohmann::json LetterObject(const Letter& l) {
    Fields fields{{"userid", FieldValue::Int(l.userid)},        {"title", FieldValue::Text(l.title)},
                  {"Message", FieldValue::Text(l.message)},     {"mailType", FieldValue::Int(l.mailType)},
                  {"typeNumber", FieldValue::Int(l.typeNumber)}, {"typeAmount", FieldValue::Int(l.typeAmount)}};
    return {{"className", "userMail"}, {"objectId", std::to_string(l.id)}, {"fields", FieldsToJson(fields)}};
}

// Eighteen digits at most stay below the largest 64-bit number, so stoll cannot overflow. Signs
// and spaces are refused, while "007" reads as 7. A malformed id gets the same answer as one that
// does not exist.
int64_t ParseId(const std::string& id) {
    if (id.empty() || id.size() > 18 || id.find_first_not_of("0123456789") != std::string::npos)
        throw ServiceError(ErrorCode::ObjectNotFound, "no such object");
    return std::stoll(id);
}
}  // namespace

nlohmann::json Service::Query(const AccountRow& who, const std::string& className, const nlohmann::json& body) {
    if (!body.is_object()) throw ServiceError(ErrorCode::InvalidJson, "a query is an object");
    if (className == "UserData") return QueryUserData(body);
    if (className == "userMail") return QueryMail(who, body);
    throw ServiceError(ErrorCode::OperationForbidden, "class " + className + " cannot be queried");
}

nlohmann::json Service::QueryUserData(const nlohmann::json& body) {
    const ClassPolicy& policy = UserDataPolicy();
    std::vector<Condition> where = ParseWhere(body);
    // Both the field and the comparison must be allowed: "username" may be tested for equality,
    // but "greater than" on it is refused.
    for (const Condition& c : where) {
        auto it = policy.filters.find(c.field);
        if (it == policy.filters.end() || !it->second.count(c.op))
            throw ServiceError(ErrorCode::OperationForbidden, "UserData cannot be filtered that way on " + c.field);
    }
    // A count covers all the matches: it returns before "limit" and "order" are looked at, so even
    // a bad limit does not refuse it.
    if (body.value("count", false)) return {{"count", store.CountRecords(userDataRecord, where)}};
    RecordQuery query{where, std::nullopt, ParseLimit(body, config.maxQueryLimit), policy.returned};
    if (body.contains("order")) {
        if (!body["order"].is_string() || !policy.sortable.count(body["order"].get<std::string>()))
            throw ServiceError(ErrorCode::OperationForbidden, "UserData cannot be sorted that way");
        // Sorting goes one way, from the highest down, and QuerySql breaks ties by userid.
        query.orderDescending = body["order"].get<std::string>();
    }
    nlohmann::json results = nlohmann::json::array();
    for (auto& [userid, fields] : store.QueryRecords(userDataRecord, query)) results.push_back(PublicUserData(userid, fields));
    return {{"results", results}};
}

nlohmann::json Service::QueryMail(const AccountRow& who, const nlohmann::json& body) {
    // The conditions only confirm whose letters are meant. With none at all the answer is the
    // same, since the store is asked for the letters of `who` in either case.
    for (const Condition& c : ParseWhere(body)) {
        if (c.field != "userid" || c.op != Condition::Op::Equal)
            throw ServiceError(ErrorCode::InvalidQuery, "letters are found by userid only");
        if (!(c.value == FieldValue::Int(who.userid)))
            throw ServiceError(ErrorCode::OperationForbidden, "only your own letters");
    }
    if (body.contains("order")) throw ServiceError(ErrorCode::InvalidQuery, "letters come in arrival order");
    auto letters = store.Letters(who.userid, ParseLimit(body, 1000));
    // This counts the letters fetched under the limit, unlike the count in QueryUserData, which
    // has no limit.
    if (body.value("count", false)) return {{"count", letters.size()}};
    nlohmann::json results = nlohmann::json::array();
    for (const Letter& l : letters) results.push_back(LetterObject(l));
    return {{"results", results}};
}

nlohmann::json Service::GetObject(const AccountRow& who, const std::string& className, const std::string& id) {
    if (className == "Master") {
        if (id != "master") throw ServiceError(ErrorCode::ObjectNotFound, "no such object");
        // The object is built from the last player id at each call; no record is read for it.
        return {{"className", "Master"}, {"objectId", "master"},
                {"fields", FieldsToJson({{"autoIncrement", FieldValue::Int(store.LastUserId())}})}};
    }
    if (className == "UserData") {
        int64_t userid = ParseId(id);
        // Tested before the cast to int, which would turn 4294967297 into 1 and answer with
        // another player's data.
        if (userid > INT32_MAX) throw ServiceError(ErrorCode::ObjectNotFound, "no such object");
        auto record = store.ReadRecord(static_cast<int>(userid), userDataRecord);
        if (!record) throw ServiceError(ErrorCode::ObjectNotFound, "no such object");
        return PublicUserData(static_cast<int>(userid), record->fields);
    }
    if (className == "userMail") {
        auto letter = store.FindLetter(ParseId(id));
        // A letter of another player gets the same answer as a missing one, so the ids of others'
        // letters cannot be found out by trying.
        if (!letter || letter->userid != who.userid) throw ServiceError(ErrorCode::ObjectNotFound, "no such object");
        return LetterObject(*letter);
    }
    throw ServiceError(ErrorCode::OperationForbidden, "class " + className + " cannot be read");
}

nlohmann::json Service::AcknowledgeLetters(const AccountRow& who, const nlohmann::json& body) {
    constexpr size_t maxIds = 1000;
    if (!body.is_object() || !body.contains("ids") || !body["ids"].is_array() || body["ids"].size() > maxIds)
        throw ServiceError(ErrorCode::InvalidJson, "ids is a list of at most 1000 letter ids");
    std::vector<int64_t> ids;
    // The ids are all parsed before the store is called, so one malformed id refuses the list and
    // no letter is removed. With an id such as "12x" among good ones, the good ones stay as well.
    for (const auto& id : body["ids"]) {
        if (!id.is_string()) throw ServiceError(ErrorCode::InvalidJson, "a letter id is a text");
        ids.push_back(ParseId(id.get<std::string>()));
    }
    return {{"acknowledged", store.AcknowledgeLetters(who.userid, ids)}};
}

void Service::DeleteObject(const AccountRow& who, const std::string& className, const std::string& id) {
    if (className != "userMail") throw ServiceError(ErrorCode::OperationForbidden, "only letters can be removed");
    // The player's id goes along with the letter's, and a false result becomes ObjectNotFound.
    // AcknowledgeLetters differs here: it passes over such ids and gives a count.
    if (!store.DeleteLetter(who.userid, ParseId(id))) throw ServiceError(ErrorCode::ObjectNotFound, "no such object");
}
