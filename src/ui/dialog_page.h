// A page of one of the program's dialogs: a child dialog made from its
// template in the resource script, on white, bound to its object when the
// dialog manager creates it. An error that escapes a handler is shown through
// the error report and the page goes on.
#pragma once

#include <windows.h>

#include <string>

#include "platform/error_report.h"

namespace wq::ui {

class DialogPage {
  public:
    virtual ~DialogPage();
    DialogPage(const DialogPage&) = delete;
    DialogPage& operator=(const DialogPage&) = delete;

    HWND Handle() const { return window_; }

  protected:
    explicit DialogPage(ErrorReport& errors) : errors_(errors) {}

    // Hidden, as a child of `parent` with the control id `controlId`.
    bool CreatePage(HWND parent, int templateId, int controlId);

    // After the controls of the template exist.
    virtual void OnInitDialog() {}
    // True when the page handled the command.
    virtual bool OnCommand(UINT id, UINT code, HWND control);
    virtual LRESULT OnNotify(const NMHDR& header);
    // Each case unpacks the message and calls a named handler; FALSE lets the
    // dialog manager do its own.
    virtual INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    HWND Item(int id) const { return GetDlgItem(window_, id); }
    std::wstring ItemText(int id) const;
    void SetItemText(int id, const std::wstring& text) const;

  private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR OnCtlColor(HDC dc);
    INT_PTR OnMenuMessage(UINT message, WPARAM wParam, LPARAM lParam);

    ErrorReport& errors_;
    HWND window_ = nullptr;
};

}  // namespace wq::ui
