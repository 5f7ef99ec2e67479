#include "ui/list_worker.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "message_pump.h"
#include "recording_report.h"

namespace wq::ui {
namespace {

ListRow Row(const std::wstring& name) {
    ListRow row;
    row.item.Name = name;
    return row;
}

// What the handlers saw, in order: "start 1", "rows 1: a b", "end 1".
class ListWorkerTest : public ::testing::Test {
  protected:
    ListWorkerTest() {
        ListWorkerEvents events;
        events.Started = [this](uint64_t generation) { Note(L"start", generation); };
        events.Rows = [this](uint64_t generation, const std::vector<ListRow>& rows) {
            std::wstring text = L"rows " + std::to_wstring(generation) + L":";
            for (const ListRow& row : rows) {
                text += L" " + row.item.Name;
                rowNames.push_back(row.item.Name);
            }
            log.push_back(text);
            handlerThreads.push_back(GetCurrentThreadId());
            if (onRows) onRows();
        };
        events.Ended = [this](uint64_t generation) {
            Note(L"end", generation);
            if (onEnd) onEnd(generation);
        };
        worker = std::make_unique<ListWorker>(report, std::move(events));
    }

    void Note(const wchar_t* what, uint64_t generation) {
        log.push_back(what + (L" " + std::to_wstring(generation)));
        handlerThreads.push_back(GetCurrentThreadId());
    }
    bool Logged(const std::wstring& entry) const {
        return std::find(log.begin(), log.end(), entry) != log.end();
    }
    bool PumpUntilLogged(const std::wstring& entry) {
        return PumpUntil([&] { return Logged(entry); });
    }

