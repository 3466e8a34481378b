#include <gtest/gtest.h>

#include <sys/stat.h>

#include <climits>
#include <fstream>
#include <iterator>

#include "platform/EncryptedPreferenceStore.h"
#include "platform/Log.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

namespace {

using Limits = EncryptedPreferenceStore::KdfLimits;

class EncryptedPreferenceStoreTest : public ::testing::Test {
protected:
    std::unique_ptr<PreferenceStore> OpenPlain() { return PreferenceStore::OpenIn(folder.path()); }
    static std::unique_ptr<EncryptedPreferenceStore> Over(PreferenceStore& plain, const char* pass = "pass phrase") {
        return std::make_unique<EncryptedPreferenceStore>(plain, pass, Limits::Light());
    }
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

TEST_F(EncryptedPreferenceStoreTest, ValuesRoundTripAcrossReopeningAndMissingKeysReadDefaults) {
    {
        auto plain = OpenPlain();
        auto store = Over(*plain);
        store->SetInt("Gold", 1234);
        store->SetInt("Least", INT_MIN);
        store->SetInt("Most", INT_MAX);
        store->SetString("Abi0", "2,0!15,0");
        store->SetString("Empty", "");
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
    EXPECT_TRUE(store->HasKey("Empty"));
    EXPECT_EQ(store->GetString("Empty"), "");
    EXPECT_EQ(store->GetString("Mail"), std::string("a\0*&b", 5));
    EXPECT_EQ(store->GetInt("Missing"), 0);
    EXPECT_EQ(store->GetString("Missing"), "");
    EXPECT_FALSE(store->HasKey("Missing"));
    EXPECT_EQ(store->GetString("Gold"), "");
    EXPECT_EQ(store->GetInt("Abi0"), 0);
    store->DeleteKey("Gold");
    EXPECT_FALSE(store->HasKey("Gold"));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(EncryptedPreferenceStoreTest, NeitherKeyNamesNorValuesAppearInTheFiles) {
    {
        auto plain = OpenPlain();
        auto store = Over(*plain);
        store->SetString("Password", "hunter2-secret");
        store->SetInt("Gold", 987654);
        ASSERT_TRUE(plain->Save());
        EXPECT_FALSE(plain->HasKey("Password"));
        EXPECT_FALSE(plain->HasKey("Gold"));
    }
    const std::string bytes = FileBytes();
    for (const char* secret : {"Password", "hunter2-secret", "Gold", "987654"})
        EXPECT_EQ(bytes.find(secret), std::string::npos) << secret;
}

TEST_F(EncryptedPreferenceStoreTest, StoreWithAnotherPassPhraseReadsNothing) {
    auto plain = OpenPlain();
    Over(*plain, "first")->SetInt("Gold", 50);
    auto other = Over(*plain, "second");
    EXPECT_FALSE(other->HasKey("Gold"));
    EXPECT_EQ(other->GetInt("Gold"), 0);
    EXPECT_EQ(Over(*plain, "first")->GetInt("Gold"), 50);
}

}  // namespace
