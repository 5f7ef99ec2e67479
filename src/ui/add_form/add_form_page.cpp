/*
 * Holds the behaviour every page shares: its window made from the template and child id picked by
 * page index, the table caption, Esc closing the dialog, message boxes owned by the dialog, and a
 * new list pushed into the main window's side bar.
 */
#include "ui/add_form/add_form_page.h"

#include "ui/add_form/add_form.h"
#include "ui/add_form/add_form_ids.h"

namespace wq::ui {

bool AddFormPage::Create(HWND dialog) {
    const int index = static_cast<int>(page_);
    // Page index 1 gives template 3001 (IDD_ADD_LINKS) and child id 2901.
    return CreatePage(dialog, IDD_ADD_PAGE_FIRST + index, IDC_ADD_PAGE_FIRST + index);
}

std::wstring AddFormPage::Caption() const {
    return std::wstring(PageInfo(page_).caption);
}

bool AddFormPage::OnCommand(UINT id, UINT, HWND) {
    if (id != IDCANCEL) return false;
    context_.form.Close();
    return true;
}

int AddFormPage::Message(const std::wstring& text, UINT flags, const std::wstring& caption) const {
    return MessageBoxW(context_.form.Handle(), text.c_str(),
                       caption.empty() ? kApplicationTitle : caption.c_str(), flags);
}

void AddFormPage::ShowCreatedList(const CreatedList& created) {
    MainFormLink& main = context_.main;
    // An empty side bar is reloaded whole; otherwise the single list is added to the bar model.
    if (main.SideBar().Sections().empty()) {
        main.LoadBars();
    } else {
        main.ChangeSideBar([&](SideBarModel& model) {
            model.AddList(created.Bar, {created.List, created.ListFileName, created.IconFile});
        });
    }
    main.MarkListMenusStale();
}

}  // namespace wq::ui
