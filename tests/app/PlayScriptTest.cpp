#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/TempFolder.h"

namespace {
void WriteScript(const std::filesystem::path& file, const std::string& body) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "#!/bin/sh\n" << body;
    std::filesystem::permissions(file, std::filesystem::perms::owner_all);
}

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A copy of scripts/play in a tree of its own, with stand-ins for everything it runs: the package check, cmake
// (whose build makes a game and a backend that write down how they were started), and timeout, which finds the
// local service answering only once the stand-in backend has started. Nothing real is built or started.
class PlayTree {
public:
    PlayTree() {
        std::filesystem::create_directories(root() / "scripts");
        std::filesystem::copy_file("scripts/play", root() / "scripts/play");
        WriteScript(root() / "scripts/install-deps", "exit 0\n");
        const std::string log = (root() / "started").string();
        const std::string answering = (root() / "answering").string();
        WriteScript(bin() / "timeout", "[ -e '" + answering + "' ]\n");
        WriteScript(root() / "built/server/backend", "echo \"backend $*\" >> '" + log + "'\ntouch '" + answering +
                                                         "'\nexec sleep 5\n");
        WriteScript(root() / "built/src/lumino", "echo game >> '" + log + "'\n");
        WriteScript(bin() / "cmake", "[ \"$1\" = --build ] || exit 0\nmkdir -p build\ncp -r built/. build/release\n");
    }
    // Runs the script with the player's data folder at dataHome (none: unset); returns what it printed.
    std::string Play(const std::string& dataHome) {
        std::filesystem::remove(root() / "answering");
        const std::string out = (root() / "out").string();
        const std::string command = "cd '" + root().string() + "' && env -u LUMINO_BACKEND_URL -u LUMINO_DATA_HOME" +
                                    " XDG_DATA_HOME='" + (root() / "share").string() + "'" +
                                    (dataHome.empty() ? "" : " LUMINO_DATA_HOME='" + dataHome + "'") + " PATH='" +
                                    bin().string() + "':\"$PATH\" scripts/play > '" + out + "' 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << ReadAll(out);
        return ReadAll(out);
    }
    std::string Started() { return ReadAll(root() / "started"); }
    std::filesystem::path root() const { return folder.path(); }

private:
    std::filesystem::path bin() const { return root() / "bin"; }
    TempFolder folder;
};
}  // namespace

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

TEST(PlayScript, OneLocalServiceServesEveryDataFolderAndTheFirstBuildIsAnnounced) {
    PlayTree tree;
    const std::string db = (tree.root() / "share/lumino/backend.db").string();
    const std::string first = tree.Play("");
    EXPECT_NE(first.find("builds the game once"), std::string::npos) << first;
    EXPECT_EQ(tree.Play((tree.root() / "second").string()).find("builds the game once"), std::string::npos);
    tree.Play((tree.root() / "third").string());
    const std::string service = "backend serve --db " + db + " --listen 127.0.0.1:47100\ngame\n";
    EXPECT_EQ(tree.Started(), service + service + service);
}

// Two data folders played side by side: the service that the first game started keeps serving the second after
// the first closes, and stops when the second, the last, closes.
TEST(PlayScript, TheServiceStaysUpWhileAGameOfAnotherFolderStillRuns) {
    PlayTree tree;
    const std::string root = tree.root().string();
    const std::string answering = root + "/answering", log = root + "/started";
    // Waits up to 10 s for a file of the tree.
    const auto await = [&](const std::string& file) {
        return "for _ in $(seq 200); do [ -e '" + root + "/" + file + "' ] && break; sleep 0.05; done\n";
    };
    // A service that answers until it is told to stop.
    WriteScript(tree.root() / "built/server/backend", "touch '" + answering + "'\ntrap \"rm -f '" + answering +
                                                          "'; exit 0\" TERM\nwhile :; do sleep 0.05; done\n");
    // The first game closes once the second is up; the second, once the first has closed, writes down whether the
    // service still answers.
    WriteScript(tree.root() / "built/src/lumino",
                "case \"$LUMINO_DATA_HOME\" in\n*/first)\n" + await("second-up") + ";;\n*)\ntouch '" + root +
                    "/second-up'\n" + await("first-closed") + "[ -e '" + answering + "' ] && echo online >> '" + log +
                    "' || echo offline >> '" + log + "'\n;;\nesac\n");
    // Everything inside the tree, never the real script: the second game starts once the first's service answers.
    const std::string command = "cd '" + root + "' && export XDG_DATA_HOME='" + root + "/share' PATH='" + root +
                                "/bin':\"$PATH\" && unset LUMINO_BACKEND_URL && { " +
                                "{ LUMINO_DATA_HOME='" + root + "/first' scripts/play; touch first-closed; } > out 2>&1 & " +
                                await("answering") + "LUMINO_DATA_HOME='" + root + "/second' scripts/play >> out 2>&1; wait; }";
    EXPECT_EQ(std::system(command.c_str()), 0) << ReadAll(tree.root() / "out");
    EXPECT_EQ(tree.Started(), "online\n");
    EXPECT_FALSE(std::filesystem::exists(answering)) << "the service still runs after the last game closed";
}
