// What the two pages that add items decide: the target an address becomes,
// the checks of what the user typed, the rows picked files give, and what a
// page may write where. The pages only copy between their controls and these.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/add_form/add_form_pages.h"
#include "core/ini/my_ini.h"
#include "core/store/path_helpers.h"
#include "core/store/store.h"
#include "core/views/file_drop.h"

namespace wq {

// The machine's answers about typed and picked paths.
struct EntryProbes {
    std::function<PathKind(const std::wstring& path)> kindOf;
    // Empty when the file cannot be read as a shell link.
    std::function<std::optional<ShortcutTarget>(const std::wstring& lnkFile)> readShortcut;
};

// True when the address begins with a scheme and "://" ("https://",
// "FTP://"), blanks before it aside. A scheme is a letter, then letters,
// digits, "+", "-" or ".", two characters at least, so that a drive letter
// is never taken for one.
bool HasScheme(std::wstring_view address);

// An existing file or folder, and an address with a scheme, stay as typed;
// anything else is a web address typed without its scheme.
std::wstring ItemTarget(const std::wstring& address, const EntryProbes& probes);


// The header captions of the two pages by kind.
std::wstring SingleAddCaption(SingleItemKind kind);
std::wstring BatchAddCaption(BatchItemKind kind);

// The bar [ZRFORM] names for single adds of the kind; empty when none is set.
std::wstring SingleAddBar(TMyIni& config, SingleItemKind kind);

// What the user typed on the single-add page.
struct SingleAddInput {
    SingleItemKind kind = SingleItemKind::Application;
    std::wstring address;
    std::wstring name;
    std::wstring arguments;
    std::wstring list;  // the list chooser's text
};

// An item to write into a list, or the message that refuses it.
struct ItemPlan {
    std::optional<std::wstring> refusal;
    TPList list;
    ItemRow item;
};

// The bar is read again from the configuration file and its list file from
// the store: either may have changed since the page was opened.
ItemPlan PlanSingleAdd(const SingleAddInput& input, TMyIni& config, TMyIni& store,
                       std::wstring_view programFolder, const EntryProbes& probes);

// What the user typed on the batch-add page for one pending row.
struct BatchEntryInput {
    BatchItemKind kind = BatchItemKind::Application;
    std::wstring path;
    std::wstring name;
    std::wstring arguments;
};

// A pending row (name, target, arguments), or the message that refuses it.
struct RowPlan {
    std::optional<std::wstring> refusal;
    ItemRow row;
};

RowPlan CheckBatchEntry(const BatchEntryInput& input, const EntryProbes& probes);

// What a program or shortcut file picked with the browse button puts into
// the entry fields. A shortcut without an existing target file is told about,
// and then only the path field changes.
struct PickedProgram {
    std::wstring address;
    std::optional<std::wstring> name;
    std::optional<std::wstring> arguments;
    bool badShortcut = false;
};

PickedProgram ProgramFields(const std::wstring& file, const EntryProbes& probes);

// The pending rows that many picked files give, in order: programs and other
// files as they are, shortcuts as their targets, web shortcuts not at all.
// A shortcut without an existing target file ends the list there.
std::vector<ItemRow> ImportFiles(const std::vector<std::wstring>& files, const EntryProbes& probes);

// The pending rows to write into one list of a bar in one step, or the
// message that refuses them all.
struct BatchPlan {
    std::optional<std::wstring> refusal;
    TPList list;
    std::vector<ItemRow> items;
};

BatchPlan PlanBatchWrite(const std::vector<ItemRow>& rows, const std::wstring& bar,
                         const std::wstring& list, TMyIni& store, std::wstring_view programFolder);

}  // namespace wq
