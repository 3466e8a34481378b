/*
 * Runs the backend's command line: it serves over HTTP, sends a letter or restores a record, and
 * turns the outcome into an exit code. BackendMain picks the command and catches what it throws.
 * The mail and restore commands take their own options out of the arguments first, because the
 * settings are then read from what is left. Each command builds a Backend for its own run, so the
 * store and service live just as long as the command.
 */
#include "Cli.h"

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <map>
#include <optional>
#include <thread>

#include "HttpServer.h"
#include "Passwords.h"
#include "ServiceError.h"
#include "OpenStore.h"

namespace {
const char* usage = R"(usage:
  backend serve [options]
      serves the game's accounts, records, queries and letters
  backend mail send (--user NAME | --userid N) --title TEXT [--message TEXT]
                    [--type N --number N --amount N] [options]
      puts a letter into one player's mailbox (types: 0 none, 1 item, 2 hero tokens,
      3 gold (number 0) or gems (number 1), 4 hero reset, 5 correction)
  backend restore --user NAME --record NAME [--version N] [options]
      without --version lists the kept versions of the record; with it puts that one back
options (each also from the environment variable shown):
)";

// Takes the named options out of args, leaving the rest for the settings.
std::map<std::string, std::string> TakeOptions(std::vector<std::string>& args, const std::vector<std::string>& names) {
    std::map<std::string, std::string> taken;
    for (size_t i = 0; i < args.size();) {
        // The value is whatever follows the name, even if it looks like an option: "--title
        // --user" gives the title "--user". When a name is repeated, the last value wins.
        bool known = std::find(names.begin(), names.end(), args[i]) != names.end();
        if (known && i + 1 < args.size()) {
            taken[args[i]] = args[i + 1];
            // Erasing the pair moves the next argument to position i, so i advances only past
            // arguments that are left in place.
            args.erase(args.begin() + i, args.begin() + i + 2);
        } else if (known) {
            throw std::runtime_error(args[i] + " needs a value");
        } else {
            ++i;
        }
    }
    return taken;
}

