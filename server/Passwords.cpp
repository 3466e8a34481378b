/*
 * Wraps libsodium for password hashes, session tokens and the comparison of secrets. Passwords get
 * a slow, salted hash, while tokens, being 32 random bytes, need only a fast one.
 */
#include "Passwords.h"

#include <sodium.h>

#include <stdexcept>

#include "ServiceError.h"

namespace {
std::string Hex(const unsigned char* data, size_t size) {
    // sodium_bin2hex also writes a terminating zero, so the buffer has one byte more, dropped
    // afterwards.
    std::string hex(size * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), data, size);
    hex.pop_back();
    return hex;
}
}  // namespace

PasswordCost PasswordCost::Interactive() {
    return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}

PasswordCost PasswordCost::Minimum() { return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN}; }

void InitCrypto() {
    // A repeated call gives 1, not an error.
    if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
}

std::string HashPassword(const std::string& password, const PasswordCost& cost) {
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(hash, password.data(), password.size(), cost.opsLimit, cost.memLimit,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw ServiceError(ErrorCode::InternalServerError, "out of memory while hashing");
    // The string carries its own salt and cost, so VerifyPassword needs neither, and hashing a
    // password twice gives different strings.
    return hash;
}

bool VerifyPassword(const std::string& hash, const std::string& password) {
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

std::string NewSessionToken() {
    unsigned char bytes[32];
    randombytes_buf(bytes, sizeof bytes);
    return Hex(bytes, sizeof bytes);
}

std::string TokenHash(const std::string& token) {
    unsigned char digest[crypto_generichash_BYTES];
    // Without key or salt the same token always gives the same digest, so it can be looked up by
    // it.
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(token.data()), token.size(),
                       nullptr, 0);
    return Hex(digest, sizeof digest);
}

bool SecretEquals(const std::string& a, const std::string& b) {
    // sodium_memcmp reads a.size() bytes from both, so the sizes must match first.
    return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}
