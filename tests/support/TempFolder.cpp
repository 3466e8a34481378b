/*
 * Makes the folder with mkdtemp, which replaces the X's in the pattern with a unique name, and
 * removes the whole tree afterwards.
 */
#include "support/TempFolder.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lumino-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("Cannot make a temporary folder");
    folder = pattern;
}

TempFolder::~TempFolder() {
    // This overload reports failure here instead of throwing from a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
