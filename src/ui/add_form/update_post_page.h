// Page 9, _UpdatePost: asks the maker's server whether a newer version
// exists and offers to open the address it names. The request runs on a
// thread of its own, one check at a time; its result reaches the page on the
// window thread, and the dialog's caption tells how the check went.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "core/add_form/version_reply.h"
#include "platform/http_client.h"
#include "ui/add_form/add_form_page.h"
#include "ui/control_hints.h"
#include "ui/wake_window.h"

namespace wq::ui {

class UpdatePostPage final : public AddFormPage {
  public:
    explicit UpdatePostPage(AddFormContext& context);
    // Stops a check under way and waits for its thread, which ends soon.
    ~UpdatePostPage() override;

    std::wstring Caption() const override;
    // Starts a check unless one is still under way.
    void Prepare() override;

  protected:
    bool OnCommand(UINT id, UINT code, HWND control) override;
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  private:
    void BMDThreadStart();
    // The worker: touches nothing of the page but what it hands back.
    static VersionCheckResult BMDThreadExecute(const std::wstring& url, HttpCancel& cancel);
    void BMDThreadTerminate();
    void Button_Open_NewClick();
    void ShowAddress(const std::wstring& address);
    void PlaceControls(int width, int height);

    VersionCheckState state_ = VersionCheckState::Checking;
    std::wstring address_;  // what the open button opens, and its hint
    ControlHints hints_;
    bool running_ = false;

    HttpCancel cancel_;
    std::mutex mutex_;  // guards result_
    std::optional<VersionCheckResult> result_;
    std::unique_ptr<WakeWindow> wake_;
    std::thread worker_;
};

}  // namespace wq::ui
