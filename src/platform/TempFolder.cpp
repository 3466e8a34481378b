/*
 * Makes a uniquely named folder on construction and deletes it with its contents on destruction.
 */
#include "platform/TempFolder.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

TempFolder::TempFolder() {
    // mkdtemp makes the folder readable only by its owner.
    std::string pattern = (std::filesystem::temp_directory_path() / "lumino-XXXXXX").string();
    // mkdtemp writes the unique name into pattern itself, replacing the X's.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder under " + pattern);
    folder = pattern;
}

TempFolder::~TempFolder() {
    // Taking an error code keeps a failed removal from throwing here.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
