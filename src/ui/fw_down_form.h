// The buoy download window, class "TFWDOWNFORM": a small borderless window in
// the corner of the work area that fetches one buoy module into the program's
// FWDLL folder, showing its size and the progress, and then offers to switch
// to it. The module is loaded only when its SHA-256 is the digest that the
// news carried; a transfer that does not complete leaves nothing in FWDLL.
//
// How the news window uses it: construct it with the application's context,
// Create(), SetDownload(address, digest), Show(). The window closes itself
// (close image, the question answered, ten seconds after the switch);
// its owner keeps the object while Handle() is not null and may free it
// after. Freeing it earlier closes the window and cancels the transfer,
// waiting a moment for the transfer's thread; no completion follows.
#pragma once

#include <memory>
#include <string>

#include "ui/app_context.h"
#include "ui/caption_strip.h"
#include "ui/module_download.h"
#include "ui/ui_metrics.h"
#include "ui/window.h"

namespace wq::ui {

class TFWDOWNFORM final : public Window {
  public:
    static constexpr wchar_t kClassName[] = L"TFWDOWNFORM";

    explicit TFWDOWNFORM(AppContext& app);

    // Hidden, with no owner.
    bool Create();
    // `digest`: the module's SHA-256 in hexadecimal, as the news gives it.
    void SetDownload(std::wstring address, std::wstring digest);
    // In the corner; the download starts once the caller has returned.
    void Show();

  private:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    void FormShow();
    void CreateControls();
    HWND AddControl(const wchar_t* type, const wchar_t* text, int id, DWORD style);
    void PlaceControls();
    void PlaceInCorner();
    void OnPaint();
    void OnButtonDown(POINT point);
    void StartDownload();
    void HttpWork(const DownloadProgress& progress);
    void DownloadEnded(bool saved);
    void UseDownloadedModule();
    void CLOSEIMGClick();
    void CloseTimerTick();
    void Tell(const std::wstring& text, const wchar_t* caption, UINT icon);
    std::wstring BuoyFolder() const;

    AppContext& app_;
    std::wstring address_, digest_;
    std::wstring fileName_;  // empty until the address gave a module's name
    std::wstring title_ = L".......";
    Dpi dpi_;
    UiFont font_;
    CaptionStrip strip_;
    // Last, so that it stops before anything its events use goes.
    std::unique_ptr<ModuleDownload> download_;
};

}  // namespace wq::ui
