/*
 * Keeps preferences in a plain store under hashed names, with values sealed by libsodium. Opening
 * reads or makes the salt and sets up the derivation of a master key; the constructor splits that
 * key into a name key and a value key, proves them against the save, and opens each sealed value
 * before the store is handed out. From then on reads go through Open and writes through Seal, and
 * both use Know, which caches the stored name and last plaintext of a key. PassPhrase supplies the
 * secret beforehand, from a setting or a key file.
 */
#include "platform/EncryptedPreferenceStore.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "platform/Log.h"
#include "platform/Settings.h"

namespace {

// Starts the stored names that Know makes. HoldsSealedValues and the start checks use it to tell
// sealed rows from other rows in the same plain store.
constexpr char nameKind[] = "~";
// Marks the salt of a store keyed by a random key: its keys come from a keyed hash, not from Argon2id.
constexpr std::string_view randomKeySalt = "k:";
// With a random key, the salt bytes become the key of crypto_generichash, which refuses a key
// below its minimum length. One salt length therefore has to suit both ways of deriving the master
// key.
static_assert(crypto_pwhash_SALTBYTES >= crypto_generichash_KEYBYTES_MIN, "the salt keys the hash");
// The known plaintext sealed under checkKey. Changing it would make CheckKey refuse every save
// that already holds a check value.
constexpr char checkText[] = "Lumino store check";
// The first byte of a value's plaintext tells its type, so reading a string as an int gives the
// default instead of misread bytes.
constexpr char intKind = 'i';
constexpr char stringKind = 's';
// A sealed value is the nonce, the ciphertext and the tag in that order. An int has 5 plaintext
// bytes, so it takes 24 + 5 + 16 = 45 bytes, or 60 base64 characters.
constexpr size_t nonceBytes = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr size_t tagBytes = crypto_aead_xchacha20poly1305_ietf_ABYTES;
constexpr size_t randomKeyBytes = 32;
// 128 bits: collisions among a save's few thousand names are out of reach, and the rows stay short.
constexpr size_t nameHashBytes = crypto_generichash_BYTES_MIN;

const unsigned char* Bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

// The bytes as base64 text after a prefix, into `text`: the original alphabet with padding, or the URL-safe one
// without. Only public bytes come here (hashes, salts, sealed values), so a table lookup is fine; the same text
// as libsodium's encoder, which wrote the existing saves.
void ToBase64(std::string& text, const unsigned char* data, size_t size, bool urlSafe, std::string_view prefix = {}) {
    static constexpr char original[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    static constexpr char safe[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    const char* alphabet = urlSafe ? safe : original;
    const size_t whole = size / 3 * 3, rest = size - whole;
    // The exact length is set up front, because the code below writes through a raw pointer. For
    // 16 bytes the padded form needs (16 + 2) / 3 * 4 = 24 characters and the URL-safe one (64 +
    // 2) / 3 = 22, besides the prefix.
    text.resize(prefix.size() + (urlSafe ? (size * 4 + 2) / 3 : (size + 2) / 3 * 4));
    std::copy(prefix.begin(), prefix.end(), text.data());
    char* out = text.data() + prefix.size();
    for (size_t i = 0; i < whole; i += 3, out += 4) {
        // Three bytes make 24 bits, read as four 6-bit indexes from the top. "Man" is 0x4D616E,
        // which gives 19, 22, 5 and 46: "TWFu".
        const uint32_t bits = uint32_t{data[i]} << 16 | uint32_t{data[i + 1]} << 8 | data[i + 2];
        out[0] = alphabet[bits >> 18];
        out[1] = alphabet[bits >> 12 & 63];
        out[2] = alphabet[bits >> 6 & 63];
        out[3] = alphabet[bits & 63];
    }
    if (rest == 0) return;
    // One leftover byte gives two characters and two give three, with the absent low bits as zero.
    // A single 0xFF gives indexes 63 and 48, so the padded text is "/w==".
    const uint32_t bits = uint32_t{data[whole]} << 16 | (rest == 2 ? uint32_t{data[whole + 1]} << 8 : 0);
    out[0] = alphabet[bits >> 18];
    out[1] = alphabet[bits >> 12 & 63];
    if (rest == 2) out[2] = alphabet[bits >> 6 & 63];
    // The URL-safe text was sized without padding, so there is no room for the '=' signs written
    // below.
    if (urlSafe) return;
    if (rest == 1) out[2] = '=';
    out[3] = '=';
}

std::string ToBase64(const unsigned char* data, size_t size, bool urlSafe, std::string_view prefix = {}) {
    std::string text;
    ToBase64(text, data, size, urlSafe, prefix);
    return text;
}

// Decoded data is never longer than its text, so a buffer of the text's size is enough. Stray
// characters or wrong padding give nullopt, but empty text decodes to an empty string, so callers
// check the size themselves.
std::optional<std::string> FromBase64(std::string_view text, int variant) {
    std::string data(text.size(), '\0');
    size_t size = 0;
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(data.data()), data.size(), text.data(), text.size(), nullptr,
                          &size, nullptr, variant) != 0)
        return std::nullopt;
    data.resize(size);
    return data;
}

// Takes the reason from errno as it stands at the call.
[[noreturn]] void FailOn(const std::filesystem::path& file, const char* what) {
    throw std::system_error(errno, std::generic_category(), std::string(what) + " " + file.string());
}

// A file descriptor closed when it goes out of scope.
struct FileHandle {
    int fd;
    ~FileHandle() {
        // A failed open leaves a negative descriptor here, and there is nothing to close.
        if (fd >= 0) close(fd);
    }
};

// The pass phrase in an existing key file; tightens a file that others could read.
std::string ReadKeyFile(const std::filesystem::path& file, int fd) {
    struct stat info {};
    // The checks work on the open descriptor, not the path, so the file examined, tightened and
    // read is the same one even if the name is replaced meanwhile.
    if (fstat(fd, &info) != 0) FailOn(file, "Cannot read the store key");
    // Anything else in its place (a folder) is left exactly as it is.
    if (!S_ISREG(info.st_mode))
        throw std::runtime_error("The store key " + file.string() + " is not a file; put the save's store key back");
    // 077 covers the permission bits of the group and of others: mode 0644 leaves 044 and is
    // tightened, 0600 leaves 0.
    if ((info.st_mode & 077) != 0) {
        Log("EncryptedPreferenceStore: the store key was readable by others; it is now readable only by the player");
        if (fchmod(fd, 0600) != 0) FailOn(file, "Cannot protect the store key");
    }
    std::string text;
    char buffer[256];
    ssize_t got;
    while ((got = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(got));
    if (got < 0) FailOn(file, "Cannot read the store key");
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    // Line ends were stripped above, so a file holding only a newline counts as empty too. Spaces
    // are kept and belong to the pass phrase.
    if (text.empty()) throw std::runtime_error("The store key " + file.string() + " is empty");
    return text;
}

// Makes a new random key file, whole or not at all: written beside it, flushed, then linked into place (which
// never replaces a key another start made first).
void MakeKeyFile(const std::filesystem::path& file) {
    const std::filesystem::path draft = file.string() + ".new";
    // Removes a draft left by an interrupted start; O_EXCL below would otherwise fail on it at
    // each later start.
    unlink(draft.c_str());
    FileHandle out{open(draft.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600)};
    if (out.fd < 0) FailOn(draft, "Cannot make the store key");
    unsigned char key[randomKeyBytes];
    randombytes_buf(key, sizeof key);
    // Room for 64 hex digits, the newline and one spare byte. The newline takes the place of the
    // terminator that sodium_bin2hex wrote, and 65 bytes go to the file.
    char text[randomKeyBytes * 2 + 2];
    sodium_bin2hex(text, sizeof text, key, sizeof key);
    // sodium_memzero is not optimised away, as a memset on a buffer that is not read again may be.
    sodium_memzero(key, sizeof key);
    const size_t length = std::strlen(text);
    text[length] = '\n';
    // A short write counts as a failure. The flush comes before the link, so the final name does
    // not appear before the key's bytes are on disk.
    const bool written = write(out.fd, text, length + 1) == static_cast<ssize_t>(length + 1) && fsync(out.fd) == 0;
    sodium_memzero(text, sizeof text);
    if (!written) {
        unlink(draft.c_str());
        FailOn(draft, "Cannot write the store key");
    }
    // EEXIST counts as success: another start made its key first, and PassPhrase reads that one on
    // its second attempt.
    const bool linked = link(draft.c_str(), file.c_str()) == 0 || errno == EEXIST;
    unlink(draft.c_str());
    if (!linked) FailOn(file, "Cannot make the store key");
    // Flushes the folder so that the new name itself survives a power cut. This is best effort:
    // the key file is already in place if it fails.
    FileHandle folder{open(file.parent_path().empty() ? "." : file.parent_path().c_str(), O_RDONLY | O_DIRECTORY)};
    if (folder.fd >= 0) fsync(folder.fd);
}

// Whether the plain store holds values sealed by an encrypted store (its own rows besides the salt).
bool HoldsSealedValues(const PreferenceStore& plain) {
    for (const auto& key : plain.Keys())
        if (key.starts_with(nameKind) && key != EncryptedPreferenceStore::saltKey) return true;
    return false;
}

// What to do when the save's key is not the one at hand.
std::string KeyAdvice(const std::filesystem::path& folder) {
    return "set " + std::string(EncryptedPreferenceStore::passPhraseVariable) +
           " to the pass phrase the save was made with, or put the save's " +
           EncryptedPreferenceStore::keyFileName + " back into " + folder.string();
}

// What to do when the save itself lost what opens it: put back the copy of its last whole start when there is one.
std::string RestoreAdvice(const PreferenceStore& plain) {
    const std::string file = plain.file().string();
    // The error_code form keeps a failed lookup from throwing while the message of another error
    // is being put together.
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(plain.copyFile(), ignored))
        return "Put back a copy of " + file + " from before, or move it away to start a new game";
    return "The game kept a copy of the save as it last opened whole: " + plain.copyFile().string() +
           ". To go back to it (losing what was played since), put the copy in place of " + file +
           "; or move " + file + " away to start a new game";
}

}  // namespace

