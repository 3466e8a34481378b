#pragma once
#include "platform/BackendClient.h"
#include "platform/EncryptedPreferenceStore.h"

// Keeps the backend session in the encrypted store: "Username", "UserId" and "SessionToken", never a password.
// The values become durable with the store's next Save(), like the rest of the game's keys.
class EncryptedSessionKeeper : public BackendSessionKeeper {
public:
    explicit EncryptedSessionKeeper(EncryptedPreferenceStore& store) : store(store) {}

    std::optional<KeptSession> Load() override;
    void Keep(const KeptSession& session) override;
    void Forget() override;

private:
    EncryptedPreferenceStore& store;
};
