// The run-list pop-up, class "TRunListForm": a borderless, see-through window
// above all others, centred on the work area, with six slots for the most
// recent launches and the bold name line under them. The RUNLIST hotkey shows
// it; it hides itself five seconds later, after starting a slot, or on Esc.
// Created once after the main window and reused.
#pragma once

#include <array>
#include <memory>

#include "core/views/run_list_model.h"
#include "ui/run_list_slot.h"
#include "ui/ui_metrics.h"
#include "ui/window.h"

namespace wq::ui {

class TRunListForm final : public Window {
  public:
    static constexpr wchar_t kClassName[] = L"TRunListForm";

    // `runs` are the main window's recent runs, `context` how its launches
    // find files; both outlive the pop-up.
    TRunListForm(ErrorReport& errors, const RecentRuns& runs, const LaunchContext& context);
    ~TRunListForm() override;

    // Hidden, with its slots and name line.
    bool Create();
    // The RUNLIST hotkey: shows and fills the pop-up, or only brings it to the
    // front while it is shown.
    void ShowRunList();
    // Hides it until the next showing.
    void Close();

  private:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    void FormShow();
    void BringForward();
    void Layout();
    void OnPaint();
    void OnDpiChanged();
    HBRUSH OnCtlColorStatic(HDC dc);
    void FormKeyDown(UINT key);
    // Left, Right, Tab and Shift+Tab.
    void ChooseNeighbour(bool next);
    void BackgroundMouseDown();
    void Timer1Timer();

    // The slots' events.
    void ImageMouseMove(size_t slot);
    void ImageMouseLeave(size_t slot);
    void ImageClick(size_t slot);
    void StartSlot(size_t slot);
    // The frames and the name line as the model has them.
    void ShowChoice();

    ErrorReport& errors_;
    const RecentRuns& runs_;
    const LaunchContext& context_;
    RunListModel model_;
    std::array<std::unique_ptr<RunListSlot>, RunListModel::kSlots> slots_;
    HWND appNameLab_ = nullptr;
    UiFont nameFont_;
    Dpi dpi_;
};

}  // namespace wq::ui
