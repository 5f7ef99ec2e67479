// What the side bar and the two list menus show: bars as sections, their lists
// as entries, read from the store file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/ini/my_ini.h"
#include "core/store/store.h"

namespace wq {

// One list in the side bar.
struct BarEntry {
    std::wstring Name;      // the list name, trimmed
    std::wstring Hint;      // the bar's list file name, relative to TextFile\ .
    std::wstring IconFile;  // "I-" + name in the bar section; empty when absent
    bool operator==(const BarEntry&) const = default;
};

// One bar in the side bar.
struct BarSection {
    std::wstring Name;
    std::wstring ListFileName;  // its [BarList] value
    std::vector<BarEntry> Entries;
    bool operator==(const BarSection&) const = default;
};

class SideBarModel {
  public:
    // Rebuilds every section from [BarList], in file order. Returns the index
    // of the last section, -1 when there is no bar.
    int LoadBars(TMyIni& store);
    // Refills one section with its bar's lists. False when the bar section has
    // no key; the section is then emptied, so it never shows stale lists.
    bool LoadBarLists(TMyIni& store, size_t section);

    const std::vector<BarSection>& Sections() const { return sections_; }

    // Look-ups by exact name. A list name found in several bars counts in the
    // last of them.
    std::wstring GetSecListName(std::wstring_view list) const;
    std::wstring GetListBarName(std::wstring_view list) const;
    int GetBarSecIdx(std::wstring_view bar) const;
    // Removes the first entry of that name from every section.
    void DeleteBarItem(std::wstring_view list);

    // The bar that holds a list: the section whose list file is the list's
    // file and which has an entry of its name; -1 when there is none.
    int BarOfList(const TPList& list, std::wstring_view programFolder) const;

    // Changes made in step with the store; bars and lists are found by name.
    // A list for a bar not shown yet gets a new section; a list the bar
    // already shows is not added again.
    void AddList(std::wstring_view bar, BarEntry entry);
    // The section's name and its list file, bar + "_List.ini", in every entry.
    void RenameBar(std::wstring_view bar, std::wstring newName);
    void RenameList(std::wstring_view bar, std::wstring_view list, std::wstring newName);
    void SetListIcon(std::wstring_view bar, std::wstring_view list, std::wstring iconFile);
    // Exchanges two lists of a bar, with their icons.
    void SwapLists(std::wstring_view bar, std::wstring_view first, std::wstring_view second);
    void RemoveList(std::wstring_view bar, std::wstring_view list);
    void RemoveBar(std::wstring_view bar);

  private:
    const BarSection* LastSectionHolding(std::wstring_view list) const;
    BarSection* FindBar(std::wstring_view bar);
    BarEntry* FindList(std::wstring_view bar, std::wstring_view list);

    std::vector<BarSection> sections_;
};

// One entry per list of every bar, for the two menus that send items to a list:
// its name and the full path of its list file.
std::vector<TPList> BuildListMenus(TMyIni& store, std::wstring_view programFolder);

// A bar's list file name: bar + "_List.ini".
std::wstring ListFileNameOf(std::wstring_view bar);

// Program folder + "TextFile\" + the list file name.
std::wstring ListFilePath(std::wstring_view programFolder, std::wstring_view listFileName);

}  // namespace wq
