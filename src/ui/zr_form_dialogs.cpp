// What the main window offers the add and edit dialog, and how its commands
// open the dialog's pages.
#include <algorithm>

#include "ui/add_form/add_form.h"
#include "ui/zr_form_parts.h"

namespace wq::ui {

// The side bar keeps which sections are open: by position while the number
// of bars stays, by name when bars come or go.
void TZr_Form::ChangeSideBar(const std::function<void(SideBarModel& model)>& change) {
    ButtonsBar& bar = *controls_->buttonsBar;
    std::vector<std::pair<std::wstring, bool>> open;
    for (size_t i = 0; i < sideBar_.Sections().size() && i < bar.Sections().size(); ++i)
        open.emplace_back(sideBar_.Sections()[i].Name, bar.Sections()[i].Expanded);
    change(sideBar_);
    ButtonsBarUpdate update(bar);
    FillButtonsBar(false);
    const auto& sections = sideBar_.Sections();
    for (size_t i = 0; i < sections.size(); ++i) {
        bool expanded = false;
        if (open.size() == sections.size()) {
            expanded = open[i].second;
        } else {
            for (const auto& [name, wasOpen] : open)
                if (name == sections[i].Name) expanded = wasOpen;
        }
        bar.SetExpanded(static_cast<int>(i), expanded);
    }
}

void TZr_Form::CurrentListDeleted() {
    controls_->fileList->Clear();
    navigator_.ForgetCurrentList();
}

void TZr_Form::RetargetCurrentList(const TPList& from, const TPList& to) {
    navigator_.RetargetCurrentList(from, to);
}

// The rows get their icons as a list's rows do, when they are first drawn.
void TZr_Form::AppendItems(const std::vector<ItemRow>& items) {
    std::vector<ListRow> rows;
    rows.reserve(items.size());
    for (const ItemRow& item : items) rows.push_back(ListRow{item});
    controls_->fileList->Append(std::move(rows));
}

std::vector<ItemRow> TZr_Form::ItemRows() const {
    std::vector<ItemRow> items;
    for (const ListRow& row : controls_->fileList->Rows()) items.push_back(row.item);
    return items;
}

void TZr_Form::RemoveItems(const std::vector<std::wstring>& names) {
    const std::vector<ListRow>& rows = controls_->fileList->Rows();
    std::vector<size_t> leaving;
    for (size_t i = 0; i < rows.size(); ++i)
        if (std::find(names.begin(), names.end(), rows[i].item.Name) != names.end())
            leaving.push_back(i);
    controls_->fileList->Remove(leaving);
}

// The dialog is modal: the row is where it was when "编辑..." handed it over.
void TZr_Form::UpdateEditedItem(const ItemRow& item) {
    EditedItem_ = item;
    if (editedRow_ && *editedRow_ < controls_->fileList->Count())
        controls_->fileList->Replace(*editedRow_, ListRow{item});
}

void TZr_Form::DeleteHeader(std::wstring_view list) {
    if (std::optional<size_t> index = tabs_.DeleteHeader(list)) controls_->header.Delete(*index);
}

// One question at a time: asked while another is open, the answer is no.
bool TZr_Form::ASKMSG(const std::wstring& text, HWND control) {
    if (asking_) return false;
    asking_ = true;
    HWND owner = control ? GetAncestor(control, GA_ROOT) : Handle();
    int answer = MessageBoxW(owner, text.c_str(), kApplicationTitle, MB_YESNO | MB_ICONQUESTION);
    asking_ = false;
    return answer == IDYES;
}

// The same with Cancel; asked while another question is open, the answer is 4.
int TZr_Form::ASKMSGByte(const std::wstring& text, HWND control) {
    constexpr int kBusy = 4;
    if (asking_) return kBusy;
    asking_ = true;
    HWND owner = control ? GetAncestor(control, GA_ROOT) : Handle();
    int answer =
        MessageBoxW(owner, text.c_str(), kApplicationTitle, MB_YESNOCANCEL | MB_ICONQUESTION);
    asking_ = false;
    return answer;
}

void TZr_Form::ShowHint(HWND control, const std::wstring& text, UINT milliseconds) {
    if (!hint_) hint_ = std::make_unique<BalloonHint>(Handle());
    hint_->Show(control, text);
    SetTimer(Handle(), kHideTitsTimer, milliseconds, nullptr);
}

// One page at a time: a command that arrives while the dialog is open waits
// for no second dialog.
void TZr_Form::OpenAddForm(AddPage page) {
    if (!addForm_ || IsWindowVisible(addForm_->Handle())) return;
    addForm_->SelectPage(page);
    addForm_->ShowModal();
}

}  // namespace wq::ui
