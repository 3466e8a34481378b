#include "platform/EncryptedPreferenceStore.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "platform/Log.h"
#include "platform/Settings.h"

namespace {

constexpr char nameKind[] = "~";
constexpr char intKind = 'i';
constexpr char stringKind = 's';
constexpr size_t nonceBytes = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr size_t tagBytes = crypto_aead_xchacha20poly1305_ietf_ABYTES;
constexpr size_t randomKeyBytes = 32;

const unsigned char* Bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

std::string ToBase64(const unsigned char* data, size_t size, int variant) {
    std::string text(sodium_base64_encoded_len(size, variant), '\0');
    sodium_bin2base64(text.data(), text.size(), data, size, variant);
    text.resize(std::strlen(text.c_str()));
    return text;
}

std::optional<std::string> FromBase64(std::string_view text, int variant) {
    std::string data(text.size(), '\0');
    size_t size = 0;
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(data.data()), data.size(), text.data(), text.size(), nullptr,
                          &size, nullptr, variant) != 0)
        return std::nullopt;
    data.resize(size);
    return data;
}

[[noreturn]] void FailOn(const std::filesystem::path& file, const char* what) {
    throw std::system_error(errno, std::generic_category(), std::string(what) + " " + file.string());
}

// A file descriptor closed when it goes out of scope.
struct FileHandle {
    int fd;
    ~FileHandle() {
        if (fd >= 0) close(fd);
    }
};

// The pass phrase in an existing key file; tightens a file that others could read.
std::string ReadKeyFile(const std::filesystem::path& file, int fd) {
    struct stat info {};
    if (fstat(fd, &info) != 0) FailOn(file, "Cannot read the store key");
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
    if (text.empty()) throw std::runtime_error("The store key " + file.string() + " is empty");
    return text;
}

// Makes a new random key file, whole or not at all: written beside it, flushed, then linked into place (which
// never replaces a key another start made first).
void MakeKeyFile(const std::filesystem::path& file) {
    const std::filesystem::path draft = file.string() + ".new";
    unlink(draft.c_str());
    FileHandle out{open(draft.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600)};
    if (out.fd < 0) FailOn(draft, "Cannot make the store key");
    unsigned char key[randomKeyBytes];
    randombytes_buf(key, sizeof key);
    char text[randomKeyBytes * 2 + 2];
    sodium_bin2hex(text, sizeof text, key, sizeof key);
    sodium_memzero(key, sizeof key);
    const size_t length = std::strlen(text);
    text[length] = '\n';
    const bool written = write(out.fd, text, length + 1) == static_cast<ssize_t>(length + 1) && fsync(out.fd) == 0;
    sodium_memzero(text, sizeof text);
    if (!written) {
        unlink(draft.c_str());
        FailOn(draft, "Cannot write the store key");
    }
    const bool linked = link(draft.c_str(), file.c_str()) == 0 || errno == EEXIST;
    unlink(draft.c_str());
    if (!linked) FailOn(file, "Cannot make the store key");
    FileHandle folder{open(file.parent_path().empty() ? "." : file.parent_path().c_str(), O_RDONLY | O_DIRECTORY)};
    if (folder.fd >= 0) fsync(folder.fd);
}

}  // namespace

EncryptedPreferenceStore::KdfLimits EncryptedPreferenceStore::KdfLimits::Interactive() {
    return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}

EncryptedPreferenceStore::KdfLimits EncryptedPreferenceStore::KdfLimits::Light() {
    return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
}

