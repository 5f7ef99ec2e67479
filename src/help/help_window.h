// The help viewer's window: the guide's contents as a tree on the left, the
// chosen page on the right. Nothing is remembered between runs.
#pragma once

#include <windows.h>

#include <vector>

#include "core/help/help_guide.h"
#include "ui/ui_metrics.h"
#include "ui/window.h"

namespace wq::help {

class HelpWindow final : public ui::Window {
  public:
    HelpWindow(ErrorReport& errors, std::vector<HelpPage> guide)
        : Window(errors), guide_(std::move(guide)) {}
    bool Create();
    // Tab between the tree and the pane, Esc closes; true when the key was used.
    bool TranslateKeys(const MSG& message);

  private:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void FormCreate();
    void FormResize();
    void FormDpiChanged(const RECT& suggested);
    LRESULT FormNotify(const NMHDR& header);
    void TreeChange(LPARAM page);
    void ApplyFonts();
    void ApplyLook();
    void FillTree();
    void ShowPage(const HelpPage& page);

    std::vector<HelpPage> guide_;
    std::vector<const HelpPage*> pages_;  // by the tree items' lParam
    HWND tree_ = nullptr;
    HWND pane_ = nullptr;
    bool richPane_ = false;
    ui::UiFont font_;
};

}  // namespace wq::help
