// One page of the add and edit dialog: a child dialog made from the page's
// template in the resource script. The dialog creates every page once and
// shows one at a time; each page prepares itself on every show.
#pragma once

#include <windows.h>

#include <string>

#include "core/add_form/add_form_pages.h"
#include "ui/add_form/main_form_link.h"
#include "ui/app_context.h"

namespace wq::ui {

class TAddForm;

// What every page works with.
struct AddFormContext {
    AppContext& app;
    MainFormLink& main;
    TAddForm& form;
};

class AddFormPage {
  public:
    AddFormPage(AddFormContext& context, AddPage page) : context_(context), page_(page) {}
    virtual ~AddFormPage();
    AddFormPage(const AddFormPage&) = delete;
    AddFormPage& operator=(const AddFormPage&) = delete;

    // Hidden, as a child of the dialog, from the page's template.
    bool Create(HWND dialog);
    HWND Handle() const { return window_; }
    AddPage Page() const { return page_; }

    // The header caption while the page is shown.
    virtual std::wstring Caption() const;
    // Runs every time the dialog is shown with this page.
    virtual void Prepare() {}
    // Runs for every page when the dialog closes.
    virtual void DialogClosed() {}

  protected:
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
    // A message box owned by the dialog; `caption` empty: the program's title.
    int Message(const std::wstring& text, UINT flags, const std::wstring& caption = {}) const;

    AddFormContext& context_;

  private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR OnCtlColor(HDC dc);

    AddPage page_;
    HWND window_ = nullptr;
};

}  // namespace wq::ui
