/*
 * Maps requests to calls on the service through a table of routes that the constructor fills.
 * Answer looks for the first route whose method and whole path match, stores the captures in the
 * request and runs the handler, which hands on a MakeReply. Handlers added with Add return JSON or
 * throw, and are finished before Answer returns; the record save goes through AddLater and hands
 * its outcome on from the service's callback. Exceptions from either kind are turned into a status
 * and an error body by ReplyOf.
 */
#include "HttpRoutes.h"

#include <climits>

#include "ServiceError.h"

namespace {
int StatusOf(int code) {
    switch (code) {
        case ErrorCode::ObjectNotFound: return 404;
        case ErrorCode::InvalidSessionToken: return 401;
        case ErrorCode::OperationForbidden: return 403;
        case ErrorCode::RequestLimitExceeded: return 429;
        case ErrorCode::ObjectTooLarge: return 413;
        case ErrorCode::InternalServerError: return 500;
        // Codes not listed are the request's own fault, such as InvalidJson, ValidationError and
        // IncorrectType.
        default: return 400;
    }
}

// An empty body counts as {}, so a POST without one still reaches its handler. Malformed JSON
// throws nlohmann's parse error, which ReplyOf answers as InvalidJson.
nlohmann::json Body(const HttpRequest& req) {
    if (req.body.empty()) return nlohmann::json::object();
    return nlohmann::json::parse(req.body);
}

// A missing member and one of another type both give an empty string: {"username": 5} reads as "",
// and it is left to the service to judge it.
std::string Text(const nlohmann::json& body, const char* name) {
    auto it = body.find(name);
    return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A whole number of the body that must fit the 32 bits it is kept in; a larger one is refused, never wrapped.
int Int32(const nlohmann::json& body, const char* name, std::optional<int> fallback) {
    auto it = body.find(name);
    // The fallback stands in only for an absent member; null or 1.5 is refused even where there is
    // a fallback.
    if (it == body.end() && fallback) return *fallback;
    if (it == body.end() || !it->is_number_integer())
        throw ServiceError(ErrorCode::InvalidJson, std::string(name) + " must be a whole number");
    // Unsigned values are compared as unsigned, because 18446744073709551615 read as int64_t would
    // be -1 and seem to fit.
    bool fits = it->is_number_unsigned() ? it->get<uint64_t>() <= uint64_t(INT_MAX)
                                         : it->get<int64_t>() >= INT_MIN && it->get<int64_t>() <= INT_MAX;
    if (!fits) throw ServiceError(ErrorCode::ValidationError, std::string(name) + " out of range");
    return static_cast<int>(it->get<int64_t>());
}

nlohmann::json SessionJson(const Session& s) {
    return {{"userid", s.account.userid}, {"username", s.account.username}, {"sessionToken", s.token}};
}

nlohmann::json AccountJson(const AccountRow& a) { return {{"userid", a.userid}, {"username", a.username}}; }

// The answer of a route's outcome: its JSON, or the refusal it throws.
HttpReply ReplyOf(const std::function<nlohmann::json()>& result) {
    try {
        return {200, result().dump()};
    } catch (const ServiceError& e) {
        return ErrorReply(e.code, e.what());
    } catch (const nlohmann::json::exception&) {
        // Must stand before the std::exception handler, its base class, or bad JSON would be
        // answered as an internal error.
        return ErrorReply(ErrorCode::InvalidJson, "the request is not the JSON expected");
    } catch (const std::exception& e) {
        // The cause goes to the log only; the client gets a fixed text.
        LogLine(std::string("internal error: ") + e.what());
        return ErrorReply(ErrorCode::InternalServerError, "internal error");
    }
}

nlohmann::json RecordJson(const std::string& name, const Record& r) {
    return {{"className", name == userDataRecord ? "UserData" : name}, {"objectId", name},
            {"fields", FieldsToJson(r.fields)}, {"version", r.version}};
}

// The answer of a refusal thrown.
HttpReply Refusal(std::exception_ptr error) {
    // Rethrows inside ReplyOf, so a stored exception is mapped by the same rules as one thrown by
    // a handler.
    return ReplyOf([error]() -> nlohmann::json { std::rethrow_exception(error); });
}

MakeReply Ready(HttpReply reply) {
    // Moves the reply out when called, so the result is good for one call only.
    return [reply = std::move(reply)]() mutable { return std::move(reply); };
}

// The outcome of a save, taken from the store's call while it lasts; the record's JSON is made by the connection.
MakeReply SavedReply(const std::string& name, const std::function<Record()>& saved) {
    try {
        // The init-capture runs saved() here, during the store's call, and keeps the record by
        // value. Only the JSON is left for the later call, and a failed save throws here into the
        // catch below.
        return [name, record = saved()] { return ReplyOf([&] { return RecordJson(name, record); }); };
    } catch (...) {
        return Ready(Refusal(std::current_exception()));
    }
}
}  // namespace

HttpReply ErrorReply(int code, const std::string& message) {
    return {StatusOf(code), nlohmann::json{{"code", code}, {"error", message}}.dump()};
}

void HttpRoutes::Answer(HttpRequest request, std::function<void(MakeReply)> answer) const {
    for (const Route& route : routes) {
        std::smatch m;
        // The cheap comparisons come first. The regex must match the whole path, so /records/a/b
        // finds no route; a known path with the wrong method also ends in the 404 below.
        if (route.method != request.method || request.path.compare(0, route.prefix.size(), route.prefix) != 0 ||
            !std::regex_match(request.path, m, route.pattern))
            continue;
        // Skips m[0], the whole match: /classes/userMail/objects/12 gives matches {"userMail",
        // "12"}.
        request.matches.assign(m.begin() + 1, m.end());
        try {
            // The handler gets its own copy of answer, so the one here can still carry the refusal
            // if it throws.
            route.handler(request, answer);
        } catch (...) {
            // Refused before its outcome was handed on.
            answer(Ready(Refusal(std::current_exception())));
        }
        return;
    }
    answer(Ready(ErrorReply(ErrorCode::ObjectNotFound, "no such endpoint")));
}

void HttpRoutes::Add(const std::string& method, const std::string& pattern, Handler handler) {
    AddLater(method, pattern, [handler = std::move(handler)](const HttpRequest& req, const Reply& reply) {
        reply(Ready(ReplyOf([&] { return handler(req); })));
    });
}

void HttpRoutes::AddLater(const std::string& method, const std::string& pattern, LaterHandler handler) {
    // The prefix ends at the first parenthesis, or is the whole pattern if there is none:
    // /records/([A-Za-z_]+) gives /records/. It is compared literally, so a pattern may hold no
    // regex operators before its first group.
    routes.push_back({method, pattern.substr(0, pattern.find('(')), std::regex(pattern), std::move(handler)});
}

AccountRow HttpRoutes::Who(const HttpRequest& req) const { return service.Authenticate(req.sessionToken); }

// The handlers capture this, so the object must stay where it was built for as long as requests
// are answered.
HttpRoutes::HttpRoutes(Service& service) : service(service) {
    Add("GET", "/health", [](const HttpRequest&) { return nlohmann::json{{"status", "ok"}}; });
    Add("POST", "/users/signup", [this](const HttpRequest& req) {
        auto body = Body(req);
        // Absent fields mean none; fields present but not an object, null included, are refused by
        // FieldsFromJson.
        Fields extra = FieldsFromJson(body.value("fields", nlohmann::json::object()));
        return SessionJson(this->service.SignUp(Text(body, "username"), Text(body, "password"), extra, req.remoteAddress));
    });
    Add("POST", "/users/login", [this](const HttpRequest& req) {
        auto body = Body(req);
        return SessionJson(this->service.LogIn(Text(body, "username"), Text(body, "password"), req.remoteAddress));
    });
    Add("POST", "/users/resume", [this](const HttpRequest& req) { return AccountJson(this->service.Resume(req.sessionToken)); });
    Add("POST", "/users/logout", [this](const HttpRequest& req) {
        this->service.LogOut(req.sessionToken);
        return nlohmann::json::object();
    });
    Add("GET", "/users/me", [this](const HttpRequest& req) { return AccountJson(Who(req)); });
    Add("GET", R"(/records/([A-Za-z_]+))", [this](const HttpRequest& req) {
        return RecordJson(req.matches[0], this->service.ReadRecord(Who(req), req.matches[0]));
    });
    // Answered by the store's writer once the save is durable: no thread waits for the commit.
    AddLater("POST", R"(/records/([A-Za-z_]+))", [this](const HttpRequest& req, Reply reply) {
        // A statement of its own, since the order in which arguments are evaluated is unspecified:
        // the session is checked before the body is parsed.
        AccountRow account = Who(req);
        // The callback may run after the request is gone, so it owns copies of the name and the
        // reply.
        this->service.SaveRecordThen(account, req.matches[0], Body(req),
                                     [name = req.matches[0], reply = std::move(reply)](const std::function<Record()>& saved) {
                                         reply(SavedReply(name, saved));
                                     });
    });
    // The game has stored these letters: only now do they leave the mailbox on the service.
    Add("POST", "/classes/userMail/acknowledge", [this](const HttpRequest& req) {
        AccountRow account = Who(req);
        return this->service.AcknowledgeLetters(account, Body(req));
    });
    Add("POST", R"(/classes/([A-Za-z_]+)/query)", [this](const HttpRequest& req) {
        AccountRow account = Who(req);
        return this->service.Query(account, req.matches[0], Body(req));
    });
    Add("GET", R"(/classes/([A-Za-z_]+)/objects/([A-Za-z0-9_]+))", [this](const HttpRequest& req) {
        return this->service.GetObject(Who(req), req.matches[0], req.matches[1]);
    });
    // Objects of classes are only read: a player writes through the records, the operator sends letters.
    for (const char* method : {"POST", "PUT"})
        Add(method, R"(/classes/([A-Za-z_]+)/objects/([A-Za-z0-9_]+))", [this](const HttpRequest& req) -> nlohmann::json {
            // Lets a refusal of the session come before the general one.
            Who(req);
            throw ServiceError(ErrorCode::OperationForbidden, req.matches[0] + " cannot be written");
        });
    Add("DELETE", R"(/classes/([A-Za-z_]+)/objects/([A-Za-z0-9_]+))", [this](const HttpRequest& req) {
        this->service.DeleteObject(Who(req), req.matches[0], req.matches[1]);
        return nlohmann::json::object();
    });
    Add("POST", R"(/functions/([A-Za-z_]+))", [this](const HttpRequest& req) {
        AccountRow account = Who(req);
        return nlohmann::json{{"result", this->service.CallFunction(account, req.matches[0], Body(req))}};
    });
    Add("POST", "/admin/mail", [this](const HttpRequest& req) {
        // Checked before the body is parsed, so without the token a caller learns nothing about
        // its form.
        if (!this->service.IsAdminToken(req.adminToken))
            throw ServiceError(ErrorCode::OperationForbidden, "admin token required");
        auto body = Body(req);
        // Only userid is required: the other numbers default to 0 and missing texts to empty.
        Letter letter{0, Int32(body, "userid", std::nullopt), Text(body, "title"), Text(body, "message"),
                      Int32(body, "mailType", 0), Int32(body, "typeNumber", 0), Int32(body, "typeAmount", 0)};
        int64_t id = this->service.SendLetter(letter, "admin endpoint from " + req.remoteAddress);
        // The id goes out as text, the form in which the object routes take it from the path.
        return nlohmann::json{{"objectId", std::to_string(id)}};
    });
}
