// Page 2, RunInfoTab: the run-record viewer. The day files of
// TextFile\Run_Record are listed on the left; the chosen day's text shows on
// the right, read on a thread of its own so that a large day keeps the window
// answering. Days can be deleted one at a time or all at once.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/store/file_failure.h"
#include "ui/add_form/add_form_page.h"
#include "ui/add_form/day_text_loader.h"
#include "ui/text_pane.h"

namespace wq::ui {

class RunInfoPage final : public AddFormPage {
  public:
    explicit RunInfoPage(AddFormContext& context);
    ~RunInfoPage() override;

    // Empties the text pane; lists the days unless one is still chosen.
    void Prepare() override;
    // The pane lets its text go.
    void DialogClosed() override;

  protected:
    void OnInitDialog() override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  private:
    void ListDays();
    void RunTxtListClick();
    void delete3Click();
    void Clear2Click();
    void Refesh1Click();
    void RunTxtPopPopup(POINT screen);
    void PlaceControls(int width, int height);

    std::wstring Folder() const;
    HWND DayList() const;
    std::wstring DayAt(int index) const;
    std::vector<std::wstring> Days() const;
    void SetDays(const std::vector<std::wstring>& days);
    std::optional<std::wstring> ChosenDay() const;
    std::function<FileFailure(const std::wstring& day)> RemoveDay() const;
    void ClearPane();
    void TellKept(const std::wstring& message);

    TextPane memo_;
    DayTextLoader loader_;
    HMENU menu_ = nullptr;
};

}  // namespace wq::ui
