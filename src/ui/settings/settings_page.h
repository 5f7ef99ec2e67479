// One page of the settings dialog: a child dialog made from the page's
// template in the resource script. The dialog creates every page once and
// shows one at a time; a page fills itself whenever it becomes visible.
// Check boxes act whenever their state changes, by a click or by a fill.
#pragma once

#include <windows.h>

#include <string>

#include "core/settings/settings_options.h"
#include "ui/app_context.h"
#include "ui/control_hints.h"
#include "ui/dialog_page.h"
#include "ui/settings/settings_main_link.h"

namespace wq::ui {

class TSettingForm;

// A string of the resource script; empty when there is none of that number.
std::wstring ResourceText(int id);

// What every page works with.
struct SettingsContext {
    AppContext& app;
    SettingsMainLink& main;
    TSettingForm& form;
};

class SettingsPage : public DialogPage {
  public:
    SettingsPage(SettingsContext& context, int index)
        : DialogPage(context.app.Errors), context_(context), index_(index) {}

    // Hidden, as a child of the dialog, from the page's template.
    bool Create(HWND dialog);
    int Index() const { return index_; }

    // Copies the current state into the controls.
    virtual void Fill() = 0;

  protected:
    void OnInitDialog() override;
    // A check box's click runs its action.
    bool OnCommand(UINT id, UINT code, HWND control) override;
    // The page's own part of a check box's action, after the table's row (if
    // any) has stored the new state.
    virtual void CheckBoxChanged(int, bool) {}

    // The controls of the table's rows on this page.
    void FillOptions();
    // Sets a check box; its action runs when that changes its state.
    void ShowChecked(int control, bool checked);
    bool IsChecked(int control) const;
    // What a click on the box does: the table's row (if any) stores the
    // state, then the page's own part runs.
    void RunCheckBoxAction(int control, bool checked);
    // The edit of a text row shows the text, stored with its key and copy.
    void StoreOptionText(int control, const std::wstring& text);

    void SetHint(int control, const std::wstring& text);
    // The open-file dialog's file; empty when cancelled. `folder` empty:
    // where the dialog was last.
    std::wstring ChooseFile(const std::wstring& filter, const std::wstring& folder = {}) const;

    // Message boxes owned by the dialog, titled with the program's title.
    void Inform(const std::wstring& text) const;
    void Warn(const std::wstring& text) const;
    void Fail(const std::wstring& text) const;

    OptionCopies Copies() { return {context_.app.RememberPosition, context_.app.Options}; }
    TMyIni& Config() { return context_.app.ConfigIni; }
    const std::wstring& ProgramFolder() const { return context_.app.ProgramFolder; }
    HWND Dialog() const;

    SettingsContext& context_;

  private:
    void AddHints();

    int index_;
    ControlHints hints_;
};

}  // namespace wq::ui
