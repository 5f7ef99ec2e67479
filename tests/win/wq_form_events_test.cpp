/*
 * Tests TWqFormEvents, which hooks a window given by handle and reports its show, minimise and
 * restore through callbacks that receive that handle. PlainWindow is a top-level window whose own
 * procedure counts WM_APP, so a test can check that the hooked window still gets its messages, and
 * EventLog records each callback's name and sender. Checks are placed after message pumping:
 * AfterShow waits for a posted message, and the window manager answers a minimise or restore only
 * after it happened, so PumpWhileTheWindowManagerAnswers runs for 300 ms first. A callback that
 * throws is expected to go to the report.
 */
#include "components/wq_form_events.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "recording_report.h"

namespace wq {
namespace {

// A plain top-level window whose own procedure counts WM_APP, to show that
// the hook passes messages on.
class PlainWindow {
  public:
    PlainWindow() {
        WNDCLASSEXW info{};
        info.cbSize = sizeof(info);
        info.lpfnWndProc = Proc;
        info.hInstance = GetModuleHandleW(nullptr);
        info.lpszClassName = L"WqFormEventsProbe";
        // Each PlainWindow registers the class again; a later registration fails, but the class
        // already registered is used.
        RegisterClassExW(&info);
        hwnd = CreateWindowExW(0, L"WqFormEventsProbe", L"probe", WS_OVERLAPPEDWINDOW, 10, 10, 300,
                               200, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        // Set after creation, so messages sent during CreateWindowExW find no object, which Proc
        // checks for.
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~PlainWindow() {
        // A test may have destroyed the window already.
        if (IsWindow(hwnd)) DestroyWindow(hwnd);
    }

    HWND hwnd = nullptr;
    int appMessages = 0;

  private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = reinterpret_cast<PlainWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        if (self && message == WM_APP) ++self->appMessages;
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
};

void PumpMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

// Takes messages for a while: the window manager answers a minimise or a
// restore after it has happened, and a user's next step comes later still.
void PumpWhileTheWindowManagerAnswers() {
    DWORD start = GetTickCount();
    // Unsigned subtraction keeps the 300 ms loop right across a tick count wraparound.
    while (GetTickCount() - start < 300) {
        PumpMessages();
        Sleep(10);
    }
}

// Records every event as "<name> <window>".
struct EventLog {
    std::vector<std::wstring> entries;
    std::vector<HWND> senders;

    void Attach(TWqFormEvents& events) {
        events.OnBeforeShow = Recorder(L"BeforeShow");
        events.OnAfterShow = Recorder(L"AfterShow");
        events.OnMinimize = Recorder(L"Minimize");
        events.OnRestore = Recorder(L"Restore");
    }
    TWqFormEvents::NotifyEvent Recorder(const wchar_t* name) {
        // Each recorder keeps the EventLog by pointer and appends to both lists, so entries and
        // senders stay the same length.
        return [this, name](HWND sender) {
            entries.push_back(name);
            senders.push_back(sender);
        };
    }
};

using Entries = std::vector<std::wstring>;

TEST(WqFormEvents, ShowReportsBeforeShowAtOnceAndAfterShowWhenThePostedMessageArrives) {
    RecordingReport report;
    PlainWindow form;
    TWqFormEvents events(report, form.hwnd);
    EXPECT_EQ(events.Form(), form.hwnd);
    EventLog log;
    log.Attach(events);

    ShowWindow(form.hwnd, SW_SHOW);
    // BeforeShow arrives during ShowWindow itself; AfterShow only after the pump.
    EXPECT_EQ(log.entries, Entries{L"BeforeShow"});
    PumpMessages();
    EXPECT_EQ(log.entries, (Entries{L"BeforeShow", L"AfterShow"}));
    EXPECT_EQ(log.senders, (std::vector<HWND>{form.hwnd, form.hwnd}));

    ShowWindow(form.hwnd, SW_HIDE);
    PumpMessages();
    EXPECT_EQ(log.entries.size(), 2u) << "hiding is not a show";
    SendMessageW(form.hwnd, WM_APP, 0, 0);
    // The hook passes WM_APP on to the window's own procedure.
    EXPECT_EQ(form.appMessages, 1) << "the window's own procedure still runs";
}

TEST(WqFormEvents, EachMinimiseAndRestoreIsReportedOnce) {
    RecordingReport report;
    PlainWindow form;
    // Shown and settled before the hook is set, so this show reports nothing.
    ShowWindow(form.hwnd, SW_SHOW);
    PumpWhileTheWindowManagerAnswers();
    TWqFormEvents events(report, form.hwnd);
    EventLog log;
    log.Attach(events);

    SendMessageW(form.hwnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    PumpWhileTheWindowManagerAnswers();
    EXPECT_TRUE(IsIconic(form.hwnd));
    // A minimise is reported once, even after the window manager's answer.
    EXPECT_EQ(log.entries, Entries{L"Minimize"});

    SendMessageW(form.hwnd, WM_SYSCOMMAND, SC_RESTORE, 0);
    PumpWhileTheWindowManagerAnswers();
    EXPECT_FALSE(IsIconic(form.hwnd));
    EXPECT_EQ(log.entries, (Entries{L"Minimize", L"Restore"}));

    // Shown again from the tray or a hotkey: no system command, only WM_SIZE.
    SendMessageW(form.hwnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    PumpWhileTheWindowManagerAnswers();
    // A restore by ShowWindow, with no system command, must also be reported.
    ShowWindow(form.hwnd, SW_RESTORE);
    PumpWhileTheWindowManagerAnswers();
    EXPECT_EQ(log.entries, (Entries{L"Minimize", L"Restore", L"Minimize", L"Restore"}));

    // A resize of a window that was never minimised is no restore.
    SetWindowPos(form.hwnd, nullptr, 0, 0, 350, 250, SWP_NOMOVE | SWP_NOZORDER);
    PumpWhileTheWindowManagerAnswers();
    // The resize of a window not minimised reports nothing, so four entries remain.
    EXPECT_EQ(log.entries.size(), 4u);
    EXPECT_TRUE(report.shown.empty());
}

TEST(WqFormEvents, AssigningAnotherFormUnhooksTheFirst) {
    RecordingReport report;
    PlainWindow first, second;
    TWqFormEvents events(report, first.hwnd);
    EventLog log;
    log.Attach(events);

    // Moving the hook to the second window leaves the first one unwatched but still answering.
    events.SetForm(second.hwnd);
    EXPECT_EQ(events.Form(), second.hwnd);
    ShowWindow(first.hwnd, SW_SHOW);
    SendMessageW(first.hwnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    PumpMessages();
    EXPECT_TRUE(log.entries.empty());
    SendMessageW(first.hwnd, WM_APP, 0, 0);
    EXPECT_EQ(first.appMessages, 1);

    ShowWindow(second.hwnd, SW_SHOW);
    PumpMessages();
    EXPECT_EQ(log.entries, (Entries{L"BeforeShow", L"AfterShow"}));
    EXPECT_EQ(log.senders.back(), second.hwnd);
}

TEST(WqFormEvents, StopsWatchingWhenTheFormOrTheComponentGoes) {
    RecordingReport report;
    {
        PlainWindow form;
        TWqFormEvents events(report, form.hwnd);
        DestroyWindow(form.hwnd);
        // Destroying the form clears Form() while the component lives on.
        EXPECT_EQ(events.Form(), nullptr);
    }
    PlainWindow form;
    auto events = std::make_unique<TWqFormEvents>(report, form.hwnd);
    EventLog log;
    log.Attach(*events);
    // The component goes before the window: nothing is recorded, and WM_APP reaches the procedure
    // once.
    events.reset();
    ShowWindow(form.hwnd, SW_SHOW);
    SendMessageW(form.hwnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    SendMessageW(form.hwnd, WM_APP, 0, 0);
    PumpMessages();
    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(form.appMessages, 1);
}

TEST(WqFormEvents, AnErrorInAnEventIsReportedAndTheMessageGoesOn) {
    RecordingReport report;
    PlainWindow form;
    ShowWindow(form.hwnd, SW_SHOW);
    TWqFormEvents events(report, form.hwnd);
    events.OnMinimize = [](HWND) { throw std::runtime_error("trim failed"); };
    SendMessageW(form.hwnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    // The thrown text is reported, and the minimise still happens.
    EXPECT_EQ(report.shown, Entries{L"trim failed"});
    EXPECT_TRUE(IsIconic(form.hwnd));
}

}  // namespace
}  // namespace wq
