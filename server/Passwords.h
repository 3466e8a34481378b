#pragma once
#include <cstddef>
#include <string>

// The cost of one Argon2id password hash.
struct PasswordCost {
    unsigned long long opsLimit;
    size_t memLimit;
    // libsodium's interactive limits, for play.
    static PasswordCost Interactive();
    // The smallest limits, for tests under sanitizers.
    static PasswordCost Minimum();
};

// Prepares libsodium; call once before anything below.
void InitCrypto();
// An Argon2id hash string of the password.
std::string HashPassword(const std::string& password, const PasswordCost& cost);
// Whether the password matches the hash string.
bool VerifyPassword(const std::string& hash, const std::string& password);
// A new random session token (64 hex digits).
std::string NewSessionToken();
// The hash under which a token is stored, so a copy of the database holds no live token.
std::string TokenHash(const std::string& token);
// Comparison in constant time, for secrets.
bool SecretEquals(const std::string& a, const std::string& b);
