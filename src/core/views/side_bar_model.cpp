/*
 * Holds the side bar as bar sections, each with its list entries, read from the store's [BarList]
 * section and one section per bar. The edit methods then keep it in step with the store, finding
 * bars and lists by exact name. Look-ups by list name scan sections from the back, and FindBar
 * also takes the last bar of a name, so with duplicates the later one counts. BuildListMenus reads
 * the store on its own and never touches the model. The free helpers build list file names and
 * full paths.
 */
#include "core/views/side_bar_model.h"

#include <algorithm>

#include "core/text/unicode.h"

namespace wq {

int SideBarModel::LoadBars(TMyIni& store) {
    // Cleared first, so a reload that finds fewer bars keeps no sections from the previous load.
    sections_.clear();
    for (const std::wstring& bar : store.ReadSection(store::kBarList)) {
        std::wstring listFile = store.ReadString(store::kBarList, bar);
        // The section is pushed before its lists are read, because LoadBarLists finds it by index
        // and copies its ListFileName into each entry's Hint. A bar whose [BarList] value is empty
        // keeps no lists.
        sections_.push_back({bar, std::move(listFile), {}});
        if (!sections_.back().ListFileName.empty()) LoadBarLists(store, sections_.size() - 1);
    }
    // Three bars give 2; no bar gives 0 - 1 = -1 after the cast to int.
    return static_cast<int>(sections_.size()) - 1;
}

bool SideBarModel::LoadBarLists(TMyIni& store, size_t section) {
    // at() throws std::out_of_range for an index past the end instead of reading outside the
    // vector.
    BarSection& bar = sections_.at(section);
    IniKeys keys = store.ReadSection(bar.Name);
    // Entries are cleared even when the store section turns out empty, which is what keeps old
    // lists from surviving a reload.
    bar.Entries.clear();
    for (const std::wstring& key : keys) {
        // Keys accepted by IsListIconKey become no entry; each list's icon is looked up through
        // IconKey instead.
        if (IsListIconKey(key)) continue;
        // The icon key is built from the trimmed name, so a key with stray blanks still finds its
        // icon.
        std::wstring name(TrimBlanks(key));
        std::wstring icon = store.ReadString(bar.Name, IconKey(name));
        // Every entry of a section gets the same Hint, the section's list file name; RenameBar
        // rewrites it for all of them.
        bar.Entries.push_back({std::move(name), bar.ListFileName, std::move(icon)});
    }
    // This counts all keys, icon keys included, so a section holding only icon keys returns true
    // with no entries.
    return !keys.empty();
}

// The pointer points into sections_ and stays valid only until the next call that adds or removes
// a section.
const BarSection* SideBarModel::LastSectionHolding(std::wstring_view list) const {
    auto holds = [&](const BarSection& section) {
        return std::ranges::any_of(section.Entries,
                                   [&](const BarEntry& entry) { return entry.Name == list; });
    };
    // Reverse iterators make the last section that holds the name win; &*found yields the element
    // itself.
    auto found = std::find_if(sections_.rbegin(), sections_.rend(), holds);
    return found == sections_.rend() ? nullptr : &*found;
}

// Returns the matching entry's Hint, or an empty string when no section holds the name.
std::wstring SideBarModel::GetSecListName(std::wstring_view list) const {
    const BarSection* section = LastSectionHolding(list);
    if (!section) return {};
    // The entry must exist, because LastSectionHolding matched this section with the same name
    // test, so dereferencing it needs no check.
    auto entry = std::find_if(section->Entries.rbegin(), section->Entries.rend(),
                              [&](const BarEntry& e) { return e.Name == list; });
    return entry->Hint;
}

std::wstring SideBarModel::GetListBarName(std::wstring_view list) const {
    const BarSection* section = LastSectionHolding(list);
    return section ? section->Name : std::wstring();
}

int SideBarModel::GetBarSecIdx(std::wstring_view bar) const {
    // The search runs from the front, so with two sections of one name this gives the first, while
    // FindBar gives the last.
    auto found = std::ranges::find(sections_, bar, &BarSection::Name);
    return found == sections_.end() ? -1 : static_cast<int>(found - sections_.begin());
}

// Each section loses at most its first entry of that name, but every section is searched, so a
// list shown in two bars disappears from both.
void SideBarModel::DeleteBarItem(std::wstring_view list) {
    for (BarSection& section : sections_) {
        auto found = std::ranges::find(section.Entries, list, &BarEntry::Name);
        if (found != section.Entries.end()) section.Entries.erase(found);
    }
}

// Returns the first section, in load order, whose full list file path matches the list's file and
// which holds its name. Paths are compared after case folding, so paths that differ only in letter
// case still match.
int SideBarModel::BarOfList(const TPList& list, std::wstring_view programFolder) const {
    const std::wstring file = FoldCaseCopy(list.FileName);
    for (size_t i = 0; i < sections_.size(); ++i) {
        const BarSection& section = sections_[i];
        // The path is rebuilt from the program folder each time; with folder "P\" and list file
        // "Work" + suffix, it is "P\TextFile\Work" + suffix.
        if (FoldCaseCopy(ListFilePath(programFolder, section.ListFileName)) != file) continue;
        if (std::ranges::find(section.Entries, list.Name, &BarEntry::Name) != section.Entries.end())
            return static_cast<int>(i);
    }
    return -1;
}

BarSection* SideBarModel::FindBar(std::wstring_view bar) {
    // As GetSecListName looks lists up: the last match counts.
    auto found = std::find_if(sections_.rbegin(), sections_.rend(),
                              [&](const BarSection& section) { return section.Name == bar; });
    return found == sections_.rend() ? nullptr : &*found;
}

// Takes the last bar of that name, then the first entry of that name within it; null when either
// is missing.
BarEntry* SideBarModel::FindList(std::wstring_view bar, std::wstring_view list) {
    BarSection* section = FindBar(bar);
    if (!section) return nullptr;
    auto found = std::ranges::find(section->Entries, list, &BarEntry::Name);
    return found == section->Entries.end() ? nullptr : &*found;
}

// A new section gets ListFileNameOf(bar) as its list file, but the entry keeps the Hint it came
// with. An entry whose name is already there is dropped.
void SideBarModel::AddList(std::wstring_view bar, BarEntry entry) {
    BarSection* section = FindBar(bar);
    if (!section) {
        sections_.push_back({std::wstring(bar), ListFileNameOf(bar), {}});
        // The pointer is taken from back() after push_back, since the push may have moved the
        // vector's storage.
        section = &sections_.back();
    }
    if (std::ranges::find(section->Entries, entry.Name, &BarEntry::Name) == section->Entries.end())
        section->Entries.push_back(std::move(entry));
}

// Nothing checks whether another bar already has newName.
void SideBarModel::RenameBar(std::wstring_view bar, std::wstring newName) {
    BarSection* section = FindBar(bar);
    if (!section) return;
    // The file name is derived from newName before newName is moved into Name at the end; doing
    // the move first would derive it from an emptied string.
    section->ListFileName = ListFileNameOf(newName);
    // Every entry's Hint becomes the new file name, including entries added earlier with a
    // different Hint.
    for (BarEntry& entry : section->Entries) entry.Hint = section->ListFileName;
    section->Name = std::move(newName);
}

void SideBarModel::RenameList(std::wstring_view bar, std::wstring_view list, std::wstring newName) {
    if (BarEntry* entry = FindList(bar, list)) entry->Name = std::move(newName);
}

void SideBarModel::SetListIcon(std::wstring_view bar, std::wstring_view list,
                               std::wstring iconFile) {
    if (BarEntry* entry = FindList(bar, list)) entry->IconFile = std::move(iconFile);
}

// Whole entries are swapped, so name, hint and icon change places together; nothing happens when
// either name is missing.
void SideBarModel::SwapLists(std::wstring_view bar, std::wstring_view first,
                             std::wstring_view second) {
    BarEntry* one = FindList(bar, first);
    BarEntry* other = FindList(bar, second);
    if (one && other) std::swap(*one, *other);
}

// Only the last bar of that name is searched, and only its first entry of the list name is
// removed.
void SideBarModel::RemoveList(std::wstring_view bar, std::wstring_view list) {
    BarSection* section = FindBar(bar);
    if (!section) return;
    auto found = std::ranges::find(section->Entries, list, &BarEntry::Name);
    if (found != section->Entries.end()) section->Entries.erase(found);
}

void SideBarModel::RemoveBar(std::wstring_view bar) {
    BarSection* section = FindBar(bar);
    // The pointer is turned back into an index through data(); sections after it move down by one,
    // so indices obtained earlier for them become stale.
    if (section) sections_.erase(sections_.begin() + (section - sections_.data()));
}

std::wstring ListFileNameOf(std::wstring_view bar) {
    // The bar name with store::kListFileSuffix appended.
    return std::wstring(bar).append(store::kListFileSuffix);
}

std::wstring ListFilePath(std::wstring_view programFolder, std::wstring_view listFileName) {
    // No separator is inserted, so programFolder must already end with one.
    return std::wstring(programFolder).append(L"TextFile\\").append(listFileName);
}

// Reads the store directly, so the menus show what is stored even while the model differs. Every
// list of a bar gets that bar's full list file path.
std::vector<TPList> BuildListMenus(TMyIni& store, std::wstring_view programFolder) {
    std::vector<TPList> menus;
    for (const std::wstring& bar : store.ReadSection(store::kBarList)) {
        // Icon keys in [BarList] are skipped, so only bar names are expanded into lists.
        if (IsListIconKey(bar)) continue;
        std::wstring path = ListFilePath(programFolder, store.ReadString(store::kBarList, bar));
        for (const std::wstring& list : ReadListNames(store, bar))
            menus.push_back({std::wstring(TrimBlanks(list)), path});
    }
    return menus;
}

}  // namespace wq