// The limits are not stored beside the salt, so a save keyed by a pass phrase opens only with the
// limits it was made with. Other limits give another master key from the same phrase and salt.
EncryptedPreferenceStore::KdfLimits EncryptedPreferenceStore::KdfLimits::Interactive() {
    return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}

EncryptedPreferenceStore::KdfLimits EncryptedPreferenceStore::KdfLimits::Light() {
    return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
}

// Looks up the same setting as PassPhrase. Without it the secret comes from the key file, so a new
// store may use the fast keyed hash.
EncryptedPreferenceStore::KdfLimits EncryptedPreferenceStore::KdfLimits::For(const std::filesystem::path& dataFolder,
                                                                             KdfLimits phraseLimits) {
    if (Settings::Read(dataFolder, passPhraseVariable, passPhraseSetting)) return phraseLimits;
    phraseLimits.randomKey = true;
    return phraseLimits;
}

EncryptedPreferenceStore::Opening::Opening(PreferenceStore& plain, std::string_view passPhrase, KdfLimits limits)
    : plain(plain) {
    if (sodium_init() < 0) throw std::runtime_error("The encryption library cannot start");
    if (passPhrase.empty()) throw std::invalid_argument("The store's pass phrase is empty");
    const std::filesystem::path folder = plain.file().parent_path();
    std::string salt;
    // The caller's choice counts only for a new store. For an existing one the stored salt's
    // prefix decides, so a save made with Argon2id keeps using it even when the limits say random
    // key.
    bool keyedHash = limits.randomKey;
    if (plain.HasKey(saltKey)) {
        saltText = plain.GetString(saltKey);
        // The prefix cannot be mistaken for salt text, because ':' is not a base64 character.
        keyedHash = saltText.starts_with(randomKeySalt);
        const std::string_view bare = std::string_view(saltText).substr(keyedHash ? randomKeySalt.size() : 0);
        const auto stored = FromBase64(bare, sodium_base64_VARIANT_ORIGINAL);
        if (!stored || stored->size() != crypto_pwhash_SALTBYTES)
            throw std::runtime_error("The encrypted store's salt in " + folder.string() +
                                     " is damaged; its values cannot be opened. " + RestoreAdvice(plain));
        salt = *stored;
    } else if (HoldsSealedValues(plain)) {
        // A new salt would make every sealed value read as missing, and the next save would make that final.
        throw std::runtime_error("The encrypted store's salt in " + folder.string() +
                                 " is missing beside sealed values; its values cannot be opened. " +
                                 RestoreAdvice(plain));
    } else {
        salt.resize(crypto_pwhash_SALTBYTES);
        randombytes_buf(salt.data(), salt.size());
        // The text is kept exactly as stored, marker included, so that KeepSaltAndCheck can put
        // the same salt back if the row disappears.
        saltText = ToBase64(Bytes(salt), salt.size(), false, keyedHash ? randomKeySalt : std::string_view());
        plain.SetString(saltKey, saltText);
    }
    // A random key needs no password hashing to be hard to guess; a pass phrase does, on a thread of its own.
    master = std::async(keyedHash ? std::launch::deferred : std::launch::async,
                        [phrase = std::string(passPhrase), salt, keyedHash, limits]() mutable {
                            // When deferred, this runs inside the constructor's get(); in both
                            // modes a failure is thrown there. The phrase and salt are copies,
                            // because the caller's strings may be gone by then.
                            Key key;
                            const int failed =
                                keyedHash ? crypto_generichash(key.data(), key.size(), Bytes(phrase), phrase.size(),
                                                               Bytes(salt), salt.size())
                                          : crypto_pwhash(key.data(), key.size(), phrase.data(), phrase.size(),
                                                          Bytes(salt), limits.operations, limits.memoryBytes,
                                                          crypto_pwhash_ALG_ARGON2ID13);
                            // Wiped before the failure check, so the phrase is cleared on both
                            // paths.
                            sodium_memzero(phrase.data(), phrase.size());
                            if (failed != 0) throw std::runtime_error("Not enough memory to derive the store's keys");
                            return key;
                        });
}