    RecordingReport report;
    std::vector<std::wstring> log;
    std::vector<std::wstring> rowNames;
    std::vector<DWORD> handlerThreads;
    std::function<void(uint64_t)> onEnd;
    std::function<void()> onRows;
    std::unique_ptr<ListWorker> worker;
};

// Rows reach the window while the job still runs; batches that wait for the
// window thread arrive as one delivery, in order.
TEST_F(ListWorkerTest, DeliversRowsInOrderOnTheWindowThread) {
    std::atomic<DWORD> jobThread = 0;
    Gate waiting, seen;
    worker->Start(7, [&](RowSink& sink) {
        jobThread = GetCurrentThreadId();
        for (int i = 0; i < 1000; ++i) sink.Add(Row(std::to_wstring(i)));
        waiting.Open();
        seen.WaitOpen();
        for (int i = 1000; i < 2000; ++i) sink.Add(Row(std::to_wstring(i)));
    });
    EXPECT_TRUE(worker->Running());
    ASSERT_TRUE(waiting.WaitOpen());  // fifteen batches or more wait, none delivered
    ASSERT_TRUE(PumpUntil([&] { return !rowNames.empty(); }));
    EXPECT_EQ(log.size(), 2u);  // started, then one delivery
    EXPECT_GE(rowNames.size(), 960u);
    EXPECT_FALSE(Logged(L"end 7"));
    seen.Open();
    ASSERT_TRUE(PumpUntilLogged(L"end 7"));
    EXPECT_FALSE(worker->Running());

    ASSERT_EQ(rowNames.size(), 2000u);
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(rowNames[i], std::to_wstring(i));
    EXPECT_GT(log.size(), 3u);  // rows after the first ones, then the end
    EXPECT_EQ(log.front(), L"start 7");
    EXPECT_EQ(log.back(), L"end 7");
    EXPECT_NE(jobThread.load(), GetCurrentThreadId());
    for (DWORD thread : handlerThreads) EXPECT_EQ(thread, GetCurrentThreadId());
    EXPECT_TRUE(report.shown.empty());
}

// A slow view meets new rows after each delivery; the window's other messages
// still come between one delivery and the next.
TEST_F(ListWorkerTest, OtherMessagesAreServedBetweenDeliveriesOfAJobThatKeepsFinding) {
    WakeWindow other(report, [this] { log.push_back(L"other"); });
    onRows = [&] {
        other.Wake();
        Sleep(60);  // batches of the running job wait meanwhile
    };
    worker->Start(1, [](RowSink& sink) {
        for (int i = 0; i < 100; ++i) {
            sink.Add(Row(L"r"));
            Sleep(5);
        }
    });
    ASSERT_TRUE(PumpUntilLogged(L"end 1"));
    EXPECT_EQ(rowNames.size(), 100u);
    int deliveries = 0;
    for (size_t i = 0; i < log.size(); ++i) {
        if (!log[i].starts_with(L"rows")) continue;
        ++deliveries;
        if (i + 1 < log.size()) EXPECT_FALSE(log[i + 1].starts_with(L"rows")) << i;
    }
    EXPECT_GE(deliveries, 3);
}

// The first show waits briefly for its list: a short job comes whole, its end
// included, without the message loop; a longer one's rows so far come at once
// and the rest as usual.
TEST_F(ListWorkerTest, DeliverWithinHandsOverAShortJobWholeAndALongOneSoFar) {
    DWORD start = GetTickCount();
    worker->DeliverWithin(std::chrono::seconds(10));  // no job: nothing to wait for
    EXPECT_LT(GetTickCount() - start, 5000u);

    worker->Start(1, [](RowSink& sink) {
        sink.Add(Row(L"a"));
        sink.Add(Row(L"b"));
    });
    worker->DeliverWithin(std::chrono::seconds(10));
    EXPECT_EQ(log, (std::vector<std::wstring>{L"start 1", L"rows 1: a b", L"end 1"}));
    EXPECT_FALSE(worker->Running());
    PumpFor(100);
    EXPECT_EQ(log.size(), 3u);  // nothing is handed over twice

    Gate batched, finish;
    worker->Start(2, [&](RowSink& sink) {
        for (int i = 0; i < 64; ++i) sink.Add(Row(std::to_wstring(i)));  // one full batch
        batched.Open();
        finish.WaitOpen();
        sink.Add(Row(L"last"));
    });
    ASSERT_TRUE(batched.WaitOpen());
    worker->DeliverWithin(std::chrono::milliseconds(50));
    EXPECT_EQ(rowNames.size(), 66u);
    EXPECT_FALSE(Logged(L"end 2"));
    EXPECT_TRUE(worker->Running());
    finish.Open();
    ASSERT_TRUE(PumpUntilLogged(L"end 2"));
    EXPECT_EQ(rowNames.back(), L"last");
    EXPECT_EQ(rowNames.size(), 67u);
}

TEST_F(ListWorkerTest, StartDuringARunWaitsAndTheLatestRequestWins) {
    Gate added, gate;
    bool secondRan = false;
    worker->Start(1, [&](RowSink& sink) {
        sink.Add(Row(L"a"));
        added.Open();
        gate.WaitOpen();
        sink.Add(Row(L"b"));  // outdated by now: stops the job
        sink.Add(Row(L"c"));
    });
    ASSERT_TRUE(added.WaitOpen());
    worker->Start(2, [&](RowSink&) { secondRan = true; });
    worker->Start(3, [&](RowSink& sink) { sink.Add(Row(L"z")); });
    EXPECT_EQ(log, std::vector<std::wstring>{L"start 1"});
    gate.Open();

    ASSERT_TRUE(PumpUntilLogged(L"end 3"));
    EXPECT_EQ(
        log, (std::vector<std::wstring>{L"start 1", L"end 1", L"start 3", L"rows 3: z", L"end 3"}));
    EXPECT_FALSE(secondRan);
}

TEST_F(ListWorkerTest, RowsOfAnOutdatedJobVanishEvenWhenAlreadySent) {
    Gate sent, release;
    worker->Start(1, [&](RowSink& sink) {
        for (int i = 0; i < 200; ++i) sink.Add(Row(L"old"));  // several full batches
        sent.Open();
        release.WaitOpen();
    });
    ASSERT_TRUE(sent.WaitOpen());  // the batches wait in the window's queue
    worker->Start(2, [&](RowSink& sink) { sink.Add(Row(L"new")); });
    release.Open();

    ASSERT_TRUE(PumpUntilLogged(L"end 2"));
    EXPECT_EQ(log, (std::vector<std::wstring>{L"start 1", L"end 1", L"start 2", L"rows 2: new",
                                              L"end 2"}));
}

TEST_F(ListWorkerTest, JobThatThrowsEndsQuietlyKeepingItsRows) {
    worker->Start(4, [](RowSink& sink) {
        sink.Add(Row(L"x"));
        sink.Add(Row(L"y"));
        throw std::runtime_error("list file vanished");
    });
    ASSERT_TRUE(PumpUntilLogged(L"end 4"));
    EXPECT_EQ(rowNames, (std::vector<std::wstring>{L"x", L"y"}));
    EXPECT_TRUE(report.shown.empty());

    worker->Start(5, [](RowSink& sink) { sink.Add(Row(L"next")); });
    ASSERT_TRUE(PumpUntilLogged(L"end 5"));
    EXPECT_EQ(rowNames.back(), L"next");
}

TEST_F(ListWorkerTest, EndHandlerMayStartTheNextJobAndItsErrorsAreShown) {
    Gate gate;
    onEnd = [&](uint64_t generation) {
        if (generation != 1) return;
        worker->Start(3, [](RowSink& sink) { sink.Add(Row(L"from end")); });
        throw std::runtime_error("handler failed");
    };
    worker->Start(1, [&](RowSink&) { gate.WaitOpen(); });
    worker->Start(2, [](RowSink& sink) { sink.Add(Row(L"waiting")); });
    gate.Open();

    ASSERT_TRUE(PumpUntilLogged(L"end 3"));
    // The job started by the end handler is newer than the waiting one.
    EXPECT_EQ(rowNames, std::vector<std::wstring>{L"from end"});
    EXPECT_FALSE(Logged(L"start 2"));
    EXPECT_EQ(report.shown, std::vector<std::wstring>{L"handler failed"});
}

TEST_F(ListWorkerTest, StopEndsTheRunningJobAndDropsTheWaitingOne) {
    worker->Start(1, [](RowSink& sink) {
        for (;;) sink.Add(Row(L"endless"));
    });
    worker->Start(2, [](RowSink& sink) { sink.Add(Row(L"never")); });
    worker->Stop();
    ASSERT_TRUE(PumpUntilLogged(L"end 1"));
    PumpFor(200);
    EXPECT_FALSE(worker->Running());
    EXPECT_FALSE(Logged(L"start 2"));
}

TEST_F(ListWorkerTest, DestroyingTheWorkerDuringARunStopsItQuietly) {
    worker->Start(1, [](RowSink& sink) {
        for (;;) sink.Add(Row(L"row"));
    });
    ASSERT_TRUE(PumpUntil([&] { return !rowNames.empty(); }));
    worker.reset();
    PumpFor(200);  // late wakes of the gone window

    EXPECT_FALSE(Logged(L"end 1"));
    EXPECT_TRUE(report.shown.empty());
}

}  // namespace
}  // namespace wq::ui
