#include "HttpServer.h"

#include <thread>

#include <httplib.h>
#include <sys/socket.h>

#include <chrono>
#include <ctime>
#include <iostream>
#include <mutex>

#include "ServiceError.h"

namespace {
using Handler = std::function<nlohmann::json(const httplib::Request&)>;

int StatusOf(int code) {
    switch (code) {
        case ErrorCode::ObjectNotFound: return 404;
        case ErrorCode::InvalidSessionToken: return 401;
        case ErrorCode::OperationForbidden: return 403;
        case ErrorCode::RequestLimitExceeded: return 429;
        case ErrorCode::ObjectTooLarge: return 413;
        case ErrorCode::InternalServerError: return 500;
        default: return 400;
    }
}

void LogLine(const std::string& line) {
    static std::mutex mutex;
    std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", std::gmtime(&now));
    std::lock_guard lock(mutex);
    std::cerr << stamp << " " << line << std::endl;
}

void Reply(httplib::Response& res, int code, const std::string& message) {
    res.status = StatusOf(code);
    res.set_content(nlohmann::json{{"code", code}, {"error", message}}.dump(), "application/json");
}

nlohmann::json Body(const httplib::Request& req) {
    if (req.body.empty()) return nlohmann::json::object();
    return nlohmann::json::parse(req.body);
}

std::string Text(const nlohmann::json& body, const char* name) {
    auto it = body.find(name);
    return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
}

nlohmann::json SessionJson(const Session& s) {
    return {{"userid", s.account.userid}, {"username", s.account.username}, {"sessionToken", s.token}};
}

nlohmann::json RecordJson(const std::string& name, const Record& r) {
    return {{"className", name == userDataRecord ? "UserData" : name}, {"objectId", name},
            {"fields", FieldsToJson(r.fields)}, {"version", r.version}};
}
}  // namespace

HttpServer::HttpServer(Service& service, const ServerSettings& settings) : service(service), settings(settings) {
    if (!settings.certFile.empty())
        server = std::make_unique<httplib::SSLServer>(settings.certFile.c_str(), settings.keyFile.c_str());
    else
        server = std::make_unique<httplib::Server>();
    if (!server->is_valid()) throw std::runtime_error("cannot set up the server (certificate or key unreadable?)");
    int threads = settings.threads;
    server->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    server->set_payload_max_length(settings.maxBodyBytes);
    // A connection holds its thread while it is kept alive: let idle ones go soon.
    server->set_keep_alive_max_count(1000);
    server->set_keep_alive_timeout(2);
    server->set_tcp_nodelay(true);
    // Only SO_REUSEADDR: the library's default SO_REUSEPORT would let a second server share the port.
    server->set_socket_options([this](int socket) {
        int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        listeningSocket = socket;
    });
    server->set_read_timeout(10, 0);
    server->set_logger([](const httplib::Request& req, const httplib::Response& res) {
        LogLine(req.method + " " + req.path + " " + std::to_string(res.status));
    });
    Routes();
}

HttpServer::~HttpServer() = default;

int HttpServer::Bind() {
    int port = settings.port == 0 ? server->bind_to_any_port(settings.host.c_str())
                                  : (server->bind_to_port(settings.host.c_str(), settings.port) ? settings.port : -1);
    // The library listens with a backlog of 5, so a burst of new connections waits a second for a retry:
    // listening again on the socket makes the queue as long as the system allows.
    if (port > 0 && listeningSocket >= 0) listen(listeningSocket, SOMAXCONN);
    return port;
}

void HttpServer::Serve() {
    server->listen_after_bind();
    served = true;
}
void HttpServer::Stop() {
    // A stop before the serving thread has begun listening would be lost, and that thread would then serve for
    // ever: wait until it runs.
    while (!server->is_running() && !served) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    server->stop();
}