// Waits until the keys are derived. It works once per Opening, because the constructor uses up the
// future and moves the salt text out.
std::unique_ptr<EncryptedPreferenceStore> EncryptedPreferenceStore::Opening::Open() {
    return std::unique_ptr<EncryptedPreferenceStore>(new EncryptedPreferenceStore(std::move(*this)));
}

EncryptedPreferenceStore::EncryptedPreferenceStore(PreferenceStore& plain, std::string_view passPhrase,
                                                   KdfLimits limits)
    : EncryptedPreferenceStore(Opening(plain, passPhrase, limits)) {}

EncryptedPreferenceStore::EncryptedPreferenceStore(Opening&& opening)
    : plain(opening.plain), saltText(std::move(opening.saltText)) {
    Key master = opening.master.get();
    // The numbers and the eight-character contexts make two independent keys from one master.
    // Changing either would give other keys, and existing rows would no longer be found or opened.
    crypto_kdf_derive_from_key(nameKey.data(), nameKey.size(), 1, "LumNames", master.data());
    crypto_kdf_derive_from_key(valueKey.data(), valueKey.size(), 2, "LumValue", master.data());
    sodium_memzero(master.data(), master.size());
    // Runs before CheckValuesOpen, so a wrong pass phrase is reported as such and not as a save
    // full of damaged values.
    CheckKey(plain.file().parent_path());
    CheckValuesOpen();
}

