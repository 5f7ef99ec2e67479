#include "core/store/store.h"

#include "core/store/path_helpers.h"
#include "core/text/unicode.h"

namespace wq {

std::wstring ArgumentsKey(std::wstring_view item) {
    return L"A-" + std::wstring(item);
}

std::wstring IconKey(std::wstring_view name) {
    return L"I-" + std::wstring(name);
}

bool IsAuxiliaryKey(std::wstring_view key) {
    return key.starts_with(L"A-") || key.starts_with(L"I-");
}

bool IsListIconKey(std::wstring_view key) {
    return TrimBlanks(key).find(L"I-") != std::wstring_view::npos;
}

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
        doc.Write(item.Section, item.Name, item.Target);
        if (!item.Arguments.empty())
            doc.Write(item.Section, ArgumentsKey(item.Name), item.Arguments);
        return true;
    });
}

void UpdateCurrentListItem(const TPList& list, std::wstring_view oldName, std::wstring_view newName,
                           std::wstring_view target, std::wstring_view arguments,
                           std::wstring_view iconFile) {
    TMyIni(list.FileName).Update([&](IniDocument& doc) {
        // The old name's keys all go, so none is left stale after a rename or a cleared field.
        doc.DeleteKey(list.Name, oldName);
        doc.DeleteKey(list.Name, ArgumentsKey(oldName));
        doc.DeleteKey(list.Name, IconKey(oldName));
        doc.Write(list.Name, newName, target);
        if (!arguments.empty()) doc.Write(list.Name, ArgumentsKey(newName), arguments);
        if (GetPathKind(iconFile) == PathKind::File)
            doc.Write(list.Name, IconKey(newName), iconFile);
        return true;
    });
}

void DeleteCurrentListKey(const TPList& list, std::wstring_view key) {
    TMyIni(list.FileName).Update([&](IniDocument& doc) {
        bool changed = doc.DeleteKey(list.Name, key);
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

void DeleteList(TMyIni& storeIni, std::wstring_view bar, const TPList& list) {
    storeIni.Update([&](IniDocument& doc) {
        bool changed = doc.DeleteKey(bar, list.Name);
        auto icon = doc.Find(bar, IconKey(list.Name));
        if (icon && !icon->empty()) changed |= doc.DeleteKey(bar, IconKey(list.Name));
        return changed;
    });
    EraseCurrentList(list);
}

}  // namespace wq
