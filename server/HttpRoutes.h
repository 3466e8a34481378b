#pragma once
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Service.h"
#include "ServiceLog.h"

// A request as the routes see it: no more of HTTP than the service reads.
struct HttpRequest {
    std::string method, path, body, remoteAddress;
    std::string sessionToken;  // X-Session-Token
    std::string adminToken;    // X-Admin-Token
    std::vector<std::string> matches;  // the captures of the route's pattern
};

struct HttpReply {
    int status = 200;
    std::string body;  // JSON
};

// An answer still to be made: the connection makes it on its own thread, so that the store's thread that hands
// answers back only hands them.
using MakeReply = std::function<HttpReply()>;

// The JSON answer of an error code, with the HTTP status that goes with it.
HttpReply ErrorReply(int code, const std::string& message);

// The service's endpoints: each answers JSON, and a refusal answers {"code", "error"}.
class HttpRoutes {
public:
    explicit HttpRoutes(Service& service);
    // Runs the route of the request (on a database thread: it may wait for the store) and hands its answer on,
    // before returning or, for a save, from the store's writer once the save is durable.
    void Answer(HttpRequest request, std::function<void(MakeReply)> answer) const;

private:
    // Hands a route's answer on.
    using Reply = std::function<void(MakeReply)>;
    using Handler = std::function<nlohmann::json(const HttpRequest&)>;
    // A route that hands its outcome on when it has it, perhaps after returning.
    using LaterHandler = std::function<void(const HttpRequest&, Reply)>;
    struct Route {
        std::string method;
        std::string prefix;  // the pattern's literal start: most routes are passed over without the regex
        std::regex pattern;
        LaterHandler handler;
    };
    void Add(const std::string& method, const std::string& pattern, Handler handler);
    void AddLater(const std::string& method, const std::string& pattern, LaterHandler handler);
    AccountRow Who(const HttpRequest& request) const;

    Service& service;
    std::vector<Route> routes;
};
