/*
 * Tests the Window base class through ProbeWindow, which records its handle during WM_CREATE and
 * answers a private message kPing, throwing on request. The tests check that the object is bound
 * to its handle from WM_CREATE until the window is destroyed, that an exception escaping a handler
 * goes to the ErrorReport while the message returns 0, by SendMessage and through dispatch alike,
 * and that destroying the object destroys its window.
 */
#include "ui/window.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/ini/my_ini.h"
#include "recording_report.h"

namespace wq::ui {
namespace {

constexpr UINT kPing = WM_APP + 1;
// Sent as kPing's wParam to choose what Ping does.
enum PingKind : WPARAM { kAnswer, kIniWriteError, kRuntimeError };

class ProbeWindow final : public Window {
  public:
    explicit ProbeWindow(ErrorReport& errors) : Window(errors) {}

    bool Create() {
        Register({L"WqProbeWindow"});
        return CreateFrame(L"WqProbeWindow", L"probe", WS_OVERLAPPEDWINDOW, 0, nullptr);
    }

    HWND handleInCreate = nullptr;
    int pings = 0;

  private:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
            case WM_CREATE:
                // Handle() is already set while WM_CREATE is handled.
                handleInCreate = Handle();
                break;
            case kPing:
                return Ping(static_cast<PingKind>(wParam));
        }
        return DefaultHandler(message, wParam, lParam);
    }

    LRESULT Ping(PingKind kind) {
        ++pings;
        // The report shows this error as "Unable to write to " followed by the path.
        if (kind == kIniWriteError) throw IniWriteError(L"C:\\程序\\TextFile\\Config.ini");
        if (kind == kRuntimeError) throw std::runtime_error("disk on fire");
        return 42;
    }
};

TEST(Window, IsBoundToItsWindowFromCreationUntilNcDestroy) {
    RecordingReport report;
    ProbeWindow probe(report);
    ASSERT_TRUE(probe.Create());
    HWND hwnd = probe.Handle();
    EXPECT_EQ(probe.handleInCreate, hwnd);
    EXPECT_EQ(SendMessageW(hwnd, kPing, kAnswer, 0), 42);

    DestroyWindow(hwnd);
    // The binding ends with the window: the handle reads nullptr afterwards.
    EXPECT_EQ(probe.Handle(), nullptr);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_TRUE(report.shown.empty());
}

TEST(Window, ShowsAnErrorThatEscapesAHandlerAndGoesOn) {
    struct Case {
        PingKind kind;
        const wchar_t* text;
    } cases[] = {
        {kIniWriteError, L"Unable to write to C:\\程序\\TextFile\\Config.ini"},
        {kRuntimeError, L"disk on fire"},
    };
    for (const Case& c : cases) {
        RecordingReport report;
        ProbeWindow probe(report);
        ASSERT_TRUE(probe.Create());
        // A message whose handler threw returns 0.
        EXPECT_EQ(SendMessageW(probe.Handle(), kPing, c.kind, 0), 0);
        EXPECT_EQ(report.shown, std::vector<std::wstring>{c.text});

        // Also through the message loop, and the window goes on answering.
        PostMessageW(probe.Handle(), kPing, c.kind, 0);
        MSG msg;
        while (PeekMessageW(&msg, probe.Handle(), 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        EXPECT_EQ(report.shown.size(), 2u);
        EXPECT_EQ(SendMessageW(probe.Handle(), kPing, kAnswer, 0), 42);
        // Three pings per case: the sent one, the posted one and the answering one.
        EXPECT_EQ(probe.pings, 3);
    }
}

TEST(Window, DestroyingTheObjectClosesAWindowStillOpen) {
    RecordingReport report;
    auto probe = std::make_unique<ProbeWindow>(report);
    ASSERT_TRUE(probe->Create());
    HWND hwnd = probe->Handle();
    // Destroying the object destroys the window it still had open.
    probe.reset();
    EXPECT_FALSE(IsWindow(hwnd));
}

}  // namespace
}  // namespace wq::ui
