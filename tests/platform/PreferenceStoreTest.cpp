#include <gtest/gtest.h>

#include <sys/stat.h>

#include <climits>

#include "platform/DataFolder.h"
#include "platform/PreferenceStore.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

namespace {

class PreferenceStoreTest : public ::testing::Test {
protected:
    std::unique_ptr<PreferenceStore> Open() { return PreferenceStore::OpenIn(folder.path()); }
    TempFolder folder;
};

TEST_F(PreferenceStoreTest, MissingKeysAndKeysOfTheOtherKindReadAsDefaults) {
    auto store = Open();
    store->SetInt("Gold", 7);
    store->SetString("Name", "Ann");
    EXPECT_EQ(store->GetInt("Missing"), 0);
    EXPECT_EQ(store->GetString("Missing"), "");
    EXPECT_FALSE(store->HasKey("Missing"));
    EXPECT_EQ(store->GetString("Gold"), "");
    EXPECT_EQ(store->GetInt("Name"), 0);
    EXPECT_TRUE(store->HasKey("Gold"));
    EXPECT_TRUE(store->HasKey("Name"));
}

TEST_F(PreferenceStoreTest, SavedValuesComeBackAfterReopening) {
    struct IntCase { const char* key; int value; };
    struct TextCase { std::string key, value; };
    const IntCase ints[] = {{"Zero", 0}, {"Sound", 1}, {"Least", INT_MIN}, {"Most", INT_MAX}, {"Below", -42}};
    const TextCase texts[] = {{"Empty", ""},
                              {"List", "1,2,3!4,5"},
                              {"Language", "日本語 한국어 Größe"},
                              {std::string("Nul\0Key", 7), std::string("a\0b", 3)},
                              {"'; DROP TABLE preferences; --", "\"); DELETE FROM preferences; --"}};
    {
        auto store = Open();
        for (const auto& c : ints) store->SetInt(c.key, c.value);
        for (const auto& c : texts) store->SetString(c.key, c.value);
        store->SetInt("Overwritten", 1);
        store->SetString("Overwritten", "now text");
        ASSERT_TRUE(store->Save());
    }
    auto store = Open();
    for (const auto& c : ints) EXPECT_EQ(store->GetInt(c.key), c.value) << c.key;
    for (const auto& c : texts) EXPECT_EQ(store->GetString(c.key), c.value) << c.key;
    EXPECT_EQ(store->GetString("Overwritten"), "now text");
    EXPECT_EQ(store->GetInt("Overwritten"), 0);
}

TEST_F(PreferenceStoreTest, UnsavedWritesAreReadAtOnceButNotKept) {
    {
        auto store = Open();
        store->SetInt("Gold", 10);
        ASSERT_TRUE(store->Save());
        store->SetInt("Gold", 99);
        store->SetInt("Gem", 5);
        store->DeleteKey("Gold");
        EXPECT_FALSE(store->HasKey("Gold"));
        EXPECT_EQ(store->GetInt("Gem"), 5);
    }
    auto store = Open();
    EXPECT_EQ(store->GetInt("Gold"), 10);
    EXPECT_FALSE(store->HasKey("Gem"));
}

TEST_F(PreferenceStoreTest, DeletionsAreSavedLikeWrites) {
    {
        auto store = Open();
        for (const char* key : {"A", "B", "C"}) store->SetInt(key, 1);
        ASSERT_TRUE(store->Save());
        store->DeleteKey("A");
        ASSERT_TRUE(store->Save());
    }
    {
        auto store = Open();
        EXPECT_FALSE(store->HasKey("A"));
        EXPECT_TRUE(store->HasKey("B"));
        store->DeleteAll();
        store->SetInt("After", 3);
        EXPECT_FALSE(store->HasKey("B"));
        ASSERT_TRUE(store->Save());
    }
    auto store = Open();
    EXPECT_FALSE(store->HasKey("B"));
    EXPECT_FALSE(store->HasKey("C"));
    EXPECT_EQ(store->GetInt("After"), 3);
}

TEST_F(PreferenceStoreTest, SecondOpenWhileTheFileIsHeldStopsWithAMessage) {
    auto store = Open();
    EXPECT_THROW(Open(), std::runtime_error);
    store.reset();
    EXPECT_NO_THROW(Open());
}

TEST_F(PreferenceStoreTest, DamagedFileStopsTheStartAndIsLeftAlone) {
    const auto file = folder.path() / PreferenceStore::fileName;
    const std::string junk(8192, 'x');
    FILE* out = std::fopen(file.c_str(), "wb");
    std::fwrite(junk.data(), 1, junk.size(), out);
    std::fclose(out);
    EXPECT_THROW(Open(), std::runtime_error);
    EXPECT_EQ(std::filesystem::file_size(file), junk.size());
}

TEST_F(PreferenceStoreTest, SharedStoreIsTheOneSetUpAndAFaultBefore) {
    const PreferenceStore* before = PreferenceStore::SetShared(nullptr);
    EXPECT_THROW(PreferenceStore::Shared(), std::logic_error);
    {
        auto store = Open();
        PreferenceStore::ScopedShared shared(*store);
        EXPECT_EQ(&PreferenceStore::Shared(), store.get());
    }
    EXPECT_FALSE(PreferenceStore::HasShared());
    PreferenceStore::SetShared(const_cast<PreferenceStore*>(before));
}

TEST(DataFolder, OwnSettingThenXdgThenHome) {
    TempFolder temp;
    const std::string base = temp.path().string();
    struct Case { std::optional<std::string> own, xdg, home; std::string expected; };
    const Case cases[] = {
        {base + "/own", base + "/xdg", base + "/home", base + "/own"},
        {std::nullopt, base + "/xdg", base + "/home", base + "/xdg/lumino"},
        {std::nullopt, "relative/xdg", base + "/home", base + "/home/.local/share/lumino"},
        {std::nullopt, std::nullopt, base + "/home", base + "/home/.local/share/lumino"},
    };
    for (const auto& c : cases) {
        ScopedEnvironment own("LUMINO_DATA_HOME", c.own), xdg("XDG_DATA_HOME", c.xdg), home("HOME", c.home);
        const auto path = DataFolder::Path();
        EXPECT_EQ(path, c.expected);
        EXPECT_TRUE(std::filesystem::is_directory(path)) << path;
        struct stat info {};
        stat(path.c_str(), &info);
        EXPECT_EQ(info.st_mode & 0777, 0700u) << path;
    }
}

}  // namespace
