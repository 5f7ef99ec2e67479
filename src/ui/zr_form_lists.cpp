// Bars, lists and tabs: the side bar from the store, openings through the
// list navigator, and the list worker that loads a list's rows.
#include "core/store/store.h"
#include "platform/click_sound.h"
#include "platform/process.h"
#include "platform/sys_icons.h"
#include "ui/zr_form_parts.h"

namespace wq::ui {
namespace {

void ClearMenu(HMENU menu) {
    while (GetMenuItemCount(menu) > 0) DeleteMenu(menu, 0, MF_BYPOSITION);
}

// LoadListItems on the worker's thread, with its own INI object. The rows
// get their icons when the view first shows them, so a long list costs only
// the icons that are seen.
ListWorker::Job LoadJob(TPList list) {
    return [list = std::move(list)](RowSink& sink) {
        TMyIni listFile(list.FileName);
        for (ItemRow& item : LoadListItems(listFile, list.Name)) sink.Add(ListRow{std::move(item)});
    };
}

}  // namespace

void TZr_Form::LoadBars() {
    int last = sideBar_.LoadBars(app_.StoreIni);
    FillButtonsBar(last >= 0);
    BuildListMenus();
}

// A thousand lists are shown in one go, not redrawn one by one.
void TZr_Form::FillButtonsBar(bool selectFirst) {
    ButtonsBar& bar = *controls_->buttonsBar;
    ButtonsBarUpdate update(bar);
    bar.Clear();
    for (const BarSection& section : sideBar_.Sections()) {
        int index = bar.AddSection(section.Name);
        for (const BarEntry& entry : section.Entries)
            bar.AddEntry(index, entry.Name, entry.Hint,
                         LoadBarIcon(barIcon_, entry.IconFile, app_.ProgramFolder));
    }
    if (selectFirst) bar.SelectSection(0);
}

// One entry per list in "转移..." and in AddSysItemPop, each with an id of
// its own in either menu.
void TZr_Form::BuildListMenus() {
    ClearMenu(menus_->shiftMenu);
    ClearMenu(menus_->addSysItemPop);
    listMenuEntries_ = wq::BuildListMenus(app_.StoreIni, app_.ProgramFolder);
    for (UINT i = 0; i < listMenuEntries_.size() && i < kListMenuIdCount; ++i) {
        const wchar_t* name = listMenuEntries_[i].Name.c_str();
        AppendMenuW(menus_->shiftMenu, MF_STRING, kShiftMenuFirstId + i, name);
        AppendMenuW(menus_->addSysItemPop, MF_STRING, kAddSysItemFirstId + i, name);
        // Each entry added cleans the state: with no list at all, a pending
        // order change stays pending.
        navigator_.ListMenusRebuilt();
    }
}

void TZr_Form::ButtonBarClick(int) {
    PlayClickSound(app_.Options.BarSound);
}

void TZr_Form::BtnBarItemEvent(const ButtonsBarItem& item) {
    Perform(navigator_.OpenFromSideBar(BarEntry{item.Caption, item.Hint, {}}));
}

void TZr_Form::HeaderControlSectionClick(int index) {
    Perform(navigator_.OpenFromTab(controls_->header.TextAt(index)));
}

// The tab of the shown list, not the one under the mouse.
void TZr_Form::Close_DClick() {
    if (std::optional<size_t> index = tabs_.DeleteHeader(navigator_.CurrentList().Name))
        controls_->header.Delete(*index);
}

void TZr_Form::Close_AllClick() {
    tabs_.Clear();
    controls_->header.Clear();
}

void TZr_Form::Perform(const ListActions& actions) {
    for (const ListAction& action : actions) {
        switch (action.kind) {
            case ListAction::Kind::SaveOrder:
                SaveListOrder(action.list);
                break;
            case ListAction::Kind::ClearView:
                controls_->fileList->Clear();
                RenewItemIcons();
                break;
            case ListAction::Kind::PlayListSound:
                PlayClickSound(app_.Options.ListSound);
                break;
            case ListAction::Kind::StartLoad:
                // The search's copy of every list serves the next query; once
                // a list is shown again the user has left the search.
                listSearch_.reset();
                worker_->Start(action.generation, LoadJob(action.list));
                break;
            case ListAction::Kind::StartSearch:
                StartSearch(action.generation, action.text);
                break;
            case ListAction::Kind::AddTab:
                controls_->header.Append(action.text);
                break;
        }
    }
}

// While a list loads, the side bar takes no clicks; tab clicks wait their turn.
void TZr_Form::WorkerStarted() {
    EnableWindow(controls_->buttonsBar->Handle(), FALSE);
}

// The browser's and the missing file's icons are asked again at each
// opening of a list, and after the browser changes.
void TZr_Form::RenewItemIcons() {
    controls_->fileList->SetItemIcons(std::make_shared<ItemIcons>(
        app_.Options.BrowserPath, app_.ProgramFolder + L"Images\\Icons\\Error.ico"));
}

void TZr_Form::WorkerRows(uint64_t generation, const std::vector<ListRow>& rows) {
    if (navigator_.AcceptsRows(generation)) controls_->fileList->Append(rows);
}

void TZr_Form::WorkerEnded(uint64_t generation) {
    EnableWindow(controls_->buttonsBar->Handle(), TRUE);
    SearchEnded(generation);
    int lastLoadIndex = static_cast<int>(controls_->fileList->Count()) - 1;
    Perform(navigator_.RunEnded(generation, lastLoadIndex));
}

}  // namespace wq::ui