void HttpServer::Routes() {
    auto wrap = [](Handler handler) {
        return [handler](const httplib::Request& req, httplib::Response& res) {
            try {
                res.set_content(handler(req).dump(), "application/json");
            } catch (const ServiceError& e) {
                Reply(res, e.code, e.what());
            } catch (const nlohmann::json::exception&) {
                Reply(res, ErrorCode::InvalidJson, "the request is not the JSON expected");
            } catch (const std::exception& e) {
                LogLine(std::string("internal error: ") + e.what());
                Reply(res, ErrorCode::InternalServerError, "internal error");
            }
        };
    };
    auto who = [this](const httplib::Request& req) { return service.Authenticate(req.get_header_value("X-Session-Token")); };
    auto& s = *server;

    s.Get("/health", wrap([](const httplib::Request&) { return nlohmann::json{{"status", "ok"}}; }));
    s.Post("/users/signup", wrap([this](const httplib::Request& req) {
        auto body = Body(req);
        Fields extra = FieldsFromJson(body.value("fields", nlohmann::json::object()));
        return SessionJson(service.SignUp(Text(body, "username"), Text(body, "password"), extra, req.remote_addr));
    }));
    s.Post("/users/login", wrap([this](const httplib::Request& req) {
        auto body = Body(req);
        return SessionJson(service.LogIn(Text(body, "username"), Text(body, "password"), req.remote_addr));
    }));
    s.Post("/users/resume", wrap([this](const httplib::Request& req) {
        AccountRow a = service.Resume(req.get_header_value("X-Session-Token"));
        return nlohmann::json{{"userid", a.userid}, {"username", a.username}};
    }));
    s.Post("/users/logout", wrap([this](const httplib::Request& req) {
        service.LogOut(req.get_header_value("X-Session-Token"));
        return nlohmann::json::object();
    }));
    s.Get("/users/me", wrap([who](const httplib::Request& req) {
        AccountRow a = who(req);
        return nlohmann::json{{"userid", a.userid}, {"username", a.username}};
    }));
    s.Get(R"(/records/([A-Za-z_]+))", wrap([this, who](const httplib::Request& req) {
        std::string name = req.matches[1];
        return RecordJson(name, service.ReadRecord(who(req), name));
    }));
    s.Post(R"(/records/([A-Za-z_]+))", wrap([this, who](const httplib::Request& req) {
        std::string name = req.matches[1];
        AccountRow account = who(req);
        return RecordJson(name, service.SaveRecord(account, name, Body(req)));
    }));
    s.Post(R"(/classes/([A-Za-z_]+)/query)", wrap([this, who](const httplib::Request& req) {
        AccountRow account = who(req);
        return service.Query(account, req.matches[1], Body(req));
    }));
    s.Get(R"(/classes/([A-Za-z_]+)/objects/([A-Za-z0-9_]+))", wrap([this, who](const httplib::Request& req) {
        return service.GetObject(who(req), req.matches[1], req.matches[2]);
    }));
    s.Delete(R"(/classes/([A-Za-z_]+)/objects/([A-Za-z0-9_]+))", wrap([this, who](const httplib::Request& req) {
        service.DeleteObject(who(req), req.matches[1], req.matches[2]);
        return nlohmann::json::object();
    }));
    s.Post(R"(/functions/([A-Za-z_]+))", wrap([this, who](const httplib::Request& req) {
        AccountRow account = who(req);
        return nlohmann::json{{"result", service.CallFunction(account, req.matches[1], Body(req))}};
    }));
    s.Post("/admin/mail", wrap([this](const httplib::Request& req) {
        if (!service.IsAdminToken(req.get_header_value("X-Admin-Token")))
            throw ServiceError(ErrorCode::OperationForbidden, "admin token required");
        auto body = Body(req);
        Letter letter{0, body.at("userid").get<int>(), Text(body, "title"), Text(body, "message"),
                      body.value("mailType", 0), body.value("typeNumber", 0), body.value("typeAmount", 0)};
        int64_t id = service.SendLetter(letter, "admin endpoint from " + req.remote_addr);
        return nlohmann::json{{"objectId", std::to_string(id)}};
    }));
}
