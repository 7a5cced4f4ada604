#include <fmt/format.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/save/SaveStore.h"
#include "tests/engine/save/RawDb.h"
#include "tests/support/TestWorld.h"

namespace loo {
namespace {

// The child: every frame sets k0..k99 to the frame number, commits, then reports the frame.
[[noreturn]] void WriteFramesForever(const std::string& path, int reportFd) {
    SaveStore s;
    if (!s.Open(path)) _exit(2);
    for (std::int32_t frame = 1;; ++frame) {
        for (int i = 0; i < 100; ++i) s.SetInt(fmt::format("k{}", i), frame);
        s.Commit();
        if (s.Dirty()) _exit(3);
        if (write(reportFd, &frame, sizeof frame) != sizeof frame) _exit(4);
    }
}

TEST(SaveDurability, KilledMidWriteKeepsTheLastCommittedFrame) {
    test::TempDir dir;
    const std::string path = dir / "save.db";
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        WriteFramesForever(path, fds[1]);
    }
    close(fds[1]);

    // Let it get going (slow under sanitizers), then give it ~200 ms of frames and kill it.
    pollfd p{fds[0], POLLIN, 0};
    const bool started = poll(&p, 1, 30000) == 1;
    if (started) std::this_thread::sleep_for(std::chrono::milliseconds(200));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(started) << "the writer never committed";
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;

    std::int32_t reported = 0, frame = 0;
    while (read(fds[0], &frame, sizeof frame) == sizeof frame) reported = frame;
    close(fds[0]);
    ASSERT_GT(reported, 0);

    {
        test::RawDb raw(path);
        EXPECT_EQ(raw.One("PRAGMA integrity_check"), "ok");
    }
    LogCapture log;
    SaveStore s;
    ASSERT_TRUE(s.Open(path));
    EXPECT_FALSE(log.Contains("moved to"));
    const int stored = s.GetInt("k0", -1);
    // Every reported frame was committed; the one after may have been committed but not reported.
    EXPECT_GE(stored, reported);
    EXPECT_LE(stored, reported + 1);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(s.GetInt(fmt::format("k{}", i), -1), stored) << i;
    EXPECT_EQ(s.All().size(), 100u);
}

}  // namespace
}  // namespace loo
