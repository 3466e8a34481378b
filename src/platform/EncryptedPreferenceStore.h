#pragma once
#include <array>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/KeyValueStore.h"
#include "platform/PreferenceStore.h"
#include "platform/SharedInstance.h"

// A store over the PreferenceStore whose key names and values are enciphered with one pass phrase.
//
// Each key name is replaced by a keyed hash of it (so lookups still work without the name being readable), and
// each value is sealed with authenticated encryption bound to that hash: a value that was altered, moved to
// another key or sealed under another pass phrase does not open: at the start that stops the start (the save is
// damaged, see CheckValuesOpen), later it reads as missing and writes one debug line.
// Entries live in the plain store (as "~" and the hash) and become durable with its Save().
//
// The store of a run is made by main() over the run's PreferenceStore and reached through
// EncryptedPreferenceStore::Shared() (see PreferenceStore.h). Main thread only.
class EncryptedPreferenceStore : public SharedInstance<EncryptedPreferenceStore>, public KeyValueStore {
public:
    // The environment variable and settings-file entry of the pass phrase, and the file of the random key used
    // when neither is set.
    static constexpr const char* passPhraseVariable = "LUMINO_PASS_PHRASE";
    static constexpr const char* passPhraseSetting = "passPhrase";
    static constexpr const char* keyFileName = "store.key";
    // The plain-store key of the per-install salt of the key derivation.
    static constexpr const char* saltKey = "~salt";
    // The plain-store key of a known text sealed with the store's key: a key or phrase that does not open it
    // is not the save's.
    static constexpr const char* checkKey = "~check";

    // The cost of turning the pass phrase into keys (Argon2id).
    struct KdfLimits {
        unsigned long long operations;
        size_t memoryBytes;
        // The pass phrase is a random key of full strength (the key file's): a new store derives its keys with a
        // keyed hash instead, and its salt says so. A store's salt decides how it opens.
        bool randomKey = false;
        // What the game uses: libsodium's interactive limits.
        static KdfLimits Interactive();
        // The least cost the algorithm allows, still a real derivation; for tests only.
        static KdfLimits Light();
        // For the random key of a data folder; a pass phrase set for the folder keeps `phraseLimits`.
        static KdfLimits For(const std::filesystem::path& dataFolder, KdfLimits phraseLimits);
    };

    using Key = std::array<unsigned char, 32>;

    // A store whose keys are being derived on a thread of their own, so that the start goes on meanwhile (Argon2id
    // takes a tenth of a second); a random key's keyed hash is worked out when the store opens.
    class Opening {
    public:
        // Reads the salt (a damaged or missing one stops the start, as the store's constructor says) and starts
        // the derivation.
        Opening(PreferenceStore& plain, std::string_view passPhrase, KdfLimits limits = KdfLimits::Interactive());
        // Whether the keys are there, so that Open does not wait.
        bool Ready() const { return master.wait_for(std::chrono::seconds(0)) != std::future_status::timeout; }
        // Waits for the keys and opens the store; stops as the store's constructor does.
        std::unique_ptr<EncryptedPreferenceStore> Open();

    private:
        friend class EncryptedPreferenceStore;
        PreferenceStore& plain;
        std::string saltText;
        std::future<Key> master;
    };

    // Derives the keys once, from the pass phrase and the salt in the plain store (made on first start). A pass
    // phrase that does not open the save, a salt that is damaged or missing beside sealed values, or any sealed
    // value that does not open stops the start with a message naming the data folder or file and what to do; the
    // plain store is left as it was.
    EncryptedPreferenceStore(PreferenceStore& plain, std::string_view passPhrase,
                             KdfLimits limits = KdfLimits::Interactive());
    ~EncryptedPreferenceStore();
    EncryptedPreferenceStore(const EncryptedPreferenceStore&) = delete;
    EncryptedPreferenceStore& operator=(const EncryptedPreferenceStore&) = delete;

    // The pass phrase of a data folder: the setting when set, else the random key kept in the folder (made on
    // the first call, readable only by the player). A key file that is empty or not a file, or missing while
    // `plain` (the folder's store) holds sealed values, stops the start with a message.
    static std::string PassPhrase(const std::filesystem::path& dataFolder, const PreferenceStore& plain);

    // The integer under the key; 0 when it is missing, does not open or holds a string.
    int GetInt(std::string_view key) const override;
    // The string under the key; "" when it is missing, does not open or holds an integer.
    std::string GetString(std::string_view key) const override;
    void SetInt(std::string_view key, int value) override;
    void SetString(std::string_view key, std::string_view value) override;
    // Whether the key holds a value that opens.
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;

    static constexpr const char* sharedName = "The encrypted preference store";

private:
    explicit EncryptedPreferenceStore(Opening&& opening);

    // What this run knows of a key name: its stored name, and the sealed value last seen under it with what it
    // opened to, so that writing an unchanged value or reading a known one costs no encryption, and a value
    // that does not open is reported once.
    struct Known {
        std::string storedName;
        std::string sealed;     // as it stood in the plain store; valid when `checked`
        std::string plaintext;  // a kind letter, then the data; valid when `opened`
        bool checked = false;
        bool opened = false;
    };
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    // Stops unless the key opens the check value (or, in a save from before it, one of the sealed values), and
    // adds the check value to a store that has none.
    void CheckKey(const std::filesystem::path& folder);
    // Stops the start when any sealed value of the save does not open, naming the file, how many failed and
    // the copy to go back to; a save that opened whole is copied beside it (PreferenceStore::KeepCopy).
    void CheckValuesOpen();
    // Writes the salt and the check value back when the plain store lost them (it was cleared).
    void KeepSaltAndCheck();
    // Opens a sealed text stored under a plain-store name; answers whether it opened.
    bool Opens(std::string_view storedName, std::string_view sealedText, std::string& plaintext) const;
    // Seals a text bound to the plain-store name it goes under, as base64 into `sealedText`.
    void SealInto(std::string& sealedText, std::string_view storedName, std::string_view plaintext);

    Known& Know(std::string_view key) const;
    // The opened value of a key, or nothing.
    const std::string* Open(std::string_view key) const;
    void Seal(std::string_view key, std::string plaintext);
    // A fresh random nonce, drawn from a pool refilled in blocks (so a store must not be used on both sides of
    // a fork).
    const unsigned char* NextNonce();

    PreferenceStore& plain;
    std::string saltText;  // the per-install salt as the plain store keeps it
    Key nameKey{};
    Key valueKey{};
    mutable std::unordered_map<std::string, Known, NameHash, std::equal_to<>> known;
    std::vector<unsigned char> noncePool;
    size_t noncesUsed = 0;
    std::vector<unsigned char> sealBuffer;  // the last value sealed, kept to spare an allocation per value
};