// The stored name is authenticated along with the value, so a sealed value moved to another row
// does not open. The plaintext is meaningful only when this returns true.
bool EncryptedPreferenceStore::Opens(std::string_view storedName, std::string_view sealedText,
                                     std::string& plaintext) const {
    const auto sealed = FromBase64(sealedText, sodium_base64_VARIANT_ORIGINAL);
    // 40 bytes would be an empty plaintext, which is refused as well. Plaintexts that open thus
    // have at least one byte, and GetString relies on that when it looks at the first.
    if (!sealed || sealed->size() <= nonceBytes + tagBytes) return false;
    plaintext.resize(sealed->size() - nonceBytes - tagBytes);
    const unsigned char* nonce = Bytes(*sealed);
    unsigned long long length = 0;
    return crypto_aead_xchacha20poly1305_ietf_decrypt(reinterpret_cast<unsigned char*>(plaintext.data()), &length,
                                                      nullptr, nonce + nonceBytes, sealed->size() - nonceBytes,
                                                      Bytes(storedName), storedName.size(), nonce,
                                                      valueKey.data()) == 0;
}

void EncryptedPreferenceStore::SealInto(std::string& sealedText, std::string_view storedName,
                                        std::string_view plaintext) {
    // The buffer is a member, reused from call to call to save allocations, so two seals must not
    // overlap.
    std::vector<unsigned char>& sealed = sealBuffer;
    sealed.resize(nonceBytes + plaintext.size() + tagBytes);
    // Each seal takes a fresh nonce, so the same plaintext gives a different text each time.
    // Repeating a nonce under one key would leak how two plaintexts differ.
    std::memcpy(sealed.data(), NextNonce(), nonceBytes);
    crypto_aead_xchacha20poly1305_ietf_encrypt(sealed.data() + nonceBytes, nullptr, Bytes(plaintext),
                                               plaintext.size(), Bytes(storedName), storedName.size(), nullptr,
                                               sealed.data(), valueKey.data());
    ToBase64(sealedText, sealed.data(), sealed.size(), false);
}

