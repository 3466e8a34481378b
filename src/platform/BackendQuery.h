#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/AsyncTask.h"
#include "platform/BackendObject.h"
#include "platform/BackendValue.h"

struct BackendConnection;

// A query on a class of the service ("UserData", "userMail"): conditions, a descending order and a limit.
// The service decides which fields may be filtered, sorted and returned.
class BackendQuery {
public:
    BackendQuery(std::weak_ptr<BackendConnection> connection, std::string className);

    BackendQuery& WhereEqualTo(const std::string& field, BackendValue value);
    BackendQuery& WhereNotEqualTo(const std::string& field, BackendValue value);
    BackendQuery& WhereGreaterThan(const std::string& field, BackendValue value);
    BackendQuery& OrderByDescending(const std::string& field);
    BackendQuery& Limit(int count);

    // The objects that meet the query.
    AsyncTask<std::vector<BackendObject>> FindAsync() const;
    // The first of them; fails with 101 when there is none.
    AsyncTask<BackendObject> FirstAsync() const;
    // How many objects meet the query.
    AsyncTask<int> CountAsync() const;
    // One object of the class by its id.
    AsyncTask<BackendObject> GetAsync(const std::string& objectId) const;

private:
    BackendQuery& Where(const std::string& field, const char* op, BackendValue value);
    nlohmann::json Body() const;
    std::weak_ptr<BackendConnection> connection;
    std::string className;
    nlohmann::json where = nlohmann::json::array();
    std::string order;
    int limit = -1;
};
