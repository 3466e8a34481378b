/*
 * Gathers conditions, an order and a limit, and turns them into the JSON body of a query request
 * whose reply becomes objects or a count. The chained setters only change the query; requests
 * leave from the Async methods. Reply callbacks capture copies of what they need, never the query
 * itself, so a temporary query may be gone before the answer arrives.
 */
#include "platform/BackendQuery.h"

#include "platform/BackendConnection.h"

BackendQuery::BackendQuery(std::weak_ptr<BackendConnection> connection, std::string className)
    : connection(std::move(connection)), className(std::move(className)) {}

// Conditions add up in call order, whereas a repeated order or limit replaces the one before.
BackendQuery& BackendQuery::Where(const std::string& field, const char* op, BackendValue value) {
    where.push_back({{"field", field}, {"op", op}, {"value", BackendValueToJson(value)}});
    return *this;
}

BackendQuery& BackendQuery::WhereEqualTo(const std::string& field, BackendValue value) {
    return Where(field, "eq", std::move(value));
}
BackendQuery& BackendQuery::WhereNotEqualTo(const std::string& field, BackendValue value) {
    return Where(field, "ne", std::move(value));
}
BackendQuery& BackendQuery::WhereGreaterThan(const std::string& field, BackendValue value) {
    return Where(field, "gt", std::move(value));
}

BackendQuery& BackendQuery::OrderByDescending(const std::string& field) {
    order = field;
    return *this;
}

BackendQuery& BackendQuery::Limit(int count) {
    limit = count;
    return *this;
}

nlohmann::json BackendQuery::Body() const {
    nlohmann::json body{{"where", where}};
    if (!order.empty()) body["order"] = order;
    // A negative limit means none was set and is left out; 0 is sent as a real limit.
    if (limit >= 0) body["limit"] = limit;
    return body;
}

AsyncTask<std::vector<BackendObject>> BackendQuery::FindAsync() const {
    AsyncTask<std::vector<BackendObject>> task;
    auto weak = connection;
    std::string cls = className;
    SendForTask<std::vector<BackendObject>>(
        connection, {"POST", "/classes/" + className + "/query", Body()}, task,
        [weak, cls](const nlohmann::json& body) {
            std::vector<BackendObject> objects;
            for (const auto& o : body.at("results"))
                objects.push_back(BackendObject::OfClass(weak, cls, o.at("objectId").get<std::string>(), &o.at("fields")));
            return objects;
        });
    return task;
}

AsyncTask<BackendObject> BackendQuery::FirstAsync() const {
    AsyncTask<BackendObject> first;
    // The limit of 1 goes on a copy, so this query keeps its own; the copy may die on return,
    // since FindAsync has already built its request.
    BackendQuery one = *this;
    one.Limit(1).FindAsync().ContinueWith([first](const AsyncTask<std::vector<BackendObject>>& found) mutable {
        if (found.IsFaulted()) first.Fail(found.ErrorCode(), found.ErrorMessage());
        else if (found.Result().empty()) first.Fail(BackendErrorCode::ObjectNotFound, "no object meets the query");
        else first.Complete(found.Result().front());
    });
    return first;
}

AsyncTask<int> BackendQuery::CountAsync() const {
    AsyncTask<int> task;
    nlohmann::json body = Body();
    body["count"] = true;
    SendForTask<int>(connection, {"POST", "/classes/" + className + "/query", std::move(body)}, task,
                     [](const nlohmann::json& reply) { return reply.at("count").get<int>(); });
    return task;
}

AsyncTask<BackendObject> BackendQuery::GetAsync(const std::string& objectId) const {
    AsyncTask<BackendObject> task;
    // The id becomes part of the path, where a slash would name another route, so an empty id or
    // one like "a/b" fails here without a request. The query's conditions play no part in this
    // lookup.
    bool plain = !objectId.empty() && objectId.find_first_not_of(
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_") == std::string::npos;
    if (!plain) {
        task.Fail(BackendErrorCode::ObjectNotFound, "no object " + objectId);
        return task;
    }
    auto weak = connection;
    std::string cls = className;
    SendForTask<BackendObject>(connection, {"GET", "/classes/" + className + "/objects/" + objectId, nullptr}, task,
                               [weak, cls, objectId](const nlohmann::json& body) {
                                   return BackendObject::OfClass(weak, cls, objectId, &body.at("fields"));
                               });
    return task;
}
