/*
 * Stores a login session as three separate entries of the encrypted store, with the token entry
 * alone deciding whether Load finds a session.
 */
#include "platform/EncryptedSessionKeeper.h"

namespace {
constexpr const char* usernameKey = "Username";
constexpr const char* useridKey = "UserId";
constexpr const char* tokenKey = "SessionToken";
}  // namespace

std::optional<KeptSession> EncryptedSessionKeeper::Load() {
    // A token that does not open counts as no session; a lost name or id reads as "" or 0.
    if (!store.HasKey(tokenKey)) return std::nullopt;
    return KeptSession{store.GetString(usernameKey), store.GetInt(useridKey), store.GetString(tokenKey)};
}

void EncryptedSessionKeeper::Keep(const KeptSession& session) {
    store.SetString(usernameKey, session.username);
    store.SetInt(useridKey, session.userid);
    store.SetString(tokenKey, session.token);
}

void EncryptedSessionKeeper::Forget() {
    store.DeleteKey(usernameKey);
    store.DeleteKey(useridKey);
    store.DeleteKey(tokenKey);
}
