#include "engine/core/headless_program.h"

#include <csignal>
#include <cstdlib>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace marvek {
namespace {

TEST(HeadlessProgram, SplitsAndJoinsAddresses) {
    struct Case {
        std::string_view text;
        std::string host;
        int port;
    };
    for (const Case& good : {Case{"127.0.0.1:28472", "127.0.0.1", 28472}, Case{"[::1]:0", "::1", 0},
                             Case{"rooms.example:65535", "rooms.example", 65535}}) {
        const std::optional<HostPort> split = SplitHostPort(good.text);
        ASSERT_TRUE(split) << good.text;
        EXPECT_EQ(split->host, good.host);
        EXPECT_EQ(split->port, good.port);
        EXPECT_EQ(JoinHostPort(split->host, split->port), good.text);
    }
    for (const std::string_view bad : {"127.0.0.1", ":80", "[]:80", "host:", "host:65536", "host:-1", "host:http"})
        EXPECT_FALSE(SplitHostPort(bad)) << bad;
}

/// How a child process that caught the stop signals ended after `act`: its exit code, or -1 when a signal ended it.
int AfterCatching(void (*act)()) {
    const pid_t child = fork();
    if (child == 0) {
        CatchStopSignals();
        act();
        _exit(StopAsked() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(HeadlessProgram, IsAskedToStopBySignalsThatWouldEndIt) {
    EXPECT_EQ(AfterCatching([] { raise(SIGTERM); }), 0);
    EXPECT_EQ(AfterCatching([] { raise(SIGINT); }), 0);
    // A write to a pipe that no one reads fails; the program goes on, and nothing asked it to stop.
    EXPECT_EQ(AfterCatching([] {
                  int ends[2];
                  if (pipe(ends) != 0) _exit(2);
                  close(ends[0]);
                  if (write(ends[1], "x", 1) != -1 || errno != EPIPE) _exit(3);
              }),
              1);
}

}  // namespace
}  // namespace marvek
