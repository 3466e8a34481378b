#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "Passwords.h"

// Everything the service can be told, from the command line or the environment (the command line wins).
struct ServerSettings {
    std::string dbPath = "backend.db";
    std::string host = "127.0.0.1";
    int port = 47100;
    std::string certFile, keyFile;          // TLS when both are given
    std::string templatePath;               // the new-account template
    std::string adminToken;                 // empty: the admin endpoint is off
    PasswordCost passwordCost = PasswordCost::Interactive();
    int sessionDays = 90;
    int threads = 64;  // one per open connection
    int busyTimeoutMs = 10000;
    int keptVersions = 20;
    size_t maxBodyBytes = 256 * 1024;
    size_t maxFieldsPerRecord = 2048;
    size_t maxFieldsPerSave = 256;
    size_t maxTextBytes = 32 * 1024;
    size_t maxFieldNameBytes = 64;
    int maxQueryLimit = 100;
    int loginsPerMinutePerAddress = 30;
    int loginsPerMinutePerAccount = 10;
    int signUpsPerHourPerAddress = 30;

    // The settings of the environment (LUMINO_BACKEND_*), then of the options; throws std::runtime_error on a bad one.
    static ServerSettings FromEnvironmentAndOptions(const std::vector<std::string>& options);
    // The options and variables, for --help.
    static std::string Help();
};
