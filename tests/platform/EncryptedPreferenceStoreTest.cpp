/*
 * Checks a preference store that seals key names and values before handing them to a plain store
 * on disk, and the rules for finding its pass phrase. Data goes from the encrypted store into the
 * plain one and reaches the folder on Save; tests reopen the folder to play a new start. They also
 * change the plain entries underneath to imitate damage. The common rule is that a save which
 * cannot be opened whole stops the start with an error and stays unchanged, because reading it as
 * empty would let a new game overwrite it.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <functional>
#include <iterator>

#include "platform/EncryptedPreferenceStore.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/TempFolder.h"
#include "support/ScopedEnvironment.h"

namespace {

using Limits = EncryptedPreferenceStore::KdfLimits;

// Opening checks the pass phrase against what is stored and throws when it does not fit, so some
// tests call this only for the exception. The store goes on reading and writing through the plain
// one, which must outlive it.
std::unique_ptr<EncryptedPreferenceStore> Over(PreferenceStore& plain, const char* pass = "pass phrase") {
    return std::make_unique<EncryptedPreferenceStore>(plain, pass, Limits::Light());
}

class EncryptedPreferenceStoreTest : public ::testing::Test {
protected:
    // Every call reads the folder afresh, so calling it again after a Save acts as a restart.
    std::unique_ptr<PreferenceStore> OpenPlain() { return PreferenceStore::OpenIn(folder.path()); }
    // Sets a key and answers the plain-store key its sealed value went under.
    static std::string SetAndFindSealedName(PreferenceStore& plain, EncryptedPreferenceStore& store, const char* key,
                                            int value) {
        // Sealed names cannot be predicted from the key, so the new entry is found by comparing
        // the names before and after. This works only for a key not stored yet: overwriting adds
        // no name, and the answer is then empty.
        const auto before = plain.Keys();
        store.SetInt(key, value);
        for (const auto& name : plain.Keys())
            if (std::find(before.begin(), before.end(), name) == before.end()) return name;
        return {};
    }
    // Joins the raw bytes of the folder's files, so a search covers the save and whatever else
    // lies beside it.
    std::string FileBytes() const {
        std::string all;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
            std::ifstream in(entry.path(), std::ios::binary);
            all.append(std::istreambuf_iterator<char>(in), {});
        }
        return all;
    }

    TempFolder folder;
    LogCapture log;
};

// Two openings under way at once, as a start leaves them while it reads its records: each stops or opens only
// when asked.
TEST_F(EncryptedPreferenceStoreTest, AnOpeningDerivesItsKeysMeanwhileAndAWrongPhraseStopsAtTheOpen) {
    auto plain = OpenPlain();
    Over(*plain)->SetInt("Gold", 5);
    // A wrong phrase does not throw here, only at Open, and it must not disturb the other opening
    // on the same plain store.
    EncryptedPreferenceStore::Opening wrong(*plain, "another phrase", Limits::Light());
    EncryptedPreferenceStore::Opening right(*plain, "pass phrase", Limits::Light());
    EXPECT_EQ(right.Open()->GetInt("Gold"), 5);
    EXPECT_THROW(wrong.Open(), std::runtime_error);
}

// The inner block ends the first pair of stores, so the reads after it can only come from the
// disk.
TEST_F(EncryptedPreferenceStoreTest, ValuesRoundTripAcrossReopeningAndMissingKeysReadDefaults) {
    {
        auto plain = OpenPlain();
        auto store = Over(*plain);
        store->SetInt("Gold", 1234);
        store->SetInt("Least", INT_MIN);
        store->SetInt("Most", INT_MAX);
        store->SetString("Abi0", "2,0!15,0");
        store->SetString("Empty", "");
        // The explicit length 5 keeps the zero byte inside the text; without it the string would
        // end after "a".
        store->SetString("Mail", std::string("a\0*&b", 5));
        EXPECT_EQ(store->GetInt("Gold"), 1234);
        ASSERT_TRUE(plain->Save());
    }
    auto plain = OpenPlain();
    auto store = Over(*plain);
    EXPECT_EQ(store->GetInt("Gold"), 1234);
    EXPECT_EQ(store->GetInt("Least"), INT_MIN);
    EXPECT_EQ(store->GetInt("Most"), INT_MAX);
    EXPECT_EQ(store->GetString("Abi0"), "2,0!15,0");
    // An empty value and a missing key both read as "", so only HasKey tells them apart.
    EXPECT_TRUE(store->HasKey("Empty"));
    EXPECT_EQ(store->GetString("Empty"), "");
    EXPECT_EQ(store->GetString("Mail"), std::string("a\0*&b", 5));
    EXPECT_EQ(store->GetInt("Missing"), 0);
    EXPECT_EQ(store->GetString("Missing"), "");
    EXPECT_FALSE(store->HasKey("Missing"));
    // Reading a value as the other type gives the default. That is not damage, so the log must
    // still be empty at the end.
    EXPECT_EQ(store->GetString("Gold"), "");
    EXPECT_EQ(store->GetInt("Abi0"), 0);
    store->DeleteKey("Gold");
    EXPECT_FALSE(store->HasKey("Gold"));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(EncryptedPreferenceStoreTest, SaveWrittenByEarlierVersionsOpensAndKeepsItsKeyNames) {
    // Entries exactly as the game wrote them before: "Gold" -123456, "Party" "Ann,Bo", "Empty" "".
    const std::pair<const char*, const char*> written[] = {
        {"~salt", "YW4gb2xkIHNhdmUgc2FsdA=="},
        {"~Ontzyw0hG_llBwOlkW8fxQ", "h2QWLOoSD+HdMd/bGqtibsJ5oZ/W/cSlhoEE35myeI/jEF/UMGvnuIc="},
        {"~lfbSsdrfGwDkVnoTv9Op-g", "HBDTCGokW6PSG9cAOgn/SbYBeu71Y4N34lMhTKDhz5RKEXworJsZT9xEc4Ft"},
        {"~xGV_Hr5S-Iuo8LwTLsMlrQ", "meT9xZ/YtMiLGY566VDbDOEbMirKz5/lYH/WwIGrSG9v22l/NHYNqUI9TYSq4Y4="},
    };
    auto plain = OpenPlain();
    // The entries, salt included, must be in place before the store is opened, since the keys are
    // derived from the pass phrase and that salt.
    for (const auto& [name, value] : written) plain->SetString(name, value);
    auto store = Over(*plain, "old pass phrase");
    EXPECT_EQ(store->GetInt("Gold"), -123456);
    EXPECT_EQ(store->GetString("Party"), "Ann,Bo");
    EXPECT_TRUE(store->HasKey("Empty"));
    // Taken after opening, so anything that opening itself adds is already counted. Writing the
    // three keys again must reuse their names; a changed naming scheme would leave each old entry
    // beside a new one.
    const auto names = plain->Keys();
    for (const char* key : {"Gold", "Party", "Empty"}) store->SetString(key, "new");
    EXPECT_EQ(plain->Keys(), names);
    EXPECT_EQ(store->GetString("Gold"), "new");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(EncryptedPreferenceStoreTest, NeitherKeyNamesNorValuesAppearInTheFiles) {
    {
        auto plain = OpenPlain();
        auto store = Over(*plain);
        store->SetString("Password", "hunter2-secret");
        store->SetInt("Gold", 987654);
        // Without this save the files would hold nothing of these values and the search below
        // would prove little.
        ASSERT_TRUE(plain->Save());
        EXPECT_FALSE(plain->HasKey("Password"));
        EXPECT_FALSE(plain->HasKey("Gold"));
    }
    const std::string bytes = FileBytes();
    for (const char* secret : {"Password", "hunter2-secret", "Gold", "987654"})
        EXPECT_EQ(bytes.find(secret), std::string::npos) << secret;
}

TEST_F(EncryptedPreferenceStoreTest, PassPhraseThatDoesNotOpenTheSaveStopsTheStartNamingTheFolder) {
    // A save of this version, and one written before the store kept a check value.
    const std::function<void(PreferenceStore&)> saves[] = {
        [](PreferenceStore& plain) { Over(plain, "first")->SetInt("Gold", 50); },
        [](PreferenceStore& plain) {
            Over(plain, "first")->SetInt("Gold", 50);
            // With the check entry gone, a wrong phrase can only be noticed by sealed values that
            // do not open.
            plain.DeleteKey(EncryptedPreferenceStore::checkKey);
        },
    };
    for (const auto& save : saves) {
        auto plain = OpenPlain();
        // Both cases share one folder, so what the first left must go before the second is
        // written.
        plain->DeleteAll();
        save(*plain);
        ASSERT_TRUE(plain->Save());
        const auto keys = plain->Keys();
        try {
            Over(*plain, "second");
            ADD_FAILURE() << "a store that reads as empty would start a new game over the save";
        } catch (const std::runtime_error& e) {
            // The message has to lead the player to the cause: which save, and the two names under
            // which its phrase may have been given.
            for (const std::string& part : {folder.path().string(), std::string("LUMINO_PASS_PHRASE"),
                                            std::string(EncryptedPreferenceStore::keyFileName)})
                EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
        }
        EXPECT_EQ(plain->Keys(), keys) << "nothing changes";
        // The failed attempt must leave the save usable with its right phrase.
        EXPECT_EQ(Over(*plain, "first")->GetInt("Gold"), 50);
    }
}

TEST_F(EncryptedPreferenceStoreTest, MissingSaltBesideSealedValuesStopsTheStart) {
    auto plain = OpenPlain();
    Over(*plain)->SetInt("Gold", 50);
    // The salt is an ordinary entry of the plain store and can be lost alone, while the sealed
    // values stay.
    plain->DeleteKey(EncryptedPreferenceStore::saltKey);
    ASSERT_TRUE(plain->Save());
    try {
        Over(*plain);
        ADD_FAILURE() << "a new salt would make every value read as missing";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(folder.path().string()), std::string::npos) << e.what();
    }
    // The refused start must not have written a salt of its own, which would not match the values
    // already there.
    EXPECT_FALSE(plain->HasKey(EncryptedPreferenceStore::saltKey));
}

TEST_F(EncryptedPreferenceStoreTest, AlteredMovedOrForeignValuesReadAsMissingWithOneLineNamingNoValue) {
    TempFolder otherInstall;
    auto otherPlain = PreferenceStore::OpenIn(otherInstall.path());
    auto foreign = Over(*otherPlain, "another pass phrase");
    // A well-formed sealed text for the same key and the same number, but made in another store
    // under another phrase, so only the sealing keys can give it away.
    const std::string foreignSealed =
        otherPlain->GetString(SetAndFindSealedName(*otherPlain, *foreign, "Gold", 424242));
    auto plain = OpenPlain();
    auto store = Over(*plain);
    const std::string gold = SetAndFindSealedName(*plain, *store, "Gold", 424242);
    const std::string gem = SetAndFindSealedName(*plain, *store, "Gem", 313131);
    const std::string goldSealed = plain->GetString(gold);

    using Damage = std::function<void()>;
    // Each damage is done in the plain store beneath the open encrypted one, which must notice it
    // at the next read. The moved value is whole and sealed under the right phrase, so a value has
    // to be tied to its key to be refused.
    const std::pair<const char*, Damage> cases[] = {
        {"one letter changed", [&] { std::string v = goldSealed; v[v.size() / 2] ^= 1; plain->SetString(gold, v); }},
        {"cut short", [&] { plain->SetString(gold, goldSealed.substr(0, 20)); }},
        {"not base64", [&] { plain->SetString(gold, "@@@@"); }},
        {"an integer", [&] { plain->SetInt(gold, 424242); }},
        {"moved from another key", [&] { plain->SetString(gold, plain->GetString(gem)); }},
        {"sealed under another pass phrase", [&] { plain->SetString(gold, foreignSealed); }},
    };
    for (const auto& [what, damage] : cases) {
        damage();
        const size_t linesBefore = log.Lines().size();
        EXPECT_EQ(store->GetInt("Gold"), 0) << what;
        EXPECT_FALSE(store->HasKey("Gold")) << what;
        EXPECT_EQ(store->GetString("Gold"), "") << what;
        const auto lines = log.Lines();
        // Three reads of the damaged value add one line, not three. The next case puts in a
        // different text and is reported again.
        ASSERT_EQ(lines.size(), linesBefore + 1) << what;
        const std::string& line = lines.back();
        EXPECT_NE(line.find("\"Gold\""), std::string::npos) << line;
        // Only the first digits or letters are searched for, so a shortened value in the log would
        // be found as well.
        for (const std::string& secret : {std::string("4242"), std::string("3131"), goldSealed.substr(0, 12)})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
    EXPECT_EQ(store->GetInt("Gem"), 313131);
    plain->SetString(gold, goldSealed);
    // Putting the original text back makes the value readable again: the store does not remember
    // the key as lost.
    EXPECT_EQ(store->GetInt("Gold"), 424242);
}

TEST_F(EncryptedPreferenceStoreTest, OneValueThatDoesNotOpenStopsTheStartAndNamesTheCopyOfTheLastWholeStart) {
    const std::filesystem::path file = folder.path() / PreferenceStore::fileName;
    std::filesystem::path copy;
    std::string gold;
    {
        auto plain = OpenPlain();
        auto store = Over(*plain);
        gold = SetAndFindSealedName(*plain, *store, "Gold", 50);
        ASSERT_TRUE(plain->Save());
        // The path is known before the file exists, which lets the test check that a first save
        // alone makes no copy.
        copy = plain->copyFile();
        EXPECT_FALSE(std::filesystem::exists(copy)) << "a save is copied only once it opened whole";
    }
    {
        auto plain = OpenPlain();
        auto store = Over(*plain);
        // This opening found the save whole and so has it copied; waiting for the pending file
        // work comes before looking for the copy.
        ASSERT_TRUE(plain->WaitForSaves());
        ASSERT_TRUE(std::filesystem::exists(copy));
        // Played on after the copy, then one value is damaged on the disk.
        store->SetInt("Gem", 7);
        // The copy holds Gold 50 and no Gem, so these later changes show at the end which of the
        // two files was read.
        store->SetInt("Gold", 60);
        std::string sealed = plain->GetString(gold);
        // Flipping one bit in the middle of the sealed text is enough to keep it from opening.
        sealed[sealed.size() / 2] ^= 1;
        plain->SetString(gold, sealed);
        ASSERT_TRUE(plain->Save());
    }
    const auto Bytes = [](const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string damaged = Bytes(file), copied = Bytes(copy);
    // Two starts in a row, because the first failure must not replace the copy or alter the save
    // for the second.
    for (int start = 0; start < 2; ++start) {
        auto plain = OpenPlain();
        try {
            Over(*plain);
            ADD_FAILURE() << "a damaged value would read as missing and the next save would make that final";
        } catch (const std::runtime_error& e) {
            const std::string message = e.what();
            // The count is 1 because only Gold was altered; Gem, written in the same session,
            // still opens.
            EXPECT_NE(message.find(file.string() + " is damaged: 1 of its"), std::string::npos) << message;
            EXPECT_NE(message.find(copy.string()), std::string::npos) << message;
        }
    }
    EXPECT_TRUE(Bytes(file) == damaged) << "the damaged save is left as it is";
    EXPECT_TRUE(Bytes(copy) == copied) << "the copy is replaced only by a whole one";
    // Put back as the message says, the copy is the save of the last whole start.
    std::filesystem::rename(copy, file);
    auto plain = OpenPlain();
    auto store = Over(*plain);
    // 50 and not 60, and no Gem: what was played after the copy was made is lost, which is the
    // price of going back to it.
    EXPECT_EQ(store->GetInt("Gold"), 50);
    EXPECT_FALSE(store->HasKey("Gem"));
}

TEST_F(EncryptedPreferenceStoreTest, SealedValuesKeepTheirSaltWhenThePlainStoreWasCleared) {
    {
        auto plain = OpenPlain();
        auto store = Over(*plain);
        store->SetInt("Gold", 1);
        store->SetInt("Gem", 5);
        ASSERT_TRUE(plain->Save());
        // This removes the salt along with the values while the store stays open. The next write
        // must put the same salt back, or the reopened store below would derive other keys and
        // could not read Gold.
        plain->DeleteAll();
        EXPECT_FALSE(store->HasKey("Gold"));
        store->SetInt("Gold", 1);  // the same value as before the clearing must still be written
        ASSERT_TRUE(plain->Save());
    }
    auto plain = OpenPlain();
    auto store = Over(*plain);
    EXPECT_EQ(store->GetInt("Gold"), 1);
    EXPECT_FALSE(store->HasKey("Gem"));
}

TEST_F(EncryptedPreferenceStoreTest, DamagedSaltStopsTheStartInsteadOfHidingTheSave) {
    auto plain = OpenPlain();
    // A salt that is present but unusable must be refused, not replaced: a new one would lead to
    // other keys.
    plain->SetString(EncryptedPreferenceStore::saltKey, "short");
    EXPECT_THROW(Over(*plain), std::runtime_error);
}

// Each test has its own folder, and the environment variable is unset while it runs, so a phrase
// set on the machine cannot take precedence. The folder is declared first because the plain store
// is opened in it.
class PassPhraseTest : public ::testing::Test {
protected:
    std::string PassPhrase() const { return EncryptedPreferenceStore::PassPhrase(folder.path(), *plain); }

    std::filesystem::path KeyFile() const { return folder.path() / EncryptedPreferenceStore::keyFileName; }
    unsigned Mode(const std::filesystem::path& file) const {
        struct stat info {};
        EXPECT_EQ(stat(file.c_str(), &info), 0) << file;
        // The mask drops the file type bits and keeps the permissions, so files and folders can be
        // compared with plain octal modes.
        return info.st_mode & 0777;
    }
    void WriteFile(const std::filesystem::path& file, const std::string& text) const {
        // The temporary stream closes at the end of the statement, so the text is in the file
        // before the next line reads it.
        std::ofstream(file, std::ios::binary) << text;
    }

    TempFolder folder;
    std::unique_ptr<PreferenceStore> plain = PreferenceStore::OpenIn(folder.path());
    ScopedEnvironment noVariable{EncryptedPreferenceStore::passPhraseVariable, std::nullopt};
};

TEST_F(PassPhraseTest, RandomKeyIsMadeOnceAndReadableOnlyByThePlayer) {
    // With a mask of 0 the system removes no permission bits, so 0600 can only come from the code
    // that makes the file. The mask belongs to the whole process and is put back at once.
    const mode_t oldMask = umask(0);  // even a permissive umask must not widen the file
    const std::string first = PassPhrase();
    umask(oldMask);
    EXPECT_EQ(Mode(KeyFile()), 0600u);
    EXPECT_EQ(first.size(), 64u);
    EXPECT_EQ(PassPhrase(), first);
    // No half-made file may stay beside the finished key.
    EXPECT_FALSE(std::filesystem::exists(KeyFile().string() + ".new"));
    TempFolder otherInstall;
    EXPECT_NE(EncryptedPreferenceStore::PassPhrase(otherInstall.path(), *PreferenceStore::OpenIn(otherInstall.path())),
              first);
}

TEST_F(PassPhraseTest, KeyFileThatOthersCanReadIsTightened) {
    WriteFile(KeyFile(), "kept phrase\n");
    // The mode is set outright, since the mode of a newly written file depends on the umask.
    chmod(KeyFile().c_str(), 0644);
    LogCapture lines;
    // The line end in the file is not part of the phrase.
    EXPECT_EQ(PassPhrase(), "kept phrase");
    EXPECT_EQ(Mode(KeyFile()), 0600u);
    // The change of mode is reported in one line, which must not contain the phrase itself.
    EXPECT_EQ(lines.Lines().size(), 1u);
    EXPECT_FALSE(lines.Contains("kept phrase"));
}

TEST_F(PassPhraseTest, EmptyKeyFileStopsTheStartAndIsNotReplaced) {
    WriteFile(KeyFile(), "");
    // The mode is already the strict one, so the empty content is the only reason left to refuse
    // the file.
    chmod(KeyFile().c_str(), 0600);
    EXPECT_THROW(PassPhrase(), std::runtime_error);
    EXPECT_EQ(std::filesystem::file_size(KeyFile()), 0u);
}

TEST_F(PassPhraseTest, MissingOrForeignKeyBesideASaveStopsTheStartAndMakesNoKey) {
    Over(*plain, PassPhrase().c_str())->SetInt("Gold", 50);
    ASSERT_TRUE(plain->Save());
    // Asking again gives the key made above; it is kept to put back once the file is gone.
    const std::string kept = PassPhrase();
    std::filesystem::remove(KeyFile());
    try {
        PassPhrase();
        ADD_FAILURE() << "a new key would hide the save";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(folder.path().string()), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("store.key"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(std::filesystem::exists(KeyFile()));
    TempFolder otherInstall;
    EncryptedPreferenceStore::PassPhrase(otherInstall.path(), *PreferenceStore::OpenIn(otherInstall.path()));
    // This key is well formed, so finding the phrase succeeds and only opening the store can tell
    // that it does not belong to this save.
    std::filesystem::copy_file(otherInstall.path() / EncryptedPreferenceStore::keyFileName, KeyFile());
    EXPECT_THROW(Over(*plain, PassPhrase().c_str()), std::runtime_error) << "another install's key";
    WriteFile(KeyFile(), kept + "\n");
    // After both refusals the original key still opens the save, so neither attempt changed it.
    EXPECT_EQ(Over(*plain, PassPhrase().c_str())->GetInt("Gold"), 50);
}

TEST_F(PassPhraseTest, KeyThatIsAFolderStopsTheStartAndIsLeftAsItIs) {
    std::filesystem::create_directory(KeyFile());
    chmod(KeyFile().c_str(), 0755);
    EXPECT_THROW(PassPhrase(), std::runtime_error);
    // The folder keeps 0755: permissions are tightened on a key file, not on whatever bears its
    // name.
    EXPECT_EQ(Mode(KeyFile()), 0755u);
}

TEST_F(PassPhraseTest, VariableThenSettingsFileThenKeyFile) {
    WriteFile(folder.path() / Settings::fileName, R"({"passPhrase": "from the file", "other": 3})");
    {
        // All sources are tried in order. The variable wins while this block lasts; after it the
        // settings file answers, and only without a phrase there is a key made.
        ScopedEnvironment variable(EncryptedPreferenceStore::passPhraseVariable, "from the variable");
        EXPECT_EQ(PassPhrase(), "from the variable");
    }
    EXPECT_EQ(PassPhrase(), "from the file");
    EXPECT_FALSE(std::filesystem::exists(KeyFile()));
    // A settings file without the phrase is not an error; the search moves on to the key file and
    // creates it.
    WriteFile(folder.path() / Settings::fileName, R"({"other": 3})");
    EXPECT_EQ(PassPhrase().size(), 64u);
    EXPECT_TRUE(std::filesystem::exists(KeyFile()));
}

// The random key is full strength already: a new store keys itself with a keyed hash (its salt says so), while
// a store sealed with Argon2id by earlier versions, and any store under a pass phrase, keeps Argon2id.
TEST_F(PassPhraseTest, RandomKeySkipsPasswordHashingAndStoresSealedBeforeStillOpen) {
    const auto saltOf = [&] { return plain->GetString(EncryptedPreferenceStore::saltKey); };
    const auto reopenedGold = [&](Limits limits) {
        return EncryptedPreferenceStore(*plain, PassPhrase(), limits).GetInt("Gold");
    };
    // No variable, settings file or key file exists yet, so the phrase will be a random key, and
    // the limits must say so before that key is made.
    const Limits randomKey = Limits::For(folder.path(), Limits::Light());
    ASSERT_TRUE(randomKey.randomKey);
    EncryptedPreferenceStore(*plain, PassPhrase(), randomKey).SetInt("Gold", 77);
    EXPECT_TRUE(saltOf().starts_with("k:")) << saltOf();
    EXPECT_EQ(reopenedGold(randomKey), 77);
    EXPECT_EQ(reopenedGold(Limits::Light()), 77);  // the salt, not the caller, says how it was sealed
    // Skipping the slow hash must not skip the check of the key.
    EXPECT_THROW(EncryptedPreferenceStore(*plain, "another key", randomKey), std::runtime_error);

    // The salt goes too, so the next store is new and chooses its way of deriving keys again.
    for (const std::string& key : plain->Keys()) plain->DeleteKey(key);
    // A store as the landed game sealed it under the key file, with Argon2id.
    EncryptedPreferenceStore(*plain, PassPhrase(), Limits::Light()).SetInt("Gold", 78);
    const std::string oldSalt = saltOf();
    EXPECT_FALSE(oldSalt.starts_with("k:"));
    // The limits now ask for the random-key way, but the stored salt has no "k:" and decides;
    // opening must leave that salt as it is.
    EXPECT_EQ(reopenedGold(Limits::For(folder.path(), Limits::Light())), 78);
    EXPECT_EQ(saltOf(), oldSalt);

    ScopedEnvironment phrase(EncryptedPreferenceStore::passPhraseVariable, "a phrase");
    // The key file is still there, but the variable comes first, and a phrase chosen by a person
    // needs the slow hash.
    EXPECT_FALSE(Limits::For(folder.path(), Limits::Light()).randomKey);
}

TEST_F(PassPhraseTest, BrokenSettingsFileStopsTheStart) {
    // Text that is no JSON, a list where an object belongs, and a phrase that is a number. Each
    // must stop the start; falling through to the key file would make a new key and ignore the
    // phrase the player meant to give.
    for (const char* text : {"{not json", R"(["passPhrase"])", R"({"passPhrase": 12})"}) {
        WriteFile(folder.path() / Settings::fileName, text);
        EXPECT_THROW(PassPhrase(), std::runtime_error) << text;
    }
    EXPECT_FALSE(std::filesystem::exists(KeyFile()));
}

}  // namespace
