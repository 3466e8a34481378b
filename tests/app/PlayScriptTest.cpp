#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/TempFolder.h"

// scripts/play with a stand-in for cmake that writes down its arguments and fails the build step, so the
// script stops before it starts anything.
TEST(PlayScript, BuildsOnlyTheGameAndTheBackendItStarts) {
    TempFolder bin;
    const std::filesystem::path calls = bin.path() / "calls";
    {
        std::ofstream cmake(bin.path() / "cmake");
        cmake << "#!/bin/sh\necho \"$*\" >> '" << calls.string() << "'\n[ \"$1\" = --build ] && exit 3\nexit 0\n";
    }
    std::filesystem::permissions(bin.path() / "cmake", std::filesystem::perms::owner_all);
    const std::string command = "PATH='" + bin.path().string() + "':\"$PATH\" scripts/play >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);  // stopped at the build, which the stand-in fails

    std::ifstream in(calls);
    std::stringstream recorded;
    recorded << in.rdbuf();
    EXPECT_EQ(recorded.str(), "--preset release\n--build --preset release --target lumino backend\n");
}