void EncryptedPreferenceStore::CheckKey(const std::filesystem::path& folder) {
    std::string opened;
    const auto opens = [&](const std::string& name) { return Opens(name, plain.GetString(name), opened); };
    bool fits;
    if (plain.HasKey(checkKey)) {
        fits = opens(checkKey) && opened == checkText;
    } else {
        // A save from before the check value: the key fits when it opens any of its values.
        const auto keys = plain.Keys();
        // Any key fits a store without sealed values. Otherwise one value that opens is enough, so
        // a single damaged value is not taken for a wrong key; CheckValuesOpen counts those.
        fits = !HoldsSealedValues(plain) || std::any_of(keys.begin(), keys.end(), [&](const std::string& k) {
                   return k.starts_with(nameKind) && k != saltKey && opens(k);
               });
    }
    if (!fits)
        throw std::runtime_error("The save in " + folder.string() +
                                 " does not open with this pass phrase or store key: " + KeyAdvice(folder));
    // Only after the key has proved to fit: a check value sealed with a wrong key would lock out
    // the right one.
    KeepSaltAndCheck();
}

void EncryptedPreferenceStore::CheckValuesOpen() {
    std::string opened;
    size_t damaged = 0, sealed = 0;
    for (const auto& key : plain.Keys()) {
        // The check value opened already; a store holding no more is no save worth a copy.
        if (!key.starts_with(nameKind) || key == saltKey || key == checkKey) continue;
        ++sealed;
        if (!Opens(key, plain.GetString(key), opened)) ++damaged;
    }
    sodium_memzero(opened.data(), opened.size());
    // A value read as missing would read as its default, and the next save would make that loss final.
    if (damaged > 0)
        throw std::runtime_error("The save " + plain.file().string() + " is damaged: " + std::to_string(damaged) +
                                 " of its " + std::to_string(sealed) + " sealed values do not open. " +
                                 RestoreAdvice(plain));
    // Reached only when every value counted above opened, so a damaged save does not replace the
    // copy that RestoreAdvice points to.
    if (sealed > 0) plain.KeepCopy();
}

