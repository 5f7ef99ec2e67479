// The add and edit dialog, class "TAddForm": one borderless window created
// once after the main window, with a caption strip and a close picture above
// ten pages, one tool each. A caller chooses the page (and, for two pages, a
// mode), then shows the dialog: modally from the main window's commands,
// non-modally from the desktop notification. The dialog then sizes itself to
// the page, sets its caption and lets the page prepare itself.
#pragma once

#include <array>
#include <memory>
#include <optional>

#include "core/add_form/add_form_pages.h"
#include "ui/add_form/add_form_page.h"
#include "ui/caption_strip.h"
#include "ui/ui_metrics.h"
#include "ui/window.h"

namespace wq::ui {

class TAddForm final : public Window {
  public:
    static constexpr wchar_t kClassName[] = L"TAddForm";
    static constexpr int kPageCount = 10;

    TAddForm(AppContext& app, MainFormLink& main);
    ~TAddForm() override;

    // Hidden, owned by the main window; each page is made when first wanted.
    bool Create(HWND owner);

    // The callers' contract: the page first, then its mode, then a show.
    void SelectPage(AddPage page) { active_ = page; }
    AddPage ActivePage() const { return active_; }
    // The item kinds of the batch-add and single-add pages.
    BatchItemKind BatchAddKind = BatchItemKind::Application;
    SingleItemKind SingleAddKind = SingleItemKind::Application;

    // Returns when the dialog is closed; the owner takes no input meanwhile.
    void ShowModal();
    void ShowModeless();
    // FormClose: hides the dialog.
    void Close();

    // A page, for callers that prepare it before the show.
    template <class Page>
    Page& PageOf(AddPage page) {
        return static_cast<Page&>(PageAt(page));
    }
    // Keyboard navigation of the shown page, for the message loop.
    bool TranslateDialogMessage(MSG& message);
    // The caption strip's text, for pages whose caption changes while shown.
    void RefreshCaption();

  private:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    void FormShow();
    void PlaceFirstTime();
    void ApplyPageSize();
    void OnPaint();
    void OnButtonDown(POINT point);
    void HeaderPanelMouseDown();
    void CloseImageClick();
    void OnDpiChanged();
    RECT PageRect() const;
    AddFormPage& PageAt(AddPage page);
    AddFormPage& Active() { return PageAt(active_); }

    AddFormContext context_;
    std::array<std::unique_ptr<AddFormPage>, kPageCount> pages_;
    AddPage active_ = AddPage::NewListTab;
    std::wstring caption_;
    bool placed_ = false;  // once shown, it stays where the user left it
    Dpi dpi_;
    CaptionStrip strip_{kAddFormHeaderHeight, 0};
};

}  // namespace wq::ui
