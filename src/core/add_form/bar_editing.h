// What the two pages that manage bars and lists decide: the checks and the
// creation of a new list, and the tree of bars and lists with its selection
// and the operations that rename, move, delete and give icons. Each operation
// reads what it needs from the store when it runs, and writes each file it
// touches once, atomically.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ini/my_ini.h"
#include "core/store/store.h"
#include "core/views/side_bar_model.h"

namespace wq {

// A message that refuses what the user asked; nothing was changed.
struct Refusal {
    std::wstring Text;
    std::wstring Caption = {};  // empty: the program's title
    bool operator==(const Refusal&) const = default;
};

// The checks of the bar box and the list name field, trimmed.
std::optional<Refusal> CheckNewList(std::wstring_view bar, std::wstring_view list);

struct CreatedList {
    // As the store spells them: a bar or list that exists keeps its spelling.
    std::wstring Bar;
    std::wstring List;
    std::wstring ListFileName;
    std::wstring IconFile;  // empty when none was given
};

// After CheckNewList: creates the bar's list file when there is none, then
// writes the store file once: [BarList] bar, [bar] list and, when `iconFile`
// is not empty, [bar] "I-" + list. Names are trimmed.
CreatedList CreateList(TMyIni& store, std::wstring_view programFolder, std::wstring_view bar,
                       std::wstring_view list, std::wstring_view iconFile);

// The list file of a bar: its [BarList] value when that is a plain file name,
// else bar + "_List.ini". Files the pages rename or remove stay in TextFile\.
std::wstring ListFileOfBar(TMyIni& store, std::wstring_view bar);

struct TreeBar {
    std::wstring Name;
    std::vector<std::wstring> Lists;
    bool operator==(const TreeBar&) const = default;
};

enum class TreeChoice { Nothing = 0, Bar = 1, List = 2 };

struct TreeSelection {
    TreeChoice Kind = TreeChoice::Nothing;
    size_t Bar = 0;
    size_t List = 0;  // kept while a bar is chosen
    bool operator==(const TreeSelection&) const = default;
};

enum class MoveDirection { Up, Down };

// The bars and lists as the editing page shows them, with what is chosen.
class BarTree {
  public:
    // A copy of the side bar; an empty side bar leaves the tree as it was. A
    // choice whose place no longer holds the same name becomes nothing, so
    // that no later action hits what took its place.
    void Fill(const std::vector<BarSection>& sections);
    const std::vector<TreeBar>& Bars() const { return bars_; }
    const TreeSelection& Selection() const { return selection_; }

    void ChooseBar(size_t bar);
    void ChooseList(size_t bar, size_t list);
    void ChooseNothing() { selection_.Kind = TreeChoice::Nothing; }

    // Null when no bar (or list) is chosen.
    const TreeBar* ChosenBar() const;
    const std::wstring* ChosenList() const;

    // The chosen bar or list changes places with its neighbour, within its
    // bar for a list, and stays chosen. False when there is none that way.
    bool Move(MoveDirection direction);
    void RenameChosen(std::wstring name);
    // Nothing is chosen afterwards.
    void RemoveChosen();

  private:
    std::vector<TreeBar> bars_;
    TreeSelection selection_;
};

// What an operation leaves for the window to carry out.
struct TreeEdit {
    std::optional<Refusal> Refused;
    bool StoreChanged = false;
    // The side bar's change in step with the store; empty when it keeps what it shows.
    std::function<void(SideBarModel&)> SideBarChange;
    // The side bar no longer shows the store's order (or the store changed
    // behind it): rebuild it from the store when the dialog closes.
    bool RebuildSideBar = false;
    // The shown list was deleted; its new address when it was renamed or moved.
    bool ShownListDeleted = false;
    std::optional<TPList> ShownListNow;
    std::optional<std::wstring> CloseTab;
    // Done, with something left behind that the user should know.
    std::optional<std::wstring> Warning;
};

// The editing page's tree with the operations that change the store.
class BarEditor {
  public:
    BarEditor(TMyIni& store, std::wstring programFolder)
        : store_(store), programFolder_(std::move(programFolder)) {}

    BarTree& Tree() { return tree_; }

    // The chosen list's icon file: its bar's "I-" + list; empty without one.
    std::wstring ChosenListIcon();

    // The name field's text for the chosen bar or list.
    TreeEdit Rename(std::wstring_view typed, const TPList& shown);
    TreeEdit Move(MoveDirection direction);
    TreeEdit Delete(const TPList& shown);
    // Only a chosen list takes an icon.
    TreeEdit SetListIcon(const std::wstring& iconFile);

  private:
    TreeEdit RenameBar(const std::wstring& name, const TPList& shown);
    TreeEdit RenameList(const std::wstring& name, const TPList& shown);
    TreeEdit DeleteBar(const TPList& shown);
    TreeEdit DeleteList(const TPList& shown);
    // A refusal when the chosen bar, or the chosen list, is no longer stored.
    std::optional<TreeEdit> Missing(const TreeBar& bar, const std::wstring* list);
    std::wstring PathOf(const std::wstring& listFileName) const;

    TMyIni& store_;
    std::wstring programFolder_;
    BarTree tree_;
};

}  // namespace wq
