/*
 * Reads and changes the launcher store, meaning the store file's bar index and recycle bin and
 * each bar's list file. Each item lives as up to three keys in a section: name = target, "A-" +
 * name for its arguments and "I-" + name for its icon file. PutItem and RemoveItem write or delete
 * those keys together. Every change runs in a callback given to TMyIni::Update on one file, and
 * each callback returns true only when it changed something. Actions on many items gather their
 * edits into one EditSection call, so each file is replaced once.
 */
#include "core/store/store.h"

#include "core/store/path_helpers.h"
#include "core/text/unicode.h"

namespace wq {
namespace {

// An item's three keys as the rows give them: an empty arguments or icon
// value removes that key, so nothing of an earlier item of the name stays.
void PutItem(IniSectionEdit& section, const ItemRow& item, bool withIcon) {
    section.Write(item.Name, item.Target);
    if (item.Arguments.empty())
        section.DeleteKey(ArgumentsKey(item.Name));
    else
        section.Write(ArgumentsKey(item.Name), item.Arguments);
    // The caller decides about the icon. The recycle bin passes "icon file not empty" and
    // MoveItemsToList passes its iconExists answer; when the flag is false, an icon key left over
    // from an earlier item of the name is deleted.
    if (withIcon)
        section.Write(IconKey(item.Name), item.IconFile);
    else
        section.DeleteKey(IconKey(item.Name));
}

// All three keys go, whichever exist, so a name removed this way leaves no stray "A-" or "I-" key
// behind.
void RemoveItem(IniSectionEdit& section, std::wstring_view name) {
    section.DeleteKey(name);
    section.DeleteKey(ArgumentsKey(name));
    section.DeleteKey(IconKey(name));
}

// All rows go into [RestoreList] in one section edit, and the result is EditSection's. Callers
// fold that result into their own "changed" answer.
bool PutIntoRecycleBin(IniDocument& storeDoc, const std::vector<ItemRow>& rows) {
    return storeDoc.EditSection(store::kRestoreList, [&](IniSectionEdit& section) {
        for (const ItemRow& row : rows) PutItem(section, row, !row.IconFile.empty());
    });
}

// Paths match only by folded case: "C:\A.ini" equals "c:\a.ini", but a relative and an absolute
// path to one file do not match.
bool SameFile(const std::wstring& first, const std::wstring& second) {
    return FoldCaseCopy(first) == FoldCaseCopy(second);
}

}  // namespace

bool SameList(const TPList& first, const TPList& second) {
    return FoldCaseCopy(first.Name) == FoldCaseCopy(second.Name) &&
           SameFile(first.FileName, second.FileName);
}

std::wstring ArgumentsKey(std::wstring_view item) {
    return L"A-" + std::wstring(item);
}

std::wstring IconKey(std::wstring_view name) {
    return L"I-" + std::wstring(name);
}

// The prefixes are matched with their case, so "a-x" is an ordinary key.
bool IsAuxiliaryKey(std::wstring_view key) {
    return key.starts_with(L"A-") || key.starts_with(L"I-");
}

// Unlike IsAuxiliaryKey, "I-" anywhere counts. A key such as "My I-list" is therefore treated as
// an icon key and left out of ReadListNames.
bool IsListIconKey(std::wstring_view key) {
    return TrimBlanks(key).find(L"I-") != std::wstring_view::npos;
}

// Each key ReadSection returns is compared exactly, with case; an empty or absent section gives
// false.
bool KeyExists(TMyIni& ini, std::wstring_view section, std::wstring_view key) {
    for (const std::wstring& existing : ini.ReadSection(section)) {
        if (existing == key) return true;
    }
    return false;
}

bool BarExists(TMyIni& ini, std::wstring_view bar) {
    return KeyExists(ini, store::kBarList, bar);
}

std::vector<std::wstring> ReadListNames(TMyIni& storeIni, std::wstring_view bar) {
    std::vector<std::wstring> names;
    for (const std::wstring& key : storeIni.ReadSection(bar)) {
        if (!IsListIconKey(key)) names.push_back(key);
    }
    return names;
}

// One value per key, in the keys' order, so the result always has keys.size() entries.
std::vector<std::wstring> ReadKeyValues(TMyIni& ini, std::wstring_view section,
                                        const std::vector<std::wstring>& keys) {
    std::vector<std::wstring> values;
    values.reserve(keys.size());
    for (const std::wstring& key : keys) values.push_back(ini.ReadString(section, key));
    return values;
}

void WriteItem(const TIniInfo& item) {
    TMyIni(item.FileName).Update([&](IniDocument& doc) {
        // A new item starts clean: keys left behind by an older item of that name go.
        if (!doc.Find(item.Section, item.Name)) {
            doc.DeleteKey(item.Section, ArgumentsKey(item.Name));
            doc.DeleteKey(item.Section, IconKey(item.Name));
        }
        // The target is written whether or not the item existed. An existing item keeps its "I-"
        // key untouched.
        doc.Write(item.Section, item.Name, item.Target);
        // Empty arguments leave an existing item's "A-" key in place; only a new item had it
        // cleared above.
        if (!item.Arguments.empty())
            doc.Write(item.Section, ArgumentsKey(item.Name), item.Arguments);
        return true;
    });
}

ItemUpdate UpdateCurrentListItem(const TPList& list, std::wstring_view oldName,
                                 std::wstring_view newName, std::wstring_view target,
                                 std::wstring_view arguments, std::wstring_view iconFile) {
    ItemUpdate result = ItemUpdate::Updated;
    TMyIni(list.FileName).Update([&](IniDocument& doc) {
        // Checked under the writer lock, against the file as it is now.
        if (!doc.Find(list.Name, oldName)) {
            result = ItemUpdate::ItemMissing;
            return false;
        }
        // The names compare trimmed and without case, so "Foo " to "foo" is no rename and skips
        // the taken-name check.
        const bool renamed = !EqualsNoCase(TrimBlanks(oldName), TrimBlanks(newName));
        if (renamed && doc.Find(list.Name, newName)) {
            result = ItemUpdate::NameTaken;
            return false;
        }
        result = ItemUpdate::Updated;
        // The old name's keys all go, so none is left stale after a rename or
        // a cleared field; keys left under the new name by no item go too.
        for (std::wstring_view name : {oldName, newName}) {
            doc.DeleteKey(list.Name, name);
            doc.DeleteKey(list.Name, ArgumentsKey(name));
            doc.DeleteKey(list.Name, IconKey(name));
        }
        doc.Write(list.Name, newName, target);
        if (!arguments.empty()) doc.Write(list.Name, ArgumentsKey(newName), arguments);
        // An icon key is written only for an existing file: an empty path, a folder or a missing
        // path leaves the item without one.
        if (GetPathKind(iconFile) == PathKind::File)
            doc.Write(list.Name, IconKey(newName), iconFile);
        return true;
    });
    // result is set inside the callback, so it reflects the last run of that callback.
    return result;
}

void WriteItems(const TPList& list, const std::vector<ItemRow>& items) {
    TMyIni(list.FileName).Update([&](IniDocument& doc) {
        return doc.EditSection(list.Name, [&](IniSectionEdit& section) {
            for (const ItemRow& item : items) {
                // As WriteItem: a new item starts clean; an existing one keeps
                // its arguments unless the row brings some.
                if (!section.Find(item.Name)) RemoveItem(section, item.Name);
                section.Write(item.Name, item.Target);
                // As in WriteItem, empty arguments keep an existing item's "A-" key.
                if (!item.Arguments.empty()) section.Write(ArgumentsKey(item.Name), item.Arguments);
            }
        });
    });
}

void DeleteItems(const TPList& list, const std::vector<std::wstring>& names) {
    TMyIni(list.FileName).Update([&](IniDocument& doc) {
        return doc.EditSection(list.Name, [&](IniSectionEdit& section) {
            // Each name takes its "A-" and "I-" keys with it, all within one replacement of the
            // list file.
            for (const std::wstring& name : names) RemoveItem(section, name);
        });
    });
}

// With no rows, the store file is not rewritten at all.
void AddToRecycleBin(TMyIni& storeIni, const std::vector<ItemRow>& rows) {
    if (rows.empty()) return;
    storeIni.Update([&](IniDocument& doc) { return PutIntoRecycleBin(doc, rows); });
}

void MoveItemsToList(const TPList& from, const TPList& to, const std::vector<ItemRow>& rows,
                     const std::function<bool(const std::wstring& iconFile)>& iconExists) {
    if (rows.empty()) return;
    // Asked once, outside the updates, which may run again after a conflict.
    std::vector<bool> keepIcon;
    keepIcon.reserve(rows.size());
    // An empty icon path is never passed to iconExists; it simply counts as absent.
    for (const ItemRow& row : rows)
        keepIcon.push_back(!row.IconFile.empty() && iconExists(row.IconFile));
    auto addToTarget = [&](IniDocument& doc) {
        return doc.EditSection(to.Name, [&](IniSectionEdit& section) {
            for (size_t i = 0; i < rows.size(); ++i) PutItem(section, rows[i], keepIcon[i]);
        });
    };
    auto removeFromSource = [&](IniDocument& doc) {
        return doc.EditSection(from.Name, [&](IniSectionEdit& section) {
            for (const ItemRow& row : rows) RemoveItem(section, row.Name);
        });
    };
    // For one file, a single Update holds both edits. added is computed on its own line so that
    // the `||` below cannot skip either call.
    if (SameFile(from.FileName, to.FileName)) {
        TMyIni(to.FileName).Update([&](IniDocument& doc) {
            bool added = addToTarget(doc);
            return removeFromSource(doc) || added;
        });
        return;
    }
    // The gaining file is written first: a crash before the second update leaves the items in both
    // lists.
    TMyIni(to.FileName).Update(addToTarget);
    TMyIni(from.FileName).Update(removeFromSource);
}

bool RestoreFromRecycleBin(TMyIni& storeIni, std::wstring_view bar, const TPList& list,
                           const std::vector<ItemRow>& items) {
    // With no items, the list file is left alone and only the bar registration below happens.
    if (!items.empty()) {
        TMyIni(list.FileName).Update([&](IniDocument& doc) {
            return doc.EditSection(list.Name, [&](IniSectionEdit& section) {
                for (const ItemRow& item : items) PutItem(section, item, !item.IconFile.empty());
            });
        });
    }
    bool registered = false;
    storeIni.Update([&](IniDocument& doc) {
        // The list's key in the bar takes the list's name as its value, and registered is true
        // only when this write happened.
        if (!doc.Find(bar, list.Name)) registered = doc.Write(bar, list.Name, list.Name);
        bool removed = doc.EditSection(store::kRestoreList, [&](IniSectionEdit& section) {
            for (const ItemRow& item : items) RemoveItem(section, item.Name);
        });
        return registered || removed;
    });
    return registered;
}

void DeleteFromRecycleBin(TMyIni& storeIni, const std::vector<std::wstring>& names) {
    storeIni.Update([&](IniDocument& doc) {
        return doc.EditSection(store::kRestoreList, [&](IniSectionEdit& section) {
            for (const std::wstring& name : names) RemoveItem(section, name);
        });
    });
}

bool WriteItemKey(const TPList& list, std::wstring_view item, std::wstring_view key,
                  std::wstring_view value) {
    bool held = false;
    TMyIni(list.FileName).Update([&](IniDocument& doc) {
        // The item's presence is checked in the file as Update reads it. When it is absent, the
        // callback returns false and nothing is written.
        held = doc.Find(list.Name, item).has_value();
        return held && doc.Write(list.Name, key, value);
    });
    return held;
}

void DeleteCurrentListKey(const TPList& list, std::wstring_view key) {
    TMyIni(list.FileName).Update([&](IniDocument& doc) {
        bool changed = doc.DeleteKey(list.Name, key);
        // An item name also takes its two auxiliary keys: "Foo" deletes "Foo", "A-Foo" and
        // "I-Foo", while "A-Foo" deletes only itself.
        if (!IsAuxiliaryKey(key)) {
            changed |= doc.DeleteKey(list.Name, ArgumentsKey(key));
            changed |= doc.DeleteKey(list.Name, IconKey(key));
        }
        return changed;
    });
}

void EraseCurrentList(const TPList& list) {
    TMyIni(list.FileName).EraseSection(list.Name);
}

void DeleteList(TMyIni& storeIni, std::wstring_view bar, const TPList& list,
                const std::vector<ItemRow>& recycled) {
    storeIni.Update([&](IniDocument& doc) {
        // The `&&` skips the recycle bin entirely when nothing is recycled.
        bool changed = !recycled.empty() && PutIntoRecycleBin(doc, recycled);
        changed |= doc.DeleteKey(bar, list.Name);
        // The list's icon key is deleted only when it holds a non-empty value.
        auto icon = doc.Find(bar, IconKey(list.Name));
        if (icon && !icon->empty()) changed |= doc.DeleteKey(bar, IconKey(list.Name));
        return changed;
    });
    // The list's section goes only after the store file no longer indexes it, so a crash in
    // between leaves an unindexed section rather than an index entry with no section.
    EraseCurrentList(list);
}

}  // namespace wq
