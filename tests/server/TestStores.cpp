#include "TestStores.h"

#include "SqliteStore.h"

std::vector<std::string> TestStores::Names() { return {"sqlite"}; }

std::unique_ptr<Store> TestStores::Make(const std::string& name, const std::filesystem::path& folder, KeptVersions kept,
                                        std::string& reason) {
    if (name == "sqlite") return std::make_unique<SqliteStore>((folder / "store.db").string(), 1000, kept);
    reason = "no store " + name;
    return nullptr;
}