// Usually this costs two lookups, which is why Seal can call it after each write. A missing salt
// is written back with its old text, since a new one would derive other keys.
void EncryptedPreferenceStore::KeepSaltAndCheck() {
    if (!plain.HasKey(saltKey)) plain.SetString(saltKey, saltText);
    if (plain.HasKey(checkKey)) return;
    std::string sealed;
    SealInto(sealed, checkKey, checkText);
    plain.SetString(checkKey, sealed);
}

EncryptedPreferenceStore::~EncryptedPreferenceStore() {
    sodium_memzero(nameKey.data(), nameKey.size());
    sodium_memzero(valueKey.data(), valueKey.size());
}

std::string EncryptedPreferenceStore::PassPhrase(const std::filesystem::path& dataFolder,
                                                 const PreferenceStore& plain) {
    // The setting wins over a key file, which is then neither read nor made.
    if (auto setting = Settings::Read(dataFolder, passPhraseVariable, passPhraseSetting)) return *setting;
    const std::filesystem::path file = dataFolder / keyFileName;
    // The first attempt may find no file and make one; the second reads whatever key is now in
    // place, this start's or another's.
    for (int attempt = 0; attempt < 2; ++attempt) {
        FileHandle in{open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC)};
        if (in.fd >= 0) return ReadKeyFile(file, in.fd);
        // Only a missing file leads to a new key. A refused permission or a symbolic link, which
        // O_NOFOLLOW rejects, stops the start instead.
        if (errno != ENOENT) FailOn(file, "Cannot open the store key");
        // A new key beside sealed values would hide the save behind a store that reads as empty.
        if (HoldsSealedValues(plain))
            throw std::runtime_error("The save in " + dataFolder.string() + " is sealed, but its " + keyFileName +
                                     " is missing: " + KeyAdvice(dataFolder));
        MakeKeyFile(file);
    }
    FailOn(file, "Cannot open the store key");
}

EncryptedPreferenceStore::Known& EncryptedPreferenceStore::Know(std::string_view key) const {
    auto found = known.find(key);
    if (found != known.end()) return found->second;
    unsigned char hash[nameHashBytes];
    // The hash is keyed, so names cannot be guessed from the rows without the name key, yet a name
    // always leads to the same row. The 16 bytes become "~" and 22 characters.
    crypto_generichash(hash, sizeof hash, Bytes(key), key.size(), nameKey.data(), nameKey.size());
    Known& entry = known[std::string(key)];
    entry.storedName = ToBase64(hash, sizeof hash, true, nameKind);
    return entry;
}

const unsigned char* EncryptedPreferenceStore::NextNonce() {
    // Random bytes are drawn for 256 nonces at a time (6144 bytes). noncesUsed counts bytes, not
    // nonces, and a 24-byte nonce is long enough to be picked at random.
    if (noncesUsed == noncePool.size()) {
        noncePool.resize(nonceBytes * 256);
        randombytes_buf(noncePool.data(), noncePool.size());
        noncesUsed = 0;
    }
    noncesUsed += nonceBytes;
    return noncePool.data() + noncesUsed - nonceBytes;
}

