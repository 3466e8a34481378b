#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Settings.h"
#include "Store.h"

// The stores the store tests run against: "sqlite" in a folder, and "postgresql" in the throwaway cluster that
// scripts/test names in LUMINO_TEST_POSTGRESQL (a connection URI), each test in a new database of its own.
namespace TestStores {
std::vector<std::string> Names();
// Where a fresh, empty store of that kind is (a file path or a URI); empty, with the reason, when there is none.
std::string Location(const std::string& name, const std::filesystem::path& folder, std::string& reason);
std::unique_ptr<Store> Make(const std::string& name, const std::filesystem::path& folder, KeptVersions kept,
                            std::string& reason);
// A test service's settings on a fresh store of that kind (an empty dbPath, with the reason, when there is none).
// On PostgreSQL a service keeps a connection open for each store thread, and every test shares one cluster: it
// gets a few threads.
ServerSettings ServiceSettings(const std::string& name, const std::filesystem::path& folder, std::string& reason);
}  // namespace TestStores
