// The main window, class "TZr_Form". It is created first of all windows and
// lives until the program ends.
#pragma once

#include "core/config/main_form_geometry.h"
#include "ui/app_context.h"
#include "ui/window.h"

namespace wq::ui {

class TZr_Form final : public Window {
  public:
    static constexpr wchar_t kClassName[] = L"TZr_Form";

    explicit TZr_Form(AppContext& app);

    // Created hidden; Show makes it visible when the message loop starts.
    bool Create();
    void Show(int showCommand);
    void ApplyPlacement(const MainFormPlacement& placement);

  private:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void FormDestroy();
    void EndApplication();

    AppContext& app_;
};

}  // namespace wq::ui
