#include "ui/icon_loader.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <vector>

#include "message_pump.h"
#include "recording_report.h"

namespace wq::ui {
namespace {

class IconLoaderTest : public ::testing::Test {
  protected:
    IconLoaderTest()
        : loader(std::make_unique<IconLoader>(report, [this](const std::vector<IconAnswer>& some) {
              answers.insert(answers.end(), some.begin(), some.end());
              handlerThreads.push_back(GetCurrentThreadId());
          })) {}

    // A question whose image is `image`, noting the thread it is looked up on.
    IconQuestion Question(uint64_t epoch, size_t row, int image) {
        return {epoch, row, [this, image] {
                    lookupThread = GetCurrentThreadId();
                    return image;
                }};
    }
    bool PumpUntilAnswered(size_t count) {
        return PumpUntil([&] { return answers.size() >= count; });
    }
    // The lookups' thread ends once it has no question left.
    bool LookupThreadEnds() const {
        HANDLE thread = OpenThread(SYNCHRONIZE, FALSE, lookupThread);
        if (!thread) return true;  // gone already
        bool ended = WaitForSingleObject(thread, 10000) == WAIT_OBJECT_0;
        CloseHandle(thread);
        return ended;
    }

    RecordingReport report;
    std::vector<IconAnswer> answers;
    std::vector<DWORD> handlerThreads;
    std::atomic<DWORD> lookupThread = 0;
    std::unique_ptr<IconLoader> loader;
};

TEST_F(IconLoaderTest, AnswersInTheOrderAskedOnTheWindowThreadAndTheThreadEndsWhenIdle) {
    for (size_t row = 0; row < 50; ++row) loader->Ask(Question(3, row, static_cast<int>(row) * 2));
    ASSERT_TRUE(PumpUntilAnswered(50));
    ASSERT_EQ(answers.size(), 50u);
    for (size_t row = 0; row < 50; ++row)
        EXPECT_EQ(answers[row], (IconAnswer{3, row, static_cast<int>(row) * 2}));
    EXPECT_LT(handlerThreads.size(), 50u);  // answers found meanwhile travel together
    for (DWORD thread : handlerThreads) EXPECT_EQ(thread, GetCurrentThreadId());
    EXPECT_NE(lookupThread.load(), GetCurrentThreadId());
    EXPECT_TRUE(LookupThreadEnds());

    // A question after the thread ended starts another one.
    loader->Ask(Question(4, 7, 70));
    ASSERT_TRUE(PumpUntilAnswered(51));
    EXPECT_EQ(answers.back(), (IconAnswer{4, 7, 70}));
    EXPECT_TRUE(report.shown.empty());
}

// The rows of a paint ask one by one as answers come back: they share one
// thread, which waits a while for more, but not when the loader goes away.
TEST_F(IconLoaderTest, QuestionsAskedOneAfterAnotherShareOneThreadThatWaitsForMore) {
    loader->Ask(Question(1, 0, 10));
    ASSERT_TRUE(PumpUntilAnswered(1));
    // Held open, the thread's id cannot pass to another thread.
    DWORD id = lookupThread;
    HANDLE first = OpenThread(SYNCHRONIZE, FALSE, id);
    ASSERT_NE(first, nullptr);
    for (size_t row = 1; row < 4; ++row) {
        PumpFor(100);
        EXPECT_EQ(WaitForSingleObject(first, 0), static_cast<DWORD>(WAIT_TIMEOUT));
        loader->Ask(Question(1, row, 10));
        ASSERT_TRUE(PumpUntilAnswered(row + 1));
        EXPECT_EQ(lookupThread.load(), id);
    }
    DWORD start = GetTickCount();
    loader.reset();
    EXPECT_LT(GetTickCount() - start, 500u);
    EXPECT_EQ(WaitForSingleObject(first, 0), WAIT_OBJECT_0);
    CloseHandle(first);
}

// Only the lookup already running answers; answers found but not yet handed
// over are dropped with the questions.
TEST_F(IconLoaderTest, ForgetDropsWaitingQuestionsAndUndeliveredAnswers) {
    Gate running, release;
    loader->Ask(Question(1, 0, 10));
    loader->Ask({1, 1, [&] {
                     running.Open();
                     release.WaitOpen();
                     return 11;
                 }});
    for (size_t row = 2; row < 20; ++row) loader->Ask(Question(1, row, 99));
    ASSERT_TRUE(running.WaitOpen());  // row 0 answered, its answer not handed over
    loader->Forget();
    release.Open();
    ASSERT_TRUE(PumpUntilAnswered(1));
    PumpFor(200);
    EXPECT_EQ(answers, (std::vector<IconAnswer>{{1, 1, 11}}));
}

// A failed lookup leaves its row without an image; the others go on.
TEST_F(IconLoaderTest, ALookupThatThrowsGivesNoAnswerAndStopsNothing) {
    loader->Ask({2, 0, []() -> int { throw std::runtime_error("no icon"); }});
    loader->Ask(Question(2, 1, 5));
    ASSERT_TRUE(PumpUntilAnswered(1));
    PumpFor(100);
    EXPECT_EQ(answers, (std::vector<IconAnswer>{{2, 1, 5}}));
    EXPECT_TRUE(report.shown.empty());
}

// Going away waits for the running lookup only, not for the questions behind it.
TEST_F(IconLoaderTest, DestroyingWaitsForTheRunningLookupOnly) {
    Gate running, release;
    std::atomic<int> looked = 0;
    loader->Ask({1, 0, [&] {
                     running.Open();
                     release.WaitOpen();
                     return ++looked;
                 }});
    for (size_t row = 1; row < 100; ++row)
        loader->Ask({1, row, [&] {
                         Sleep(50);
                         return ++looked;
                     }});
    ASSERT_TRUE(running.WaitOpen());
    HANDLE opener = CreateThread(
        nullptr, 0,
        [](void* gate) -> DWORD {
            Sleep(100);
            static_cast<Gate*>(gate)->Open();
            return 0;
        },
        &release, 0, nullptr);
    DWORD start = GetTickCount();
    loader.reset();
    EXPECT_LT(GetTickCount() - start, 2000u);
    EXPECT_LE(looked.load(), 2);
    WaitForSingleObject(opener, INFINITE);
    CloseHandle(opener);
}

}  // namespace
}  // namespace wq::ui
