/*
 * Turns each way of opening a list into a request and runs it at once when the worker is idle;
 * otherwise it parks it as the single waiting request. It answers with the actions the window
 * performs. An execution saves a changed order for the list being left, then clears the view and
 * starts a load, except at start-up, which only loads, or starts a search, each under a fresh
 * generation. RunEnded closes the run, may add a tab after a load, and then starts the waiting
 * request. AcceptsRows matches only the running generation, so rows of an ended or replaced run
 * are dropped.
 */
#include "core/views/list_navigator.h"

namespace wq {

ListNavigator::ListNavigator(std::wstring programFolder, const SideBarModel& sideBar,
                             TabsModel& tabs, FileExists fileExists)
    : programFolder_(std::move(programFolder)),
      sideBar_(sideBar),
      tabs_(tabs),
      fileExists_(std::move(fileExists)) {}

ListActions ListNavigator::OpenFromSideBar(const BarEntry& entry) {
    return Submit({Request::Kind::SideBar, entry.Name, entry.Hint});
}

ListActions ListNavigator::OpenFromTab(std::wstring_view tab) {
    return Submit({Request::Kind::Tab, std::wstring(tab), {}});
}

ListActions ListNavigator::OpenAtStartUp(TMyIni& store, std::wstring_view bar,
                                         std::wstring_view list) {
    // Without a bar setting nothing opens; an empty list name reaches ExecuteStartUp, which clears
    // the current list.
    if (bar.empty()) return {};
    // The bar's list file is read from the store now, when the request is submitted, not when a
    // waiting request later runs.
    return Submit(
        {Request::Kind::StartUp, std::wstring(list), store.ReadString(store::kBarList, bar)});
}

ListActions ListNavigator::ReloadCurrentList() {
    return Submit({Request::Kind::Reload, {}, {}});
}

void ListNavigator::ForgetCurrentList() {
    current_ = {};
}

void ListNavigator::RetargetCurrentList(const TPList& from, const TPList& to) {
    // Only the list being shown is retargeted; a waiting request keeps the name it was given.
    if (current_ == from) current_ = to;
}

ListActions ListNavigator::Search(std::wstring_view query) {
    return Submit({Request::Kind::Search, std::wstring(query), {}});
}

void ListNavigator::DropWaitingSearch() {
    // A waiting load is kept; only a waiting search is dropped.
    if (waiting_ && waiting_->kind == Request::Kind::Search) waiting_.reset();
}

bool ListNavigator::AcceptsRows(uint64_t generation) const {
    return running_ && running_->generation == generation;
}

ListActions ListNavigator::RunEnded(uint64_t generation, int lastLoadIndex) {
    // An end from a run that is not the running one changes nothing and returns no actions.
    if (!AcceptsRows(generation)) return {};
    bool wasLoad = running_->isLoad;
    running_.reset();
    ListActions actions;
    // A search records no row count and adds no tab; only a load does.
    if (wasLoad) {
        lastLoadIndex_ = lastLoadIndex;
        ApplyTabRule(actions);
    }
    if (waiting_) {
        Request next = std::move(*waiting_);
        waiting_.reset();
        // The waiting request runs directly rather than through Submit, and its actions follow
        // those of the run just ended.
        ListActions started = Execute(next);
        actions.insert(actions.end(), started.begin(), started.end());
    }
    return actions;
}

ListActions ListNavigator::Submit(Request request) {
    if (running_) {
        // Only one request waits; a newer one replaces it whatever its kind.
        waiting_ = std::move(request);
        return {};
    }
    return Execute(request);
}

ListActions ListNavigator::Execute(const Request& request) {
    switch (request.kind) {
        case Request::Kind::SideBar:
            return ExecuteSideBar(request);
        case Request::Kind::Tab:
            return ExecuteTab(request);
        case Request::Kind::StartUp:
            return ExecuteStartUp(request);
        case Request::Kind::Reload:
            return ExecuteReload();
        case Request::Kind::Search:
            return ExecuteSearch(request);
    }
    // Reached only by a kind value outside the enumeration.
    return {};
}

ListActions ListNavigator::ExecuteSideBar(const Request& request) {
    ListActions actions;
    SaveOrderFirst(actions);
    // The file is set before the check, so a missing file leaves the new file with the old name
    // and starts no run.
    current_.FileName = ListFilePath(programFolder_, request.file);
    actions.push_back({ListAction::Kind::ClearView});
    // A missing list file keeps the old name: nothing is loaded, no sound plays.
    if (!fileExists_(current_.FileName)) return actions;
    current_.Name = request.name;
    // A side-bar opening asks for a tab after its load; a tab click turns the wish off, while
    // start-up, reload and search leave it as it was.
    addTabOnLoad_ = true;
    actions.push_back({ListAction::Kind::PlayListSound});
    StartLoad(actions);
    return actions;
}

ListActions ListNavigator::ExecuteTab(const Request& request) {
    ListActions actions;
    SaveOrderFirst(actions);
    actions.push_back({ListAction::Kind::ClearView});
    std::wstring listFile = sideBar_.GetSecListName(request.name);
    // A tab name the side bar no longer maps to a list file leaves the view cleared and the
    // current list unchanged.
    if (listFile.empty()) return actions;
    current_ = {request.name, ListFilePath(programFolder_, listFile)};
    addTabOnLoad_ = false;
    actions.push_back({ListAction::Kind::PlayListSound});
    StartLoad(actions);
    return actions;
}

ListActions ListNavigator::ExecuteStartUp(const Request& request) {
    // An empty start-up list clears the current list without clearing the view or starting a run.
    if (request.name.empty()) {
        current_ = {};
        return {};
    }
    current_ = {request.name, ListFilePath(programFolder_, request.file)};
    ListActions actions;
    StartLoad(actions);
    return actions;
}

ListActions ListNavigator::ExecuteReload() {
    // The search view shows no list, so there is nothing to reload.
    if (current_.Name.empty()) return {};
    ListActions actions{{ListAction::Kind::ClearView}};
    StartLoad(actions);
    return actions;
}

ListActions ListNavigator::ExecuteSearch(const Request& request) {
    ListActions actions;
    SaveOrderFirst(actions);
    // Clearing the name marks a search view: reload then does nothing and a later order change is
    // not saved.
    current_.Name.clear();
    actions.push_back({ListAction::Kind::ClearView});
    // Not a load, so its end records no row count and adds no tab.
    running_ = Run{++lastGeneration_, false};
    actions.push_back({ListAction::Kind::StartSearch, {}, request.name, running_->generation});
    return actions;
}

void ListNavigator::SaveOrderFirst(ListActions& actions) {
    // A menus-stale state is left as it is; only a changed order is handled here.
    if (state_ != ListState::ListOrderChanged) return;
    // Reordered search results belong to no list and are never saved.
    if (!current_.Name.empty()) actions.push_back({ListAction::Kind::SaveOrder, current_});
    // Cleared even when nothing is saved, so a reordered search is discarded.
    state_ = ListState::ListClean;
}

void ListNavigator::StartLoad(ListActions& actions) {
    // Generations start at 1, so the 0 of a default ListAction never matches a run.
    running_ = Run{++lastGeneration_, true};
    actions.push_back({ListAction::Kind::StartLoad, current_, {}, running_->generation});
}

void ListNavigator::ApplyTabRule(ListActions& actions) {
    // Example: a side-bar load ending with lastLoadIndex -1, meaning no rows, adds no tab, nor
    // does one whose name already heads a tab.
    if (!addTabOnLoad_ || lastLoadIndex_ < 0 || tabs_.IsExistsHeader(current_.Name)) return;
    tabs_.Append(current_.Name);
    actions.push_back({ListAction::Kind::AddTab, {}, current_.Name});
}

}  // namespace wq
