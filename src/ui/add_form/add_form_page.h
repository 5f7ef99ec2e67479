// One page of the add and edit dialog: a child dialog made from the page's
// template in the resource script. The dialog creates every page once and
// shows one at a time; each page prepares itself on every show.
#pragma once

#include <windows.h>

#include <string>

#include "core/add_form/add_form_pages.h"
#include "core/add_form/bar_editing.h"
#include "ui/add_form/main_form_link.h"
#include "ui/app_context.h"
#include "ui/dialog_page.h"

namespace wq::ui {

class TAddForm;

// What every page works with.
struct AddFormContext {
    AppContext& app;
    MainFormLink& main;
    TAddForm& form;
};

class AddFormPage : public DialogPage {
  public:
    AddFormPage(AddFormContext& context, AddPage page)
        : DialogPage(context.app.Errors), context_(context), page_(page) {}

    // Hidden, as a child of the dialog, from the page's template.
    bool Create(HWND dialog);
    AddPage Page() const { return page_; }

    // The header caption while the page is shown.
    virtual std::wstring Caption() const;
    // Runs every time the dialog is shown with this page.
    virtual void Prepare() {}
    // Runs for every page when the dialog closes.
    virtual void DialogClosed() {}

  protected:
    // Esc, as the dialog manager reports it, closes the dialog.
    bool OnCommand(UINT id, UINT code, HWND control) override;
    // A message box owned by the dialog; `caption` empty: the program's title.
    int Message(const std::wstring& text, UINT flags, const std::wstring& caption = {}) const;
    // A list just created in the store, shown in the side bar, and the list
    // menus marked stale. With no bar shown at all the whole side bar comes
    // from the store, which already holds the new list.
    void ShowCreatedList(const CreatedList& created);

    AddFormContext& context_;

  private:
    AddPage page_;
};

}  // namespace wq::ui
