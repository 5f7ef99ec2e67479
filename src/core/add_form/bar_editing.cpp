/*
 * Checks and creates new lists, and edits a tree of bars and lists whose rename, move, delete and
 * icon operations write the store file and the bars' list files. BarTree holds the bars, their
 * lists and one selection by index. BarEditor owns a BarTree and checks that the chosen bar or
 * list is still stored before each change. It then rewrites the affected INI sections and only
 * afterwards updates the tree. Each operation returns a TreeEdit telling the window what is left
 * to do: show a refusal, change the side bar, close a tab or follow the shown list. Where two
 * files change, the steps are ordered so that a failed write leaves the store naming data that
 * exists.
 */
#include "core/add_form/bar_editing.h"

#include <algorithm>

#include "core/store/store_names.h"
#include "core/text/unicode.h"

namespace wq {
namespace {

// One name replaced by another while a section or [BarList] is rewritten. `from` is matched
// exactly, with case.
struct ListRenaming {
    std::wstring from, to;
};

// Accepts only a value naming a file directly inside the list folder: not empty, not "." or "..",
// and without a slash, backslash or drive colon.
bool IsPlainFileName(std::wstring_view name) {
    return !name.empty() && name != L"." && name != L".." &&
           name.find_first_of(L"\\/:") == std::wstring_view::npos;
}

// The stored spelling of a name the store already has, else the name: INI
// names, like file names, ignore case.
std::wstring StoredSpelling(const std::vector<std::wstring>& stored, std::wstring_view name) {
    // A linear scan where the first key equal without case wins.
    for (const std::wstring& key : stored)
        if (EqualsNoCase(key, name)) return key;
    return std::wstring(name);
}

// A bar's list names are the keys of its section, without the icon keys stored beside them.
std::vector<std::wstring> StoredLists(const IniDocument& doc, std::wstring_view bar) {
    std::vector<std::wstring> lists;
    for (const std::wstring& key : doc.Keys(bar))
        if (!IsListIconKey(key)) lists.push_back(key);
    return lists;
}

// The tree's order for what the store still holds; what the store holds and
// the tree does not know (written meanwhile by hand) follows, so it is kept.
std::vector<std::wstring> InTreeOrder(const std::vector<std::wstring>& tree,
                                      const std::vector<std::wstring>& stored) {
    // Example: tree {A,B,C} and stored {C,X,A} give {A,C,X}. B is dropped because the store no
    // longer holds it, and X is appended. Matching is exact, so a name that differs only in case
    // counts as stored-only and is appended.
    std::vector<std::wstring> ordered;
    for (const std::wstring& name : tree)
        if (std::ranges::find(stored, name) != stored.end()) ordered.push_back(name);
    for (const std::wstring& name : stored)
        if (std::ranges::find(ordered, name) == ordered.end()) ordered.push_back(name);
    return ordered;
}

// Clearing first makes the section hold only what is written back, in the order it is written.
void RemoveAllKeys(IniSectionEdit& section, const IniKeys& keys) {
    for (const std::wstring& key : keys) section.DeleteKey(key);
}

// RewriteBarSection: the lists of [source] in the tree's order, each with its
// "I-" key (written even when empty), into [target]. A renamed bar's old
// section goes, so no later bar of that name finds its lists.
void RewriteBarSection(IniDocument& doc, std::wstring_view source, std::wstring_view target,
                       const std::vector<std::wstring>& treeLists,
                       const std::optional<ListRenaming>& renaming = std::nullopt) {
    // Names and icons are collected before any section is erased, since the erase would take the
    // icons of [source] with it.
    std::vector<std::pair<std::wstring, std::wstring>> lists;
    for (std::wstring& name : InTreeOrder(treeLists, StoredLists(doc, source))) {
        // A list without an icon key gets an empty value, which is still written below.
        std::wstring icon(doc.Find(source, IconKey(name)).value_or(L""));
        if (renaming && name == renaming->from) name = renaming->to;
        lists.emplace_back(std::move(name), std::move(icon));
    }
    // On a bar rename both sections go: the old one so it is not left behind, and anything already
    // under the target name so its keys do not mix with the moved lists.
    if (source != target) {
        doc.EraseSection(source);
        doc.EraseSection(target);
    }
    // For an in-place rewrite these are the current keys, deleted and rewritten in tree order.
    // After a rename the target was just erased.
    const IniKeys old = doc.Keys(target);
    doc.EditSection(target, [&](IniSectionEdit& section) {
        RemoveAllKeys(section, old);
        for (const auto& [name, icon] : lists) {
            section.Write(name, name);
            section.Write(IconKey(name), icon);
        }
    });
}

// RewriteBarList: [BarList] in the tree's order. A renamed bar's value names
// its renamed list file; other bars keep theirs.
void RewriteBarList(IniDocument& doc, const std::vector<TreeBar>& tree,
                    const std::optional<ListRenaming>& renaming = std::nullopt) {
    // Rewrites [BarList] so its keys follow the tree's bar order.
    std::vector<std::wstring> names;
    for (const TreeBar& bar : tree) names.push_back(bar.Name);
    const IniKeys old = doc.Keys(store::kBarList);
    std::vector<std::pair<std::wstring, std::wstring>> bars;
    // Bars are matched against the current [BarList] keys, so a bar the store dropped meanwhile is
    // not written back.
    for (std::wstring& name : InTreeOrder(names, old)) {
        std::wstring value(doc.Find(store::kBarList, name).value_or(L""));
        if (renaming && name == renaming->from) {
            name = renaming->to;
            // Clearing gives the renamed bar ListFileNameOf(new name), the file RenameBar copied
            // to. Any bar with an empty value also gets that default.
            value.clear();
        }
        if (value.empty()) value = ListFileNameOf(name);
        bars.emplace_back(std::move(name), std::move(value));
    }
    doc.EditSection(store::kBarList, [&](IniSectionEdit& section) {
        RemoveAllKeys(section, old);
        for (const auto& [name, value] : bars) section.Write(name, value);
    });
}

// The keys of [from] in order, with their values, into [to]; [from] erased.
// False when [from] has no key (or the file is missing): nothing is written.
bool RenameListSection(const std::wstring& listFile, const std::wstring& from,
                       const std::wstring& to) {
    // `moved` is set through the lambda's return, so the result outlives the Update call. A false
    // return on an empty section leaves the file as it was.
    bool moved = false;
    TMyIni(listFile).Update([&](IniDocument& doc) {
        const IniKeys keys = doc.Keys(from);
        if (keys.empty()) return moved = false;
        // Keys and values are copied out before EraseSection, which removes them.
        std::vector<std::pair<std::wstring, std::wstring>> items;
        for (const std::wstring& key : keys)
            items.emplace_back(key, doc.Find(from, key).value_or(L""));
        doc.EraseSection(from);
        doc.EditSection(to, [&](IniSectionEdit& section) {
            for (const auto& [key, value] : items) section.Write(key, value);
        });
        return moved = true;
    });
    return moved;
}

// Only Refused is set, so the window shows the message and changes nothing else.
TreeEdit Refuse(std::wstring text, std::wstring caption = {}) {
    TreeEdit edit;
    edit.Refused = Refusal{std::move(text), std::move(caption)};
    return edit;
}

// A shown list with no name matches nothing. Paths compare without case.
bool IsListOf(const TPList& shown, std::wstring_view path) {
    return !shown.Name.empty() && EqualsNoCase(shown.FileName, path);
}

}  // namespace

// The checks run in this order and the first failure is returned. The bar-equals-list test is
// case-sensitive.
std::optional<Refusal> CheckNewList(std::wstring_view bar, std::wstring_view list) {
    bar = TrimBlanks(bar);
    list = TrimBlanks(list);
    if (bar.empty()) return Refusal{L"请输入或者选择一个大项."};
    if (list.empty()) return Refusal{L"请输入一个列表名称."};
    if (bar == list) return Refusal{L"大项和列表名称不能相同."};
    if (auto refused = CheckBarName(bar)) return Refusal{*refused};
    if (auto refused = CheckListName(list)) return Refusal{*refused};
    return std::nullopt;
}

// Example: a [BarList] value of "..\x.ini" contains a backslash, so the bar's default file name is
// used. An empty value falls back the same way.
std::wstring ListFileOfBar(TMyIni& store, std::wstring_view bar) {
    std::wstring value = store.ReadString(store::kBarList, bar);
    return IsPlainFileName(value) ? value : ListFileNameOf(bar);
}

CreatedList CreateList(TMyIni& store, std::wstring_view programFolder, std::wstring_view bar,
                       std::wstring_view list, std::wstring_view iconFile) {
    CreatedList created;
    // Typing "tools" when [BarList] holds "Tools" yields "Tools", so no second bar that differs
    // only in case is made. The list name is matched the same way in that bar.
    created.Bar = StoredSpelling(store.ReadSection(store::kBarList), TrimBlanks(bar));
    created.List = StoredSpelling(ReadListNames(store, created.Bar), TrimBlanks(list));
    // An existing bar keeps its file; a new bar gets the default name.
    created.ListFileName = ListFileOfBar(store, created.Bar);
    created.IconFile = std::wstring(iconFile);
    // The list file first: when it cannot be made, the store names no bar without one.
    TMyIni(ListFilePath(programFolder, created.ListFileName)).Create();
    // Both the [BarList] entry and the bar's section are written in the same Update.
    store.Update([&](IniDocument& doc) {
        doc.Write(store::kBarList, created.Bar, created.ListFileName);
        doc.EditSection(created.Bar, [&](IniSectionEdit& section) {
            section.Write(created.List, created.List);
            // Without an icon nothing is written, so an existing list keeps its old icon key.
            if (!created.IconFile.empty()) section.Write(IconKey(created.List), created.IconFile);
        });
        return true;
    });
    return created;
}

// The chosen names are compared before and after the refill. Example: bar 1 was "B"; if index 1
// now holds "C", the choice is dropped. If the names at the chosen indexes still match, the
// selection is kept as is.
void BarTree::Fill(const std::vector<BarSection>& sections) {
    if (sections.empty()) return;
    auto chosenNames = [this] {
        const TreeBar* bar = ChosenBar();
        const std::wstring* list = ChosenList();
        return std::pair(bar ? bar->Name : std::wstring(), list ? *list : std::wstring());
    };
    const auto before = chosenNames();
    bars_.clear();
    for (const BarSection& section : sections) {
        TreeBar& added = bars_.emplace_back(TreeBar{section.Name, {}});
        for (const BarEntry& entry : section.Entries) added.Lists.push_back(entry.Name);
    }
    if (chosenNames() != before) ChooseNothing();
}

// An out-of-range index is ignored. Only Kind and Bar change, so a list index stays stored.
void BarTree::ChooseBar(size_t bar) {
    if (bar >= bars_.size()) return;
    selection_.Kind = TreeChoice::Bar;
    selection_.Bar = bar;
}

void BarTree::ChooseList(size_t bar, size_t list) {
    if (bar >= bars_.size() || list >= bars_[bar].Lists.size()) return;
    selection_ = {TreeChoice::List, bar, list};
}

const TreeBar* BarTree::ChosenBar() const {
    // The bounds test makes a stale index after Fill yield null rather than read past the vector.
    if (selection_.Kind == TreeChoice::Nothing || selection_.Bar >= bars_.size()) return nullptr;
    return &bars_[selection_.Bar];
}

const std::wstring* BarTree::ChosenList() const {
    const TreeBar* bar = ChosenBar();
    if (!bar || selection_.Kind != TreeChoice::List || selection_.List >= bar->Lists.size())
        return nullptr;
    return &bar->Lists[selection_.List];
}

bool BarTree::Move(MoveDirection direction) {
    const bool up = direction == MoveDirection::Up;
    // Shared by the bars and one bar's lists. The index follows the swapped item, so it stays
    // chosen. Example: Down at index 2 of 3 items: 2+1 >= 3, so the result is false and nothing
    // moves.
    auto swapWithNeighbour = [up](auto& items, size_t& index) {
        if (up ? index == 0 : index + 1 >= items.size()) return false;
        size_t other = up ? index - 1 : index + 1;
        std::swap(items[index], items[other]);
        index = other;
        return true;
    };
    // The list is tested first because a chosen list also has a chosen bar.
    if (ChosenList()) return swapWithNeighbour(bars_[selection_.Bar].Lists, selection_.List);
    if (ChosenBar()) return swapWithNeighbour(bars_, selection_.Bar);
    return false;
}

void BarTree::RenameChosen(std::wstring name) {
    // Same order as Move: a chosen list is renamed in preference to its bar.
    if (ChosenList())
        bars_[selection_.Bar].Lists[selection_.List] = std::move(name);
    else if (ChosenBar())
        bars_[selection_.Bar].Name = std::move(name);
}

void BarTree::RemoveChosen() {
    if (ChosenList()) {
        auto& lists = bars_[selection_.Bar].Lists;
        // Afterwards nothing is chosen, so the index does not land on the item that slid into the
        // removed one's place.
        lists.erase(lists.begin() + static_cast<std::ptrdiff_t>(selection_.List));
    } else if (ChosenBar()) {
        bars_.erase(bars_.begin() + static_cast<std::ptrdiff_t>(selection_.Bar));
    }
    ChooseNothing();
}

std::wstring BarEditor::PathOf(const std::wstring& listFileName) const {
    return ListFilePath(programFolder_, listFileName);
}

// Checks the store as it is now, not the tree, since the store may have changed since the tree was
// filled.
std::optional<TreeEdit> BarEditor::Missing(const TreeBar& bar, const std::wstring* list) {
    std::optional<TreeEdit> refused;
    if (!BarExists(store_, bar.Name))
        refused = Refuse(L"大项 \"" + bar.Name + L"\" 已不存在.");
    else if (list && !KeyExists(store_, bar.Name, *list))
        refused = Refuse(L"列表 \"" + *list + L"\" 已不在大项 \"" + bar.Name + L"\" 中.");
    // The side bar shows what the store no longer holds: it is rebuilt at close.
    if (refused) refused->RebuildSideBar = true;
    return refused;
}

// When `list` is not null, `bar` is not null either, because ChosenList goes through ChosenBar.
std::wstring BarEditor::ChosenListIcon() {
    const TreeBar* bar = tree_.ChosenBar();
    const std::wstring* list = tree_.ChosenList();
    return list ? store_.ReadString(bar->Name, IconKey(*list)) : std::wstring();
}

TreeEdit BarEditor::Rename(std::wstring_view typed, const TPList& shown) {
    // Text of blanks only passes here and trims to empty, leaving it to the name checks in
    // RenameList and RenameBar.
    if (typed.empty()) return Refuse(L"请输入需要修改的名称.", L"Error");
    const std::wstring name(TrimBlanks(typed));
    if (tree_.ChosenList()) return RenameList(name, shown);
    if (tree_.ChosenBar()) return RenameBar(name, shown);
    // With nothing chosen the edit is empty: no refusal and no change.
    return {};
}

// The list file is copied to its new name first: when it cannot be, nothing
// else changes. Only once the store names the copy does the old file go, so
// the store finds the bar's items at every moment; when the store refuses its
// write, the copy goes instead.
TreeEdit BarEditor::RenameBar(const std::wstring& name, const TPList& shown) {
    if (auto refused = CheckBarName(name)) return Refuse(*refused);
    // A copy, because its old name is still needed after RenameChosen replaces it in the tree.
    const TreeBar bar = *tree_.ChosenBar();
    // The comparison is exact, so a rename that changes only case goes ahead.
    if (name == bar.Name) return {};
    if (auto missing = Missing(bar, nullptr)) return *missing;
    // The duplicate test ignores case and skips the bar itself, so "Tools" may become "TOOLS".
    for (const std::wstring& other : store_.ReadSection(store::kBarList)) {
        if (other != bar.Name && EqualsNoCase(other, name))
            return Refuse(L"已有名为 \"" + other + L"\" 的大项, 请使用其他名称.");
    }
    const std::wstring oldFile = ListFileOfBar(store_, bar.Name);
    // Example: renaming bar "a" to "A" gives "a_List.ini" and "A_List.ini". Equal without case,
    // nothing is copied, and the store then names a file that resolves to the same one.
    const std::wstring newFile = ListFileNameOf(name);
    TMyIni listFile(PathOf(oldFile));
    // A name that differs only in case names the same file.
    const bool moving = !EqualsNoCase(oldFile, newFile) && listFile.Exists();
    // A failed copy is refused before the store is touched.
    if (moving && !listFile.CopyTo(PathOf(newFile)))
        return Refuse(L"无法将列表文件 \"" + oldFile + L"\" 改名为 \"" + newFile +
                      L"\" (该文件可能已存在或正被使用), 大项未改名.");
    // A failed store write removes the copy and rethrows, so the old file and the old store
    // entries remain as they were.
    try {
        store_.Update([&](IniDocument& doc) {
            RewriteBarSection(doc, bar.Name, name, bar.Lists);
            // tree_.Bars() still holds the old name, since RenameChosen comes later. ListRenaming
            // maps it to the new one.
            RewriteBarList(doc, tree_.Bars(), ListRenaming{bar.Name, name});
            return true;
        });
    } catch (const IniWriteError&) {
        if (moving) TMyIni(PathOf(newFile)).Remove();
        throw;
    }
    // The old file is removed only once the store names the new one.
    if (moving) listFile.Remove();
    tree_.RenameChosen(name);
    TreeEdit edit;
    edit.StoreChanged = true;
    // The lambda captures by value because the edit outlives this call and the tree's copy.
    edit.SideBarChange = [old = bar.Name, name](SideBarModel& model) {
        model.RenameBar(old, name);
    };
    // The shown list is followed to its new file when it lived in the old one.
    if (IsListOf(shown, PathOf(oldFile))) edit.ShownListNow = TPList{shown.Name, PathOf(newFile)};
    return edit;
}

// The list file first; when the store then refuses its write, the section
// goes back.
TreeEdit BarEditor::RenameList(const std::wstring& name, const TPList& shown) {
    if (auto refused = CheckListName(name)) return Refuse(*refused);
    const TreeBar bar = *tree_.ChosenBar();
    const std::wstring old = *tree_.ChosenList();
    if (name == old) return {};
    if (auto missing = Missing(bar, &old)) return *missing;
    for (const std::wstring& other : ReadListNames(store_, bar.Name)) {
        if (other != old && EqualsNoCase(other, name))
            return Refuse(L"大项 \"" + bar.Name + L"\" 中已有名为 \"" + other +
                          L"\" 的列表, 请使用其他名称.");
    }
    const std::wstring path = PathOf(ListFileOfBar(store_, bar.Name));
    // `moved` is false when the section was empty or the file missing, and then no rollback is
    // tried.
    const bool moved = RenameListSection(path, old, name);
    try {
        store_.Update([&](IniDocument& doc) {
            // Source and target are the same bar, so the section is rewritten in place, in tree
            // order, with the one name swapped.
            RewriteBarSection(doc, bar.Name, bar.Name, bar.Lists, ListRenaming{old, name});
            return true;
        });
    } catch (const IniWriteError&) {
        // The section is renamed back so the list file matches the unchanged store.
        if (moved) RenameListSection(path, name, old);
        throw;
    }
    tree_.RenameChosen(name);
    TreeEdit edit;
    edit.StoreChanged = true;
    edit.SideBarChange = [bar = bar.Name, old, name](SideBarModel& model) {
        model.RenameList(bar, old, name);
    };
    // The shown list must match by both name and file, so a list of the same name in another bar
    // is not followed.
    if (shown.Name == old && IsListOf(shown, path)) edit.ShownListNow = TPList{name, path};
    return edit;
}

TreeEdit BarEditor::Move(MoveDirection direction) {
    // A copy is moved so that tree_ changes only after the store is written. A refusal or
    // exception leaves tree_ unchanged.
    BarTree moved = tree_;
    // These point into tree_, which stays unchanged until the move is kept, so they stay valid.
    const TreeBar* bar = tree_.ChosenBar();
    const std::wstring* list = tree_.ChosenList();
    if (!moved.Move(direction)) return {};
    TreeEdit edit;
    if (list) {
        // tree_ still holds the old index, where the neighbour now sits. Example: lists {A,B,C}
        // with B chosen at 1 and Up gives {B,A,C}; index 1 reads A.
        const std::wstring& neighbour = moved.ChosenBar()->Lists[tree_.Selection().List];
        // Both lists that trade places must still be stored before their order is written.
        if (auto missing = Missing(*bar, list)) return *missing;
        if (auto missing = Missing(*bar, &neighbour)) return *missing;
        store_.Update([&](IniDocument& doc) {
            RewriteBarSection(doc, bar->Name, bar->Name, moved.ChosenBar()->Lists);
            return true;
        });
        edit.SideBarChange = [bar = bar->Name, first = *list, second = neighbour](
                                 SideBarModel& model) { model.SwapLists(bar, first, second); };
    } else {
        // As with lists, the old index in the moved copy holds the neighbouring bar.
        const TreeBar& neighbour = moved.Bars()[tree_.Selection().Bar];
        if (auto missing = Missing(*bar, nullptr)) return *missing;
        if (auto missing = Missing(neighbour, nullptr)) return *missing;
        store_.Update([&](IniDocument& doc) {
            // No renaming is passed, so each bar keeps its stored list file value.
            RewriteBarList(doc, moved.Bars());
            return true;
        });
        // The side bar takes the new order when the dialog closes.
        edit.RebuildSideBar = true;
    }
    tree_ = std::move(moved);
    edit.StoreChanged = true;
    return edit;
}

TreeEdit BarEditor::Delete(const TPList& shown) {
    // A chosen list is deleted in preference to its bar.
    if (tree_.ChosenList()) return DeleteList(shown);
    if (tree_.ChosenBar()) return DeleteBar(shown);
    return {};
}

// The store first, then the list's section in the list file of the bar it
// was chosen in.
TreeEdit BarEditor::DeleteList(const TPList& shown) {
    const TreeBar bar = *tree_.ChosenBar();
    const std::wstring list = *tree_.ChosenList();
    if (auto missing = Missing(bar, &list)) return *missing;
    const std::wstring path = PathOf(ListFileOfBar(store_, bar.Name));
    store_.Update([&](IniDocument& doc) {
        // EditSection's result becomes Update's result.
        return doc.EditSection(bar.Name, [&](IniSectionEdit& section) {
            section.DeleteKey(list);
            section.DeleteKey(IconKey(list));
        });
    });
    TreeEdit edit;
    try {
        // Only the list file's write error is caught. A failure of the store's Update above
        // propagates before the tree or the views change.
        TMyIni(path).Update([&](IniDocument& doc) { return doc.EraseSection(list); });
    } catch (const IniWriteError& error) {
        // The list is gone from the store: the views follow, and the user
        // learns that its items stay in the file.
        edit.Warning = error.Message();
    }
    tree_.RemoveChosen();
    edit.StoreChanged = true;
    edit.SideBarChange = [bar = bar.Name, list](SideBarModel& model) {
        model.RemoveList(bar, list);
    };
    // The tab named after the list is closed even when it was not the shown list.
    edit.CloseTab = list;
    // Deleted only when both name and file match, as in RenameList.
    edit.ShownListDeleted = shown.Name == list && IsListOf(shown, path);
    return edit;
}

// The store first, then the bar's list file.
TreeEdit BarEditor::DeleteBar(const TPList& shown) {
    const TreeBar bar = *tree_.ChosenBar();
    if (auto missing = Missing(bar, nullptr)) return *missing;
    // The file name is read before its [BarList] entry is deleted, since afterwards ListFileOfBar
    // would return the default name.
    const std::wstring listFileName = ListFileOfBar(store_, bar.Name);
    store_.Update([&](IniDocument& doc) {
        doc.EraseSection(bar.Name);
        doc.DeleteKey(store::kBarList, bar.Name);
        return true;
    });
    TMyIni listFile(PathOf(listFileName));
    TreeEdit edit;
    // A file that cannot be removed becomes a warning, because the store no longer names the bar.
    if (listFile.Exists() && !listFile.Remove())
        edit.Warning = L"无法删除列表文件 \"" + listFileName + L"\".";
    tree_.RemoveChosen();
    edit.StoreChanged = true;
    edit.SideBarChange = [bar = bar.Name](SideBarModel& model) { model.RemoveBar(bar); };
    // Any list shown from the deleted file is closed, whatever its name.
    if (IsListOf(shown, PathOf(listFileName))) {
        edit.ShownListDeleted = true;
        edit.CloseTab = shown.Name;
    }
    return edit;
}

TreeEdit BarEditor::SetListIcon(const std::wstring& iconFile) {
    const std::wstring* list = tree_.ChosenList();
    // A chosen bar without a chosen list gives an empty edit.
    if (!list) return {};
    const TreeBar& bar = *tree_.ChosenBar();
    if (auto missing = Missing(bar, list)) return *missing;
    // The value given is written as is, so an empty iconFile stores an empty icon key.
    store_.WriteString(bar.Name, IconKey(*list), iconFile);
    TreeEdit edit;
    edit.StoreChanged = true;
    edit.SideBarChange = [bar = bar.Name, list = *list, iconFile](SideBarModel& model) {
        model.SetListIcon(bar, list, iconFile);
    };
    return edit;
}

}  // namespace wq
