/*
 * Fills the server's settings from one table of options, whose rows pair a command-line name and
 * an environment variable with a help text and a function that parses the value.
 * FromEnvironmentAndOptions starts from the defaults, runs the table over the environment, then
 * over the command line, so a later source simply overwrites an earlier one. A name that is not in
 * the table stops the reading with an exception. Help prints the same table, so a new row is
 * parsed and documented at once.
 */
#include "Settings.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>

#include <sodium.h>

#include "PgStore.h"

#ifndef BACKEND_DEFAULT_TEMPLATE
// A build may define another path. This fallback is relative, so it is looked up from the
// directory the process runs in.
#define BACKEND_DEFAULT_TEMPLATE "data/new-account.json"
#endif

namespace {
// The same apply serves the variable and the option, so its errors name the option even when the
// value came from the environment.
struct Option {
    const char* name;
    const char* variable;
    const char* help;
    std::function<void(ServerSettings&, const std::string&)> apply;
};

// Takes a text only if stoi used all of it and the result is not negative: "12x" stops after 2 of
// 3 characters and is refused, and so is "-1".
int Number(const std::string& text, const char* what) {
    size_t used = 0;
    int v = 0;
    try {
        v = std::stoi(text, &used);
    } catch (const std::exception&) {
        // Text without a number, such as "abc", and a number too large for an int both land here.
        // With used at 0 they fail the length check below and get the same message as "12x".
        used = 0;
    }
    if (used != text.size() || v < 0) throw std::runtime_error(std::string(what) + " needs a whole number, not " + text);
    return v;
}

// Takes a preset's name or a pair of limits: "3:67108864" gives 3 passes over 67108864 bytes of
// memory.
PasswordCost Cost(const std::string& text) {
    if (text == "interactive") return PasswordCost::Interactive();
    if (text == "moderate") return {crypto_pwhash_OPSLIMIT_MODERATE, crypto_pwhash_MEMLIMIT_MODERATE};
    if (text == "min") return PasswordCost::Minimum();
    auto colon = text.find(':');
    if (colon == std::string::npos) throw std::runtime_error("password cost is interactive, moderate, min or OPS:MEMBYTES");
    PasswordCost c{static_cast<unsigned long long>(Number(text.substr(0, colon), "password cost")),
                   static_cast<size_t>(std::stoull(text.substr(colon + 1)))};
    // libsodium will not hash below these limits, so a pair under them is refused while the
    // settings are read and not at the first password.
    if (c.opsLimit < crypto_pwhash_OPSLIMIT_MIN || c.memLimit < crypto_pwhash_MEMLIMIT_MIN)
        throw std::runtime_error("password cost below libsodium's minimum");
    return c;
}

// Only the first line counts, without its line end, so a file saved by an editor works as it is.
// An empty file gives an empty token, which leaves the admin endpoint off.
std::string ReadSecretFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::string token;
    std::getline(in, token);
    return token;
}