int Integer(const std::map<std::string, std::string>& options, const std::string& name, int fallback) {
    auto it = options.find(name);
    if (it == options.end()) return fallback;
    size_t used = 0;
    long long v = 0;
    try {
        v = std::stoll(it->second, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // The whole text must be used: "12x" reads as 12 with 2 of 3 characters used and is refused.
    // Text that stoll can't read, or that is too big even for long long, leaves used at 0 and gets
    // the same message.
    if (used == 0 || used != it->second.size()) throw std::runtime_error(name + " needs a whole number, not " + it->second);
    // Reading into long long first lets a number such as 3000000000 be reported as out of range
    // instead of being cut down to an int.
    if (v < INT_MIN || v > INT_MAX) throw std::runtime_error(name + " is out of range: " + it->second);
    return static_cast<int>(v);
}

std::string Required(const std::map<std::string, std::string>& options, const std::string& name) {
    auto it = options.find(name);
    if (it == options.end()) throw std::runtime_error(name + " is required");
    return it->second;
}

// The store and service of the settings; serving makes an SQLite database when it is not there yet.
struct Backend {
    Backend(const ServerSettings& settings, bool mayCreate)
        : store(OpenStore(settings, mayCreate)), service(*store, settings, AccountTemplate::Load(settings.templatePath)) {}
    // Must stay declared before service: members are initialised in this order, and service is
    // built from *store.
    std::unique_ptr<Store> store;
    Service service;
};

int Serve(std::vector<std::string> args) {
    ServerSettings settings = ServerSettings::FromEnvironmentAndOptions(args);
    FitStoreThreadsToTheDatabase(settings);
    // Stop on SIGINT or SIGTERM, waited for by a thread of our own so that stopping runs outside a signal handler.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // Blocked before the store, service and server are built, because new threads inherit the
    // mask. A thread started earlier could still take the signal and end the process without Stop.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    Backend backend(settings, true);
    HttpServer http(backend.service, settings);
    int port = http.Bind();
    // Checked before stopper exists: leaving by exception with a joinable thread would terminate
    // the process.
    if (port < 0) throw std::runtime_error("cannot listen on " + settings.host + ":" + std::to_string(settings.port));
    std::thread stopper([&] {
        int received = 0;
        sigwait(&signals, &received);
        http.Stop();
    });
    std::cerr << "backend listening on " << (settings.certFile.empty() ? "http://" : "https://") << settings.host << ":"
              << port << std::endl;
    http.Serve();
    // Serve may return without a signal, with stopper still in sigwait, and join would then never
    // finish. This SIGTERM wakes it. If stopper has already woken, the signal stays blocked and
    // does no harm to the exit.
    pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    return 0;
}

int SendMail(std::vector<std::string> args) {
    auto o = TakeOptions(args, {"--user", "--userid", "--title", "--message", "--type", "--number", "--amount"});
    ServerSettings settings = ServerSettings::FromEnvironmentAndOptions(args);
    Backend backend(settings, false);
    // The name wins when both options are given. With neither, the fallback of -1 leads to the
    // error below, as does a negative --userid.
    int userid = o.count("--user") ? backend.service.UserIdOf(o["--user"]) : Integer(o, "--userid", -1);
    if (userid < 0) throw std::runtime_error("--user or --userid is required");
    Letter letter{0, userid, Required(o, "--title"), o.count("--message") ? o["--message"] : "",
                  Integer(o, "--type", 0), Integer(o, "--number", 0), Integer(o, "--amount", 0)};
    const char* user = std::getenv("USER");
    // The second argument records where the letter came from; USER may be unset, and then only
    // "command line" is passed.
    int64_t id = backend.service.SendLetter(letter, std::string("command line") + (user ? " by " + std::string(user) : ""));
    std::cout << "letter " << id << " sent to player " << userid << std::endl;
    return 0;
}

int Restore(std::vector<std::string> args) {
    auto o = TakeOptions(args, {"--user", "--record", "--version"});
    ServerSettings settings = ServerSettings::FromEnvironmentAndOptions(args);
    Backend backend(settings, false);
    std::string user = Required(o, "--user"), record = Required(o, "--record");
    // Listing returns here, before Restore is called, so leaving out the version changes no
    // record.
    if (!o.count("--version")) {
        for (const RecordVersion& v : backend.service.Versions(user, record))
            std::cout << "version " << v.version << " saved " << v.savedAt << " (" << v.fields.size() << " fields)\n";
        return 0;
    }
    Record restored = backend.service.Restore(user, record, Integer(o, "--version", 0));
    std::cout << record << " of " << user << " restored as version " << restored.version << std::endl;
    return 0;
}
}  // namespace

// Returns 0 when a command succeeds or help is asked for, 1 when an exception ends it, and 2 when
// the command is missing or unknown.
int BackendMain(const std::vector<std::string>& args) {
    // A client gone before its answer is written must fail that write, never end the service.
    signal(SIGPIPE, SIG_IGN);
    try {
        InitCrypto();
        if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
            std::cout << usage << ServerSettings::Help();
            return args.empty() ? 2 : 0;
        }
        std::vector<std::string> rest(args.begin() + 1, args.end());
        // Looked for anywhere in the arguments and before dispatch, so "serve --help" prints the
        // help without opening a store.
        if (std::find(rest.begin(), rest.end(), "--help") != rest.end()) {
            std::cout << usage << ServerSettings::Help();
            return 0;
        }
        if (args[0] == "serve") return Serve(rest);
        if (args[0] == "mail" && !rest.empty() && rest[0] == "send") return SendMail({rest.begin() + 1, rest.end()});
        if (args[0] == "restore") return Restore(rest);
        std::cerr << "unknown command " << args[0] << "\n" << usage;
        return 2;
    } catch (const ServiceError& e) {
        std::cerr << "backend: " << e.what() << " (code " << e.code << ")" << std::endl;
    } catch (const std::exception& e) {
        std::cerr << "backend: " << e.what() << std::endl;
    }
    return 1;
}
