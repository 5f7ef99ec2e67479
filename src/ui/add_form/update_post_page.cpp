#include "ui/add_form/update_post_page.h"

#include <shellapi.h>

#include "core/config/config_keys.h"
#include "core/shell/maker_pages.h"
#include "core/shell/web_address.h"
#include "ui/add_form/add_form.h"
#include "ui/add_form/update_post_page_ids.h"

namespace wq::ui {
namespace {

// A version line is short; anything longer is no reply of the server's.
constexpr uint64_t kMaxReplyBytes = 64 * 1024;

}  // namespace

UpdatePostPage::UpdatePostPage(AddFormContext& context)
    : AddFormPage(context, AddPage::_UpdatePost),
      wake_(std::make_unique<WakeWindow>(context.app.Errors, [this] { BMDThreadTerminate(); })) {}

UpdatePostPage::~UpdatePostPage() {
    cancel_.Cancel();
    if (worker_.joinable()) worker_.join();
}

std::wstring UpdatePostPage::Caption() const {
    return std::wstring(VersionCheckCaption(state_));
}

void UpdatePostPage::Prepare() {
    if (!running_) BMDThreadStart();
}

bool UpdatePostPage::OnCommand(UINT id, UINT code, HWND control) {
    if (id == IDC_BUTTON_OPEN_NEW) {
        if (code == BN_CLICKED) Button_Open_NewClick();
        return true;
    }
    return AddFormPage::OnCommand(id, code, control);
}

// Without a server, or with one that is not allowed, the check fails as a
// request without an answer does.
void UpdatePostPage::BMDThreadStart() {
    running_ = true;
    state_ = VersionCheckState::Checking;
    address_.clear();
    SetItemText(IDC_EDIT_NEW_V, L"");
    SetItemText(IDC_EDIT_SHOW_V, std::wstring(kProgramVersion));
    EnableWindow(Item(IDC_BUTTON_OPEN_NEW), FALSE);
    std::wstring url =
        MakerPage(Read(context_.app.ConfigIni, config::WebServer), kVersionCheckPath);
    // The last check has handed its result over; its thread is ending.
    if (worker_.joinable()) worker_.join();
    worker_ = std::thread([this, url = std::move(url)] {
        VersionCheckResult result = BMDThreadExecute(url, cancel_);
        {
            std::lock_guard lock(mutex_);
            result_ = std::move(result);
        }
        wake_->Wake();
    });
}

VersionCheckResult UpdatePostPage::BMDThreadExecute(const std::wstring& url, HttpCancel& cancel) {
    if (url.empty()) return FailedVersionCheck();
    HttpRequest request;
    request.method = L"POST";
    request.url = url;
    request.body = kVersionCheckBody;
    request.contentType = kVersionCheckContentType;
    request.maxBody = kMaxReplyBytes;
    std::string body;
    if (!FetchText(std::move(request), body, &cancel).Ok()) return FailedVersionCheck();
    return ReadVersionReply(body);
}

// A failed check leaves the fields as they were.
void UpdatePostPage::BMDThreadTerminate() {
    std::optional<VersionCheckResult> result;
    {
        std::lock_guard lock(mutex_);
        result.swap(result_);
    }
    if (!result) return;
    running_ = false;
    state_ = result->state;
    if (state_ != VersionCheckState::Failed) SetItemText(IDC_EDIT_NEW_V, result->newVersion);
    if (state_ == VersionCheckState::UpdateFound && result->canOpen) {
        address_ = result->address;
        EnableWindow(Item(IDC_BUTTON_OPEN_NEW), TRUE);
    }
    if (context_.form.ActivePage() == Page()) context_.form.RefreshCaption();
}

void UpdatePostPage::Button_Open_NewClick() {
    if (!IsHttpLink(address_)) return;
    ShellExecuteW(context_.form.Handle(), L"open", address_.c_str(), nullptr, nullptr,
                  SW_SHOWNORMAL);
}

}  // namespace wq::ui
