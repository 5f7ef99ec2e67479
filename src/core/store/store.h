// The launcher store: TextFile\Lists.ini indexes bars and their lists and holds
// the recycle bin; each bar's list file holds the items of its lists.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ini/my_ini.h"
#include "core/launch/run_item.h"

namespace wq {

// The address of one list: its section and the full path of its bar's list file.
struct TPList {
    std::wstring Name;
    std::wstring FileName;
    bool Empty() const { return Name.empty() && FileName.empty(); }
    bool operator==(const TPList&) const = default;
};

// The same section of the same file, as the INI rules and Windows compare
// names: without regard to letter case.
bool SameList(const TPList& first, const TPList& second);

// One item to write.
struct TIniInfo {
    std::wstring FileName;
    std::wstring Section;
    std::wstring Name;
    std::wstring Arguments;
    std::wstring Target;
};

namespace store {
inline constexpr std::wstring_view kBarList = L"BarList";
inline constexpr std::wstring_view kRestoreList = L"RestoreList";
inline constexpr std::wstring_view kListFileSuffix = L"_List.ini";
}  // namespace store

// "A-" + item: arguments, or a web item's own browser. "I-" + name: icon file.
std::wstring ArgumentsKey(std::wstring_view item);
std::wstring IconKey(std::wstring_view name);
// In a list section or the recycle bin: keys that belong to an item, not items.
bool IsAuxiliaryKey(std::wstring_view key);
// In a bar section: icon keys, not lists.
bool IsListIconKey(std::wstring_view key);

bool BarExists(TMyIni& ini, std::wstring_view bar);
bool KeyExists(TMyIni& ini, std::wstring_view section, std::wstring_view key);
// The lists of a bar in display order; empty when the bar has none.
std::vector<std::wstring> ReadListNames(TMyIni& storeIni, std::wstring_view bar);
std::vector<std::wstring> ReadKeyValues(TMyIni& ini, std::wstring_view section,
                                        const std::vector<std::wstring>& keys);

void WriteItem(const TIniInfo& item);

// What an edit of one item did to its list.
enum class ItemUpdate { Updated, ItemMissing, NameTaken };
// Rewrites an item in one replacement of the list file: the keys of the old
// name go, and new name = target is written at the end of the section, with
// "A-" when there are arguments and "I-" when the icon file is there. Nothing
// changes when the old name is no longer an item of the list, or when the new
// name is another item's (names compare as keys do, without case).
ItemUpdate UpdateCurrentListItem(const TPList& list, std::wstring_view oldName,
                                 std::wstring_view newName, std::wstring_view target,
                                 std::wstring_view arguments, std::wstring_view iconFile);
// One key of an item of the list ("A-" or "I-" + the item's name), written in
// one replacement of the list file. False, with nothing written, when the
// list does not hold the item (any more).
bool WriteItemKey(const TPList& list, std::wstring_view item, std::wstring_view key,
                  std::wstring_view value);
void DeleteCurrentListKey(const TPList& list, std::wstring_view key);
void EraseCurrentList(const TPList& list);
// The list leaves its bar and, in the same write of the store file, `recycled`
// goes into the recycle bin as AddToRecycleBin puts it; then its section goes.
void DeleteList(TMyIni& storeIni, std::wstring_view bar, const TPList& list,
                const std::vector<ItemRow>& recycled = {});

// The operations on many items at once replace each file they touch once, so
// that a crash leaves every file before or after the action, and their cost
// grows with the number of items, not its square. Where an action touches two
// files, the one that gains the items is written first: a crash in between
// leaves an item in both places, never in neither.

// WriteItem of each item (name, target, arguments) into one list.
void WriteItems(const TPList& list, const std::vector<ItemRow>& items);
// DeleteCurrentListKey of each name.
void DeleteItems(const TPList& list, const std::vector<std::wstring>& names);
// Copies rows into the recycle bin, [RestoreList] of the store file: name =
// target, "A-" with the arguments and "I-" with the icon file when they are
// not empty. An item of that name already there takes the new values and
// keeps no arguments or icon of its own.
void AddToRecycleBin(TMyIni& storeIni, const std::vector<ItemRow>& rows);
// Moves rows into another list: the target gets name = target, "A-" with the
// arguments when there are any and "I-" when `iconExists` says the icon file
// is there, replacing an item of that name; the source loses the three keys.
void MoveItemsToList(const TPList& from, const TPList& to, const std::vector<ItemRow>& rows,
                     const std::function<bool(const std::wstring& iconFile)>& iconExists);
// Puts items of the recycle bin back into a list whole: each replaces an item
// of its name there, with its own arguments and icon or none. Then, in one
// write of the store file, the items leave [RestoreList] and the list becomes
// a list of `bar` when it is not one yet (with no items, only that). True when
// the list was added to the bar.
bool RestoreFromRecycleBin(TMyIni& storeIni, std::wstring_view bar, const TPList& list,
                           const std::vector<ItemRow>& items);
// Items of the recycle bin deleted for good, with their arguments and icons.
void DeleteFromRecycleBin(TMyIni& storeIni, const std::vector<std::wstring>& names);

}  // namespace wq
