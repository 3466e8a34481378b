#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/App.h"
#include "platform/TempFolder.h"
#include "support/ScopedEnvironment.h"

// A write to a reader that is gone (a request the service closed early, a log to a closed pipe) fails with an
// error the game sees and reports; it never ends the game.
TEST(App, AWriteToAReaderThatIsGoneFailsWithoutEndingTheGame) {
    const pid_t pid = fork();
    if (pid == 0) {
        TempFolder folder;
        ScopedEnvironment dataHome{"LUMINO_DATA_HOME", folder.path().string()};
        int ends[2];
        if (pipe(ends) != 0) _exit(3);
        close(ends[0]);
        PlatformOptions options;
        options.audio = false;
        bool failed = false;
        const int code = RunApp(
            [&](Engine& engine, Platform&) {
                failed = write(ends[1], "x", 1) == -1 && errno == EPIPE;
                engine.Quit();
            },
            options);
        _exit(code != 0 ? code : failed ? 0 : 4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "4: the write did not fail with EPIPE";
}
