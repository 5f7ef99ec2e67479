// Which list the item list view shows and how it gets there: openings from the
// side bar, a tab or the start-up settings, reloads and searches, all run by
// the one list worker. The window carries out the returned actions in order.
//
// A request that arrives while the worker runs waits until the run ends; a
// later request replaces a waiting one, because the user wants the list asked
// for last. Every run has a generation number that its rows and its end carry,
// so rows of one list never land in the view of another.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ini/my_ini.h"
#include "core/store/store.h"
#include "core/views/side_bar_model.h"
#include "core/views/tabs_model.h"

namespace wq {

enum class ListState { ListClean = 0, ListMenusStale = 1, ListOrderChanged = 2 };

struct ListAction {
    enum class Kind {
        SaveOrder,      // SaveListOrder of the view's rows into `list`
        ClearView,      // empty the item list view
        PlayListSound,  // ListSound
        StartLoad,      // worker loads `list`, tagging its rows with `generation`
        StartSearch,    // worker searches every list for `text`, rows tagged likewise
        AddTab,         // append a tab named `text`, 70 wide
    };
    Kind kind;
    TPList list = {};
    std::wstring text = {};
    uint64_t generation = 0;
    bool operator==(const ListAction&) const = default;
};
using ListActions = std::vector<ListAction>;

class ListNavigator {
  public:
    using FileExists = std::function<bool(const std::wstring& path)>;

    ListNavigator(std::wstring programFolder, const SideBarModel& sideBar, TabsModel& tabs,
                  FileExists fileExists);

    ListActions OpenFromSideBar(const BarEntry& entry);  // BtnBarItemEvent
    ListActions OpenFromTab(std::wstring_view tab);      // HeaderControlSectionClick
    // `bar` and `list` are Items_Str and List of the configuration.
    ListActions OpenAtStartUp(TMyIni& store, std::wstring_view bar, std::wstring_view list);
    // After items of the shown list were deleted or moved away.
    ListActions ReloadCurrentList();
    ListActions Search(std::wstring_view query);
    // A search that waits for the running load does not start after all.
    void DropWaitingSearch();

    // Whether rows tagged with `generation` belong in the view now.
    bool AcceptsRows(uint64_t generation) const;
    // The worker's end. `lastLoadIndex` is the view's row count minus one.
    ListActions RunEnded(uint64_t generation, int lastLoadIndex);
    bool Running() const { return running_.has_value(); }

    // The shown list was deleted: nothing is shown, and no order is saved for it.
    void ForgetCurrentList();
    // The shown list has a new name or list file: the view shows it there now.
    void RetargetCurrentList(const TPList& from, const TPList& to);

    void MarkOrderChanged() { state_ = ListState::ListOrderChanged; }
    void MarkMenusStale() { state_ = ListState::ListMenusStale; }
    void ListMenusRebuilt() { state_ = ListState::ListClean; }

    const TPList& CurrentList() const { return current_; }
    ListState State() const { return state_; }
    bool AddTabOnLoad() const { return addTabOnLoad_; }
    int LastLoadIndex() const { return lastLoadIndex_; }

  private:
    struct Request {
        enum class Kind { SideBar, Tab, StartUp, Reload, Search } kind;
        std::wstring name;  // list name, tab text or query
        std::wstring file;  // list file name, for SideBar and StartUp
    };
    struct Run {
        uint64_t generation;
        bool isLoad;
    };

    ListActions Submit(Request request);
    ListActions Execute(const Request& request);
    ListActions ExecuteSideBar(const Request& request);
    ListActions ExecuteTab(const Request& request);
    ListActions ExecuteStartUp(const Request& request);
    ListActions ExecuteReload();
    ListActions ExecuteSearch(const Request& request);
    void SaveOrderFirst(ListActions& actions);
    void StartLoad(ListActions& actions);
    void ApplyTabRule(ListActions& actions);

    std::wstring programFolder_;
    const SideBarModel& sideBar_;
    TabsModel& tabs_;
    FileExists fileExists_;

    TPList current_;
    ListState state_ = ListState::ListClean;
    bool addTabOnLoad_ = false;
    int lastLoadIndex_ = -1;
    uint64_t lastGeneration_ = 0;
    std::optional<Run> running_;
    std::optional<Request> waiting_;
};

}  // namespace wq