// Built at the first call and shared by the parsing and the help. Rows with std::max(1, ...) turn
// a given 0 into 1; the port, the session days and the three rates keep a 0. For --threads this
// leaves 0 to mean "not given", which StoreThreads relies on.
const std::vector<Option>& Options() {
    static const std::vector<Option> options = {
        {"--db", "LUMINO_BACKEND_DB", "PATH|URI  the SQLite database file, or postgresql://USER@HOST:PORT/DB for PostgreSQL "
         "(its password in ~/.pgpass, never in the URI)",
         [](ServerSettings& s, const std::string& v) { s.dbPath = v; }},
        {"--listen", "LUMINO_BACKEND_LISTEN", "HOST:PORT  the address to serve on (127.0.0.1:47100)",
         [](ServerSettings& s, const std::string& v) {
             // The last colon parts host and port, so an IPv6 host keeps its own: "[::1]:8080"
             // gives the host "[::1]", brackets included, and port 8080.
             auto colon = v.rfind(':');
             if (colon == std::string::npos) throw std::runtime_error("--listen needs HOST:PORT");
             s.host = v.substr(0, colon);
             s.port = Number(v.substr(colon + 1), "--listen port");
         }},
        {"--cert", "LUMINO_BACKEND_CERT", "FILE  TLS certificate (PEM); with --key, serves HTTPS",
         [](ServerSettings& s, const std::string& v) { s.certFile = v; }},
        {"--key", "LUMINO_BACKEND_KEY", "FILE  TLS private key (PEM)",
         [](ServerSettings& s, const std::string& v) { s.keyFile = v; }},
        {"--template", "LUMINO_BACKEND_TEMPLATE", "FILE  the new-account template (JSON)",
         [](ServerSettings& s, const std::string& v) { s.templatePath = v; }},
        {"--admin-token-file", "LUMINO_BACKEND_ADMIN_TOKEN_FILE", "FILE  holds the token of the admin endpoint",
         [](ServerSettings& s, const std::string& v) { s.adminToken = ReadSecretFile(v); }},
        {"--password-cost", "LUMINO_BACKEND_PASSWORD_COST",
         "interactive|moderate|min|OPS:MEMBYTES  Argon2id limits (interactive)",
         [](ServerSettings& s, const std::string& v) { s.passwordCost = Cost(v); }},
        {"--session-days", "LUMINO_BACKEND_SESSION_DAYS", "N  days a session lives (90)",
         [](ServerSettings& s, const std::string& v) { s.sessionDays = Number(v, "--session-days"); }},
        {"--io-threads", "LUMINO_BACKEND_IO_THREADS", "N  threads reading and writing the connections (4)",
         [](ServerSettings& s, const std::string& v) { s.ioThreads = std::max(1, Number(v, "--io-threads")); }},
        {"--threads", "LUMINO_BACKEND_THREADS", "N  threads doing the database work of requests (32 on SQLite; on PostgreSQL 256, or what the database has room for, each with a connection opened at the start)",
         [](ServerSettings& s, const std::string& v) { s.threads = std::max(1, Number(v, "--threads")); }},
        {"--header-timeout-ms", "LUMINO_BACKEND_HEADER_TIMEOUT_MS", "MS  time a client has to send its headers (10000)",
         [](ServerSettings& s, const std::string& v) { s.headerTimeoutMs = std::max(1, Number(v, "--header-timeout-ms")); }},
        {"--body-timeout-ms", "LUMINO_BACKEND_BODY_TIMEOUT_MS", "MS  time to send a body or take an answer (30000)",
         [](ServerSettings& s, const std::string& v) { s.bodyTimeoutMs = std::max(1, Number(v, "--body-timeout-ms")); }},
        {"--idle-timeout-ms", "LUMINO_BACKEND_IDLE_TIMEOUT_MS", "MS  a kept-alive connection may wait between requests (60000)",
         [](ServerSettings& s, const std::string& v) { s.idleTimeoutMs = std::max(1, Number(v, "--idle-timeout-ms")); }},
        {"--max-connections", "LUMINO_BACKEND_MAX_CONNECTIONS", "N  open connections in all (4000)",
         [](ServerSettings& s, const std::string& v) { s.maxConnections = std::max(1, Number(v, "--max-connections")); }},
        {"--max-connections-per-address", "LUMINO_BACKEND_MAX_CONNECTIONS_PER_ADDRESS",
         "N  open connections from one address (256)",
         [](ServerSettings& s, const std::string& v) {
             s.maxConnectionsPerAddress = std::max(1, Number(v, "--max-connections-per-address"));
         }},
        {"--max-held-bytes", "LUMINO_BACKEND_MAX_HELD_BYTES",
         "N  bytes of request bodies and answers held for all connections together (268435456)",
         [](ServerSettings& s, const std::string& v) { s.maxHeldBytes = std::max(1, Number(v, "--max-held-bytes")); }},
        {"--max-record-bytes", "LUMINO_BACKEND_MAX_RECORD_BYTES", "N  bytes of one record's names and values (1048576)",
         [](ServerSettings& s, const std::string& v) { s.maxRecordBytes = std::max(1, Number(v, "--max-record-bytes")); }},
        {"--kept-versions", "LUMINO_BACKEND_KEPT_VERSIONS", "N  earlier saves kept per record (20)",
         [](ServerSettings& s, const std::string& v) { s.keptVersions = std::max(1, Number(v, "--kept-versions")); }},
        {"--kept-versions-size", "LUMINO_BACKEND_KEPT_VERSIONS_SIZE",
         "N  the kept versions of a record hold at most N times its size (4)",
         [](ServerSettings& s, const std::string& v) {
             s.keptVersionsSize = std::max(1, Number(v, "--kept-versions-size"));
         }},
        {"--login-rate", "LUMINO_BACKEND_LOGIN_RATE", "N  log-ins a minute per address (30)",
         [](ServerSettings& s, const std::string& v) { s.loginsPerMinutePerAddress = Number(v, "--login-rate"); }},
        {"--account-login-rate", "LUMINO_BACKEND_ACCOUNT_LOGIN_RATE", "N  log-ins a minute per account (10)",
         [](ServerSettings& s, const std::string& v) { s.loginsPerMinutePerAccount = Number(v, "--account-login-rate"); }},
        {"--signup-rate", "LUMINO_BACKEND_SIGNUP_RATE", "N  sign-ups an hour per address (30)",
         [](ServerSettings& s, const std::string& v) { s.signUpsPerHourPerAddress = Number(v, "--signup-rate"); }},
    };
    return options;
}
}  // namespace

// Looks at dbPath when called, so ask only once the settings are complete: with no --threads, a
// path changed from a file to a PostgreSQL URI moves the answer from 32 to 256.
int ServerSettings::StoreThreads() const {
    if (threads > 0) return threads;
    return IsPostgresUri(dbPath) ? 256 : 32;
}

ServerSettings ServerSettings::FromEnvironmentAndOptions(const std::vector<std::string>& options) {
    ServerSettings s;
    s.templatePath = BACKEND_DEFAULT_TEMPLATE;
    // Read before the table, so that a token file named by its variable or option replaces this
    // token.
    if (const char* token = std::getenv("LUMINO_BACKEND_ADMIN_TOKEN")) s.adminToken = token;
    for (const Option& o : Options())
        if (const char* v = std::getenv(o.variable)) o.apply(s, v);
    for (size_t i = 0; i < options.size(); ++i) {
        bool known = false;
        for (const Option& o : Options()) {
            if (options[i] != o.name) continue;
            if (i + 1 >= options.size()) throw std::runtime_error(options[i] + " needs a value");
            // Stepping i here passes over the value, and the outer loop then lands on the next
            // name: for "--listen h:1 --threads 8", i goes from 0 to 1 and on to 2.
            o.apply(s, options[++i]);
            known = true;
        }
        if (!known) throw std::runtime_error("unknown option " + options[i]);
    }
    // Checked after both sources are in, so a certificate from the environment may pair with a key
    // from the command line. The two differ only when exactly one is given.
    if (s.certFile.empty() != s.keyFile.empty()) throw std::runtime_error("--cert and --key go together");
    return s;
}

std::string ServerSettings::Help() {
    std::ostringstream out;
    for (const Option& o : Options()) out << "  " << o.name << " " << o.help << "  [" << o.variable << "]\n";
    // This variable has no row in the table, so its help line is written by hand.
    out << "  The admin token can also be given in LUMINO_BACKEND_ADMIN_TOKEN.\n";
    return out.str();
}
