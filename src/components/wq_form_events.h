// Reports a window's show, minimise and restore to callbacks, by subclassing
// the window it watches.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "platform/error_report.h"

namespace wq {

class TWqFormEvents {
  public:
    // Called with the watched window.
    using NotifyEvent = std::function<void(HWND sender)>;

    // The private message that reports the end of a show.
    static constexpr UINT kAfterShowMessage = 2025;

    // An error thrown by an event is shown through errors; the message goes on
    // to the window's own procedure.
    explicit TWqFormEvents(ErrorReport& errors, HWND form = nullptr);
    TWqFormEvents(const TWqFormEvents&) = delete;
    TWqFormEvents& operator=(const TWqFormEvents&) = delete;
    ~TWqFormEvents();

    HWND Form() const { return form_; }
    // Stops watching the previous window first; nullptr only stops.
    void SetForm(HWND form);

    NotifyEvent OnBeforeShow;
    NotifyEvent OnAfterShow;
    NotifyEvent OnMinimize;
    NotifyEvent OnRestore;
    std::wstring About = L"关于...";

  private:
    static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR id, DWORD_PTR self);
    void HandleMessage(HWND hwnd, UINT message, WPARAM wParam);
    void HandleSysCommand(WPARAM command);
    void HandleSize(WPARAM kind);
    void Raise(const NotifyEvent& event);
    void Unhook();

    ErrorReport& errors_;
    HWND form_ = nullptr;
    // Cleared by a minimise, set again by the first restore after it, so that
    // one restore reports once whichever way it arrives.
    bool restored_ = true;
};

}  // namespace wq
