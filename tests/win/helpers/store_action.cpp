// Does one of the program's store actions on a program folder, through the
// functions its windows call for it, so that it can be killed while it writes:
//
//   store_action prepare <program folder>
//       a store of two bars with big lists and a full recycle bin, and
//       backup.wqibu beside the program: that store with other items
//   store_action <action> <program folder> [<event set when the writing starts>]
//       add | batchadd | move | renamebar | restore | deleteall | backuprestore
//
// Everything the action reads before it writes (the rows a dialog would
// show) is read before the event. Exit code 0 when done, 1 on bad usage,
// 2 when the action was refused or failed.
#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/add_form/bar_editing.h"
#include "core/add_form/batch_move.h"
#include "core/add_form/item_entry.h"
#include "core/add_form/recycle_bin.h"
#include "core/backup/store_backup.h"
#include "core/config/config_keys.h"
#include "core/store/store.h"
#include "core/views/list_items.h"
#include "core/views/side_bar_model.h"
#include "platform/backup_files.h"
#include "ui/add_form/item_fields.h"

namespace wq {
namespace {

constexpr int kItems = 5000;

// Names of the prepared store.
constexpr wchar_t kToolsBar[] = L"工具";
constexpr wchar_t kWebBar[] = L"网络";
constexpr wchar_t kCommonList[] = L"常用";
constexpr wchar_t kOtherList[] = L"其他";
constexpr wchar_t kSitesList[] = L"网址";
constexpr wchar_t kBackupName[] = L"backup.wqibu";

struct Store {
    std::wstring folder;  // the program folder, with its trailing "\"
    std::wstring Text(const std::wstring& name) const { return folder + L"TextFile\\" + name; }
    std::wstring ListsIni() const { return Text(L"Lists.ini"); }
    TPList List(const std::wstring& bar, const std::wstring& list) const {
        return {list, Text(ListFileNameOf(bar))};
    }
};

// `count` rows name<i> = target, every second one with arguments.
std::vector<ItemRow> Rows(const std::wstring& name, const std::wstring& target, int count) {
    std::vector<ItemRow> rows;
    for (int i = 0; i < count; ++i) {
        const std::wstring n = std::to_wstring(i);
        rows.push_back({name + n, target + n + L"\\程序.exe", i % 2 ? L"--第 " + n : L"", L""});
    }
    return rows;
}

void WriteSection(const std::wstring& file, const std::wstring& section,
                  const std::vector<ItemRow>& rows) {
    TMyIni(file).Update([&](IniDocument& doc) {
        return doc.EditSection(section, [&](IniSectionEdit& edit) {
            for (const ItemRow& row : rows) {
                edit.Write(row.Name, row.Target);
                if (!row.Arguments.empty()) edit.Write(ArgumentsKey(row.Name), row.Arguments);
            }
        });
    });
}

// The store every action starts from; `flavour` tells the items of one store
// from another's.
void WriteStore(const Store& store, const std::wstring& flavour) {
    TMyIni lists(store.ListsIni());
    lists.Update([&](IniDocument& doc) {
        doc.Write(store::kBarList, kToolsBar, ListFileNameOf(kToolsBar));
        doc.Write(store::kBarList, kWebBar, ListFileNameOf(kWebBar));
        for (const wchar_t* list : {kCommonList, kOtherList}) {
            doc.Write(kToolsBar, list, list);
            doc.Write(kToolsBar, IconKey(list), L"");
        }
        doc.Write(kWebBar, kSitesList, kSitesList);
        doc.Write(kWebBar, IconKey(kSitesList), L"");
        return true;
    });
    WriteSection(store.ListsIni(), std::wstring(store::kRestoreList),
                 Rows(L"回收" + flavour, L"D:\\回收\\", kItems));
    const std::wstring tools = store.List(kToolsBar, kCommonList).FileName;
    WriteSection(tools, kCommonList, Rows(L"程序" + flavour, L"C:\\软件\\", kItems));
    WriteSection(tools, kOtherList, Rows(L"其他" + flavour, L"C:\\其他\\", 3));
    WriteSection(store.List(kWebBar, kSitesList).FileName, kSitesList,
                 Rows(L"网站" + flavour, L"E:\\网站\\", kItems));
    TMyIni config(store.Text(L"Config.ini"));
    Write(config, config::AppItem, kToolsBar);
    Write(config, config::Monitoring, false);
}

bool Prepare(const Store& store) {
    // The archive first, from a store of other items in a folder of its own.
    const Store other{store.folder + L"backup-source\\"};
    CreateDirectoryW(other.folder.c_str(), nullptr);
    CreateDirectoryW((other.folder + L"TextFile").c_str(), nullptr);
    WriteStore(other, L"旧");
    WinBackupFiles files;
    BackupResult backup =
        BackUpStore(files, other.Text(L""), store.folder + kBackupName, DecodeArchiveName);
    WriteStore(store, L"");
    return backup.kind == BackupResult::Kind::Written;
}

// Each action: what it reads first, then `started`, then its writes.
using Started = void (*)();
Started g_started = [] {};

bool AddOne(const Store& store) {
    TMyIni config(store.Text(L"Config.ini"));
    TMyIni storeIni(store.ListsIni());
    ItemPlan plan = PlanSingleAdd(
        {SingleItemKind::Application, L"C:\\新\\新程序.exe", L"新程序", L"-n", kCommonList}, config,
        storeIni, store.folder, ui::SystemEntryProbes(store.folder));
    if (plan.refusal) return false;
    g_started();
    const ItemRow& item = plan.item;
    WriteItem({plan.list.FileName, plan.list.Name, item.Name, item.Arguments, item.Target});
    return true;
}

bool BatchAdd(const Store& store) {
    TMyIni storeIni(store.ListsIni());
    BatchPlan plan = PlanBatchWrite(Rows(L"新增", L"F:\\新增\\", kItems), kToolsBar, kCommonList,
                                    storeIni, store.folder);
    if (plan.refusal) return false;
    g_started();
    WriteItems(plan.list, plan.items);
    return true;
}

// Every second row of the common list into the sites list, as 批量转移 does.
bool Move(const Store& store) {
    TMyIni storeIni(store.ListsIni());
    const TPList current = store.List(kToolsBar, kCommonList);
    TMyIni listFile(current.FileName);
    BatchMove move(storeIni, store.folder);
    move.Load(LoadListItems(listFile, current.Name));
    for (size_t row = 0; row < move.Rows().size(); row += 2) move.SetChecked(row, false);
    g_started();
    return move.Move(current, kWebBar, kSitesList).done;
}

bool RenameBar(const Store& store) {
    TMyIni storeIni(store.ListsIni());
    SideBarModel sideBar;
    sideBar.LoadBars(storeIni);
    BarEditor editor(storeIni, store.folder);
    editor.Tree().Fill(sideBar.Sections());
    editor.Tree().ChooseBar(0);
    g_started();
    return !editor.Rename(L"常用工具", {}).Refused;
}

bool Restore(const Store& store) {
    TMyIni storeIni(store.ListsIni());
    RecycleBin bin(storeIni, store.folder);
    bin.Load();
    g_started();
    bin.RestoreAll({kToolsBar, kOtherList}, {});
    return storeIni.ReadSection(store::kRestoreList).empty();
}

// 删除所有 of the main window with the recycle bin on.
bool DeleteAll(const Store& store) {
    TMyIni storeIni(store.ListsIni());
    const TPList list = store.List(kToolsBar, kCommonList);
    TMyIni listFile(list.FileName);
    const std::vector<ItemRow> recycled = LoadListItems(listFile, list.Name);
    g_started();
    DeleteList(storeIni, kToolsBar, list, recycled);
    return true;
}

bool BackupRestore(const Store& store) {
    WinBackupFiles files;
    g_started();
    return RestoreStore(files, store.Text(L""), store.folder + kBackupName, DecodeArchiveName).ok;
}

struct Action {
    const wchar_t* name;
    bool (*run)(const Store&);
};

constexpr Action kActions[] = {
    {L"add", AddOne},
    {L"batchadd", BatchAdd},
    {L"move", Move},
    {L"renamebar", RenameBar},
    {L"restore", Restore},
    {L"deleteall", DeleteAll},
    {L"backuprestore", BackupRestore},
};

HANDLE g_event = nullptr;

}  // namespace
}  // namespace wq

int main() {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv || argc < 3) {
        std::fprintf(stderr, "usage: store_action prepare|<action> <program folder> [event]\n");
        return 1;
    }
    const std::wstring what = argv[1];
    wq::Store store{argv[2]};
    if (!store.folder.ends_with(L'\\')) store.folder += L'\\';
    if (argc > 3) {
        wq::g_event = OpenEventW(EVENT_MODIFY_STATE, FALSE, argv[3]);
        wq::g_started = [] { SetEvent(wq::g_event); };
    }
    try {
        if (what == L"prepare") return wq::Prepare(store) ? 0 : 2;
        for (const wq::Action& action : wq::kActions)
            if (what == action.name) return action.run(store) ? 0 : 2;
    } catch (const wq::IniWriteError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 2;
    }
    std::fprintf(stderr, "no such action\n");
    return 1;
}
