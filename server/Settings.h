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
    int ioThreads = 4;  // read and write every connection
    // Database work, so a slow transaction never stalls reading requests; 0: as many as the store needs (see
    // StoreThreads).
    int threads = 0;
    int headerTimeoutMs = 10000;  // from a request's first byte to the end of its headers
    int bodyTimeoutMs = 30000;    // to read a body, and to write an answer
    int idleTimeoutMs = 60000;    // a kept-alive connection between requests
    int maxConnections = 4000;
    int maxConnectionsPerAddress = 256;
    int busyTimeoutMs = 10000;
    int keptVersions = 20;
    int keptVersionsSize = 4;  // the kept versions of a record hold at most this many times its size
    size_t maxBodyBytes = 256 * 1024;
    size_t maxHeldBytes = 256 * 1024 * 1024;  // bodies and answers held for all connections together
    size_t maxFieldsPerRecord = 2048;
    size_t maxFieldsPerSave = 256;
    size_t maxTextBytes = 32 * 1024;
    size_t maxRecordBytes = 1024 * 1024;  // the sum of a record's field names and values
    size_t maxFieldNameBytes = 64;
    int maxQueryLimit = 100;
    int loginsPerMinutePerAddress = 30;
    int loginsPerMinutePerAccount = 10;
    int signUpsPerHourPerAddress = 30;

    // The threads of the database work. On PostgreSQL a save holds its thread until its commit is durable, so
    // they also bound how many saves commit together (32 gave a third of the saves a second of 256); on SQLite a
    // save waits for the writer without a thread, and more threads only cost CPU time switching between them.
    // A serving PostgreSQL store opens a connection for each at its start, so no save waits for one.
    int StoreThreads() const;

    // The settings of the environment (LUMINO_BACKEND_*), then of the options; throws std::runtime_error on a bad one.
    static ServerSettings FromEnvironmentAndOptions(const std::vector<std::string>& options);
    // The options and variables, for --help.
    static std::string Help();
};
