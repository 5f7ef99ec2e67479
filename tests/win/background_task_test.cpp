/*
 * Checks that BackgroundTask runs its work off the window thread and delivers its end, with any
 * exception from the work, on the creating thread through the message loop that PumpFor and
 * PumpUntil drive. It also checks that destroying the task waits for the work and drops the end.
 */
#include "ui/background_task.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <stdexcept>
#include <string>

#include "message_pump.h"
#include "recording_report.h"

namespace wq::ui {
namespace {

struct Ending {
    bool done = false;
    DWORD thread = 0;
    std::string failure;
};

// The callback captures ending by reference, so each Ending must outlive its task. Only messages
// of std::exception are kept.
BackgroundTask::Done Record(Ending& ending) {
    return [&ending](std::exception_ptr failure) {
        ending.done = true;
        ending.thread = GetCurrentThreadId();
        try {
            if (failure) std::rethrow_exception(failure);
        } catch (const std::exception& error) {
            ending.failure = error.what();
        }
    };
}

// The work runs beside the window thread, which hears of its end only
// through its message loop.
TEST(BackgroundTaskTest, WorkRunsOnItsOwnThreadAndItsEndComesThroughTheLoop) {
    RecordingReport report;
    Gate release;
    std::atomic<DWORD> workThread = 0;
    Ending ending;
    BackgroundTask task(
        report,
        [&] {
            workThread = GetCurrentThreadId();
            release.WaitOpen();
        },
        Record(ending));
    // The gate is still closed, so pumping for 50 ms must not report an end while the work is
    // blocked.
    PumpFor(50);
    EXPECT_FALSE(ending.done);
    release.Open();
    ASSERT_TRUE(PumpUntil([&] { return ending.done; }));
    EXPECT_EQ(ending.thread, GetCurrentThreadId());
    EXPECT_NE(workThread.load(), GetCurrentThreadId());
    EXPECT_TRUE(ending.failure.empty());
}

TEST(BackgroundTaskTest, WhatTheWorkThrowsReachesTheEnd) {
    RecordingReport report;
    Ending ending;
    BackgroundTask task(
        report, [] { throw std::runtime_error("disk gone"); }, Record(ending));
    ASSERT_TRUE(PumpUntil([&] { return ending.done; }));
    EXPECT_EQ(ending.failure, "disk gone");
}

// The window going away waits for the work, and nothing runs after it.
TEST(BackgroundTaskTest, DestroyingWaitsForTheWorkAndDropsItsEnd) {
    RecordingReport report;
    std::atomic<bool> finished = false;
    Ending ending;
    {
        BackgroundTask task(
            report,
            [&] {
                Sleep(200);
                finished = true;
            },
            Record(ending));
    }
    // The destructor has returned, so the 200 ms of work must have finished; the pump afterwards
    // shows the queued end never runs.
    EXPECT_TRUE(finished);
    PumpFor(100);
    EXPECT_FALSE(ending.done);
}

}  // namespace
}  // namespace wq::ui
