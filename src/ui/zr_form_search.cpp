// The search bar: a query run over every list on the list worker, its hits
// shown as they come, its count in the status label.
#include "core/search/item_name_matcher.h"
#include "core/search/list_search.h"
#include "core/text/unicode.h"
#include "platform/process.h"
#include "ui/zr_form_parts.h"

namespace wq::ui {
namespace {

constexpr wchar_t kSearching[] = L"搜索中请稍后...";

// SearchAllLists on the worker's thread; each search gets its matcher, and
// the list files stay cached in `search` from one search to the next.
ListWorker::Job SearchJob(std::shared_ptr<ListSearch> search,
                          std::shared_ptr<SearchProgress> progress,
                          std::shared_ptr<const ItemNameMatcher> matcher) {
    return [search, progress, matcher](RowSink& sink) {
        SearchOutput output{[&](ItemRow row) { sink.Add(ListRow{std::move(row)}); },
                            [&] { return progress->stop.load(); },
                            [](const std::wstring& path) { return FileExists(path); }};
        progress->hits = search->SearchAllLists(*matcher, output);
    };
}

}  // namespace

// A query of blanks alone finds nothing a user would want: it is refused as an empty one.
void TZr_Form::Button_FindClick() {
    std::wstring query = controls_->searchPanel->Query();
    if (TrimBlanks(query).empty()) {
        MessageBoxW(Handle(), L"请输入查找的Lunquo名称.", L"错误", MB_ICONERROR | MB_OK);
        return;
    }
    Perform(navigator_.Search(query));
}

// The search ends before its next list and shows what it found so far; the
// query stays in the box. A search still waiting for a load is dropped.
void TZr_Form::Button_StopFindClick() {
    controls_->searchPanel->SetInfo(L"");
    navigator_.DropWaitingSearch();
    if (!searchRun_) return;
    searchRun_->progress->stop = true;
    searchRun_->stopped = true;
}

void TZr_Form::StartSearch(uint64_t generation, const std::wstring& query) {
    if (!listSearch_) listSearch_ = std::make_shared<ListSearch>(app_.ProgramFolder);
    auto matcher = std::make_shared<const ItemNameMatcher>(query, app_.Options.pinyinSearch);
    searchRun_ = SearchRun{generation, std::make_shared<SearchProgress>()};
    controls_->searchPanel->SetInfo(kSearching);
    worker_->Start(generation, SearchJob(listSearch_, searchRun_->progress, matcher));
}

// A search that failed part-way keeps its rows and says nothing of a count.
void TZr_Form::SearchEnded(uint64_t generation) {
    if (!searchRun_ || searchRun_->generation != generation) return;
    SearchRun run = std::move(*searchRun_);
    searchRun_.reset();
    if (run.progress->hits >= 0)
        controls_->searchPanel->SetInfo(L"共找到Lunquo: " + std::to_wstring(run.progress->hits) +
                                        L" 个.");
    if (!run.stopped) controls_->searchPanel->SetQuery(L"");
}

// Ctrl+F: the search box, with the panel rolled down to show it.
void TZr_Form::FocusSearchBox() {
    if (!layout_.parts.searchBar) return;
    controls_->searchPanel->RollDown();
    SetFocus(controls_->searchPanel->SearchBox());
    SendMessageW(controls_->searchPanel->SearchBox(), EM_SETSEL, 0, -1);
}

// Down in the search box: the first hit, unless a row is already chosen.
void TZr_Form::SearchBoxToHits() {
    ItemListView& view = *controls_->fileList;
    if (view.Count() == 0) return;
    SetFocus(view.Handle());
    if (!view.SelectedRows().empty()) return;
    view.Select(0, true);
    ListView_SetItemState(view.Handle(), 0, LVIS_FOCUSED, LVIS_FOCUSED);
}

bool TZr_Form::TranslateKeys(MSG& message) {
    if (message.hwnd != Handle() && !IsChild(Handle(), message.hwnd)) return false;
    return TranslateAcceleratorW(Handle(), accelerators_, &message) != 0;
}

}  // namespace wq::ui
