/*
 * Chooses the player's data folder from the environment, falling back to the home folder, and
 * makes it on request. Path builds on Locate and throws when the folder cannot be made or used.
 */
#include "platform/DataFolder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

namespace {

const char* Environment(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to nothing counts as unset.
    return value && *value ? value : nullptr;
}

std::filesystem::path HomeFolder() {
    if (const char* home = Environment("HOME")) return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
    throw std::runtime_error("The player's home folder is unknown: set HOME or LUMINO_DATA_HOME");
}

}  // namespace

std::filesystem::path DataFolder::Locate() {
    if (const char* own = Environment("LUMINO_DATA_HOME")) return own;
    // A relative XDG_DATA_HOME is invalid and ignored, as the base-directory rules say.
    if (const char* xdg = Environment("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return std::filesystem::path(xdg) / "lumino";
    return HomeFolder() / ".local" / "share" / "lumino";
}

std::filesystem::path DataFolder::Path() {
    std::filesystem::path folder = Locate();
    // Missing parents get the usual permissions; only the last folder is made private, by the
    // mkdir below.
    if (folder.has_parent_path()) std::filesystem::create_directories(folder.parent_path());
    // A folder that already exists is accepted with the permissions it has.
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        throw std::system_error(errno, std::generic_category(), "Cannot make the data folder " + folder.string());
    // mkdir also reports EEXIST for a plain file of that name, which is caught here.
    if (!std::filesystem::is_directory(folder))
        throw std::runtime_error("The data folder " + folder.string() + " is not a folder");
    return folder;
}
