// The pages of the add and edit dialog: which tool each holds, its header
// caption and the window's size while it is shown. Callers choose a page by
// its index before they show the dialog.
#pragma once

#include <span>
#include <string_view>

namespace wq {

enum class AddPage {
    NewListTab = 0,    // new bar and list
    AddLinks = 1,      // batch add
    RunInfoTab = 2,    // run-record viewer
    EditBar_Item = 3,  // edit bars and lists
    SELSHIFT = 4,      // batch move
    EditItem = 5,      // edit one item
    S_AddItem = 6,     // single add
    RepItem = 7,       // recycle bin
    Q_AddItem = 8,     // quick import
    _UpdatePost = 9,   // version check
};

struct AddPageInfo {
    AddPage page;
    std::wstring_view name;
    std::wstring_view caption;  // empty: the page or its opener sets it
    int width, height;          // the window's outer size, in pixels at 96 DPI
    int closeLeft;              // the close picture's left edge, at 96 DPI
};

std::span<const AddPageInfo> AddPages();
const AddPageInfo& PageInfo(AddPage page);

// The caption strip at the top of every page, at 96 DPI.
inline constexpr int kAddFormHeaderHeight = 20;

// BatchAddKind: the kind of item the batch-add page collects.
enum class BatchItemKind { Application = 0, Web = 1, Folder = 2 };
// SingleAddKind: the kind of item the single-add page adds; numbered apart.
enum class SingleItemKind { Application = 1, Web = 2, Folder = 3 };

}  // namespace wq
