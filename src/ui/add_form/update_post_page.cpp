#include "ui/add_form/update_post_page.h"

#include <shellapi.h>

#include "core/config/config_keys.h"
#include "core/shell/maker_pages.h"
#include "core/shell/web_address.h"
#include "ui/add_form/add_form.h"
#include "ui/add_form/update_post_page_ids.h"
#include "ui/ui_metrics.h"

namespace wq::ui {
namespace {

// A version line is short; anything longer is no reply of the server's.
constexpr uint64_t kMaxReplyBytes = 64 * 1024;

// At 96 DPI: room at the page's sides, between a label and its field, and
// between the groups; the button's width.
constexpr int kMargin = 6, kLabelGap = 2, kGroupGap = 10, kButtonWidth = 60;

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

INT_PTR UpdatePostPage::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SIZE) {
        PlaceControls(LOWORD(lParam), HIWORD(lParam));
        return TRUE;
    }
    return AddFormPage::HandleMessage(message, wParam, lParam);
}

// One row across the page: each label as wide as its text, the two fields
// sharing what is left beside the button. The dialog font's width differs
// from system to system; the page's does not.
void UpdatePostPage::PlaceControls(int width, int height) {
    const Dpi dpi = DpiOf(Handle());
    const auto font = reinterpret_cast<HFONT>(SendMessageW(Handle(), WM_GETFONT, 0, 0));
    const HWND labels[2] = {Item(IDC_LABEL_SHOW_V), Item(IDC_LABEL_NEW_V)};
    int labelWidths[2];
    for (int i = 0; i < 2; ++i) {
        wchar_t text[32] = {};
        GetWindowTextW(labels[i], text, static_cast<int>(std::size(text)));
        labelWidths[i] = TextWidth(font, text);
    }
    const int margin = dpi.Scale(kMargin), labelGap = dpi.Scale(kLabelGap);
    const int groupGap = dpi.Scale(kGroupGap), button = dpi.Scale(kButtonWidth);
    const int field = (width - 2 * margin - labelWidths[0] - labelWidths[1] - 2 * labelGap -
                       2 * groupGap - button) /
                      2;
    auto place = [&](HWND control, int left, int controlWidth) {
        RECT rect;
        GetWindowRect(control, &rect);
        const int controlHeight = rect.bottom - rect.top;
        MoveWindow(control, left, (height - controlHeight) / 2, controlWidth, controlHeight, TRUE);
        return left + controlWidth;
    };
    int left = place(labels[0], margin, labelWidths[0]) + labelGap;
    left = place(Item(IDC_EDIT_SHOW_V), left, field) + groupGap;
    left = place(labels[1], left, labelWidths[1]) + labelGap;
    left = place(Item(IDC_EDIT_NEW_V), left, field) + groupGap;
    place(Item(IDC_BUTTON_OPEN_NEW), left, button);
}

// Without a server, or with one that is not allowed, the check fails as a
// request without an answer does.
void UpdatePostPage::BMDThreadStart() {
    running_ = true;
    state_ = VersionCheckState::Checking;
    ShowAddress(L"");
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
        ShowAddress(result->address);
        EnableWindow(Item(IDC_BUTTON_OPEN_NEW), TRUE);
    }
    if (context_.form.ActivePage() == Page()) context_.form.RefreshCaption();
}

void UpdatePostPage::ShowAddress(const std::wstring& address) {
    address_ = address;
    hints_.SetDialog(Handle());
    hints_.Set(Item(IDC_BUTTON_OPEN_NEW), address_);
}

void UpdatePostPage::Button_Open_NewClick() {
    if (!IsHttpLink(address_)) return;
    ShellExecuteW(context_.form.Handle(), L"open", address_.c_str(), nullptr, nullptr,
                  SW_SHOWNORMAL);
}

}  // namespace wq::ui