// Gives a pointer into the cache entry, which a later Open or Seal of the same key may overwrite.
// Null means that there is no row or that it does not open.
const std::string* EncryptedPreferenceStore::Open(std::string_view key) const {
    Known& entry = Know(key);
    if (!plain.HasKey(entry.storedName)) return nullptr;
    std::string stored = plain.GetString(entry.storedName);
    // Decrypts again only when the row's text has changed since the last look. Failures are
    // remembered too, so one bad text is not logged at every read.
    if (entry.checked && stored == entry.sealed) return entry.opened ? &entry.plaintext : nullptr;
    entry.checked = true;
    entry.sealed = std::move(stored);
    entry.opened = Opens(entry.storedName, entry.sealed, entry.plaintext);
    if (!entry.opened) {
        Log("EncryptedPreferenceStore: the stored value of \"" + std::string(key) +
            "\" does not open; it reads as missing");
        return nullptr;
    }
    return &entry.plaintext;
}

void EncryptedPreferenceStore::Seal(std::string_view key, std::string plaintext) {
    Known& entry = Know(key);
    // A write is skipped only if the value is the same and the row still holds the text sealed for
    // it. A row deleted or replaced in the plain store is therefore written anew.
    const bool unchanged = entry.opened && entry.plaintext == plaintext && plain.HasKey(entry.storedName) &&
                           plain.GetString(entry.storedName) == entry.sealed;
    if (!unchanged) {
        SealInto(entry.sealed, entry.storedName, plaintext);
        entry.plaintext = std::move(plaintext);
        // The next Open finds the row equal to the cached text and returns the plaintext without
        // decrypting.
        entry.checked = entry.opened = true;
        plain.SetString(entry.storedName, entry.sealed);
    }
    // Whatever the plain store's keys went through, a sealed value is never saved without the salt and the check
    // value it needs.
    KeepSaltAndCheck();
}

int EncryptedPreferenceStore::GetInt(std::string_view key) const {
    const std::string* value = Open(key);
    // The kind byte and four value bytes; a missing value or one of another type reads as 0.
    if (!value || value->size() != 5 || (*value)[0] != intKind) return 0;
    uint32_t bits = 0;
    // The lowest byte is stored first, so the loop runs from the last byte down: 258 is stored as
    // 2, 1, 0, 0 and builds up as 0, 0, 1, 258. The cast keeps bytes above 127 from spreading
    // their sign over the higher bits.
    for (int i = 4; i >= 1; --i) bits = bits << 8 | static_cast<unsigned char>((*value)[i]);
    return static_cast<int>(bits);
}

std::string EncryptedPreferenceStore::GetString(std::string_view key) const {
    const std::string* value = Open(key);
    // An empty string is stored as its kind byte alone, so it reads like a missing one here, but
    // HasKey tells them apart.
    if (!value || (*value)[0] != stringKind) return {};
    return value->substr(1);
}

void EncryptedPreferenceStore::SetInt(std::string_view key, int value) {
    const auto bits = static_cast<uint32_t>(value);
    // Shifts fix the byte order whatever the machine's own, so a save reads the same elsewhere. A
    // negative value goes through its unsigned form: -1 is four 0xFF bytes.
    Seal(key, {intKind, static_cast<char>(bits), static_cast<char>(bits >> 8), static_cast<char>(bits >> 16),
               static_cast<char>(bits >> 24)});
}

void EncryptedPreferenceStore::SetString(std::string_view key, std::string_view value) {
    std::string plaintext(1, stringKind);
    plaintext.append(value);
    Seal(key, std::move(plaintext));
}

// Opens the value instead of just looking for the row, so a row that does not open counts as
// missing, as it does for GetInt and GetString.
bool EncryptedPreferenceStore::HasKey(std::string_view key) const { return Open(key) != nullptr; }

void EncryptedPreferenceStore::DeleteKey(std::string_view key) {
    Known& entry = Know(key);
    // The entry stays for its stored name, but its cached value no longer counts: a later write
    // seals anew, and a row that reappears is opened again.
    entry.checked = entry.opened = false;
    plain.DeleteKey(entry.storedName);
}