EncryptedPreferenceStore::EncryptedPreferenceStore(PreferenceStore& plain, std::string_view passPhrase,
                                                   KdfLimits limits)
    : plain(plain) {
    if (sodium_init() < 0) throw std::runtime_error("The encryption library cannot start");
    if (passPhrase.empty()) throw std::invalid_argument("The store's pass phrase is empty");
    if (plain.HasKey(saltKey)) {
        const auto storedSalt = FromBase64(plain.GetString(saltKey), sodium_base64_VARIANT_ORIGINAL);
        if (!storedSalt || storedSalt->size() != crypto_pwhash_SALTBYTES)
            throw std::runtime_error("The encrypted store's salt is damaged; its values cannot be opened");
        salt = *storedSalt;
    } else {
        salt.resize(crypto_pwhash_SALTBYTES);
        randombytes_buf(salt.data(), salt.size());
        plain.SetString(saltKey, ToBase64(Bytes(salt), salt.size(), sodium_base64_VARIANT_ORIGINAL));
    }
    Key master;
    if (crypto_pwhash(master.data(), master.size(), passPhrase.data(), passPhrase.size(), Bytes(salt),
                      limits.operations, limits.memoryBytes, crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("Not enough memory to derive the store's keys");
    crypto_kdf_derive_from_key(nameKey.data(), nameKey.size(), 1, "LumNames", master.data());
    crypto_kdf_derive_from_key(valueKey.data(), valueKey.size(), 2, "LumValue", master.data());
    sodium_memzero(master.data(), master.size());
}

EncryptedPreferenceStore::~EncryptedPreferenceStore() {
    sodium_memzero(nameKey.data(), nameKey.size());
    sodium_memzero(valueKey.data(), valueKey.size());
}

std::string EncryptedPreferenceStore::PassPhrase(const std::filesystem::path& dataFolder) {
    if (auto setting = Settings::Read(dataFolder, passPhraseVariable, passPhraseSetting)) return *setting;
    const std::filesystem::path file = dataFolder / keyFileName;
    for (int attempt = 0; attempt < 2; ++attempt) {
        FileHandle in{open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC)};
        if (in.fd >= 0) return ReadKeyFile(file, in.fd);
        if (errno != ENOENT) FailOn(file, "Cannot open the store key");
        MakeKeyFile(file);
    }
    FailOn(file, "Cannot open the store key");
}

std::string EncryptedPreferenceStore::StoredName(std::string_view key) const {
    unsigned char hash[crypto_generichash_BYTES];
    crypto_generichash(hash, sizeof hash, Bytes(key), key.size(), nameKey.data(), nameKey.size());
    return nameKind + ToBase64(hash, sizeof hash, sodium_base64_VARIANT_URLSAFE_NO_PADDING);
}

std::optional<std::string> EncryptedPreferenceStore::Open(std::string_view key) const {
    const std::string name = StoredName(key);
    if (!plain.HasKey(name)) return std::nullopt;
    const auto sealed = FromBase64(plain.GetString(name), sodium_base64_VARIANT_ORIGINAL);
    std::string plaintext;
    unsigned long long length = 0;
    if (sealed && sealed->size() >= nonceBytes + tagBytes) {
        plaintext.resize(sealed->size() - nonceBytes - tagBytes);
        const unsigned char* nonce = Bytes(*sealed);
        if (crypto_aead_xchacha20poly1305_ietf_decrypt(reinterpret_cast<unsigned char*>(plaintext.data()), &length,
                                                       nullptr, nonce + nonceBytes, sealed->size() - nonceBytes,
                                                       Bytes(name), name.size(), nonce, valueKey.data()) == 0 &&
            length > 0) {
            plaintext.resize(length);
            return plaintext;
        }
    }
    Log("EncryptedPreferenceStore: the stored value of \"" + std::string(key) + "\" does not open; it reads as missing");
    return std::nullopt;
}

void EncryptedPreferenceStore::Seal(std::string_view key, std::string_view plaintext) {
    const std::string name = StoredName(key);
    std::vector<unsigned char> sealed(nonceBytes + plaintext.size() + tagBytes);
    randombytes_buf(sealed.data(), nonceBytes);
    crypto_aead_xchacha20poly1305_ietf_encrypt(sealed.data() + nonceBytes, nullptr, Bytes(plaintext), plaintext.size(),
                                               Bytes(name), name.size(), nullptr, sealed.data(), valueKey.data());
    plain.SetString(name, ToBase64(sealed.data(), sealed.size(), sodium_base64_VARIANT_ORIGINAL));
    // Whatever the plain store's keys went through, a sealed value is never saved without the salt it needs.
    if (!plain.HasKey(saltKey))
        plain.SetString(saltKey, ToBase64(Bytes(salt), salt.size(), sodium_base64_VARIANT_ORIGINAL));
}

int EncryptedPreferenceStore::GetInt(std::string_view key) const {
    const auto value = Open(key);
    if (!value || value->size() != 5 || (*value)[0] != intKind) return 0;
    uint32_t bits = 0;
    for (int i = 4; i >= 1; --i) bits = bits << 8 | static_cast<unsigned char>((*value)[i]);
    return static_cast<int>(bits);
}

std::string EncryptedPreferenceStore::GetString(std::string_view key) const {
    auto value = Open(key);
    if (!value || (*value)[0] != stringKind) return {};
    return value->substr(1);
}

void EncryptedPreferenceStore::SetInt(std::string_view key, int value) {
    const auto bits = static_cast<uint32_t>(value);
    const char plaintext[5] = {intKind, static_cast<char>(bits), static_cast<char>(bits >> 8),
                               static_cast<char>(bits >> 16), static_cast<char>(bits >> 24)};
    Seal(key, std::string_view(plaintext, sizeof plaintext));
}

void EncryptedPreferenceStore::SetString(std::string_view key, std::string_view value) {
    std::string plaintext(1, stringKind);
    plaintext.append(value);
    Seal(key, plaintext);
}

bool EncryptedPreferenceStore::HasKey(std::string_view key) const { return Open(key).has_value(); }

void EncryptedPreferenceStore::DeleteKey(std::string_view key) { plain.DeleteKey(StoredName(key)); }
