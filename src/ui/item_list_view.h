// The item list view FileList: a virtual list view whose rows live in a
// vector of core rows, drawn from it on demand with images from the system
// image lists. A row's image is looked up on the icon loader's thread when the
// row is first drawn; until it comes the row is drawn without one. It also carries out a row drag within itself and hands the
// drop, file drops from the shell, mouse moves and key presses to its owner.
// An error that escapes one of those handlers is shown through the error report.
#pragma once

#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "core/views/list_items.h"
#include "platform/error_report.h"
#include "platform/sys_icons.h"
#include "ui/control_subclass.h"
#include "ui/icon_loader.h"
#include "ui/ui_metrics.h"

namespace wq::ui {

// The styles of 查看 ▸ 视图列表样式, as LISTVIEW_STYLE stores them.
enum ListViewStyle { kLargeIcons = 0, kSmallIcons = 1, kReport = 3 };

struct ItemListEvents {
    std::function<void(HDROP drop)> FilesDropped;
    std::function<void(POINT client, bool ctrlDown)> MouseMoved;
    // A key went down; a held key's repeats are not reported.
    std::function<void(UINT key)> KeyPressed;
    // A row dragged within the view and released over another row.
    std::function<void(size_t dragged, size_t target)> RowDropped;
};

class ItemListView {
  public:
    ItemListView(ErrorReport& errors, ItemListEvents events)
        : errors_(errors), events_(std::move(events)) {}
    // Rows without an image are asked of the rule from now on; without a
    // rule they are drawn without one.
    void SetItemIcons(std::shared_ptr<ItemIcons> icons) { icons_ = std::move(icons); }
    ItemListView(const ItemListView&) = delete;
    ItemListView& operator=(const ItemListView&) = delete;

    bool Create(HWND parent, int controlId);
    HWND Handle() const { return view_; }
    void SetDpi(Dpi dpi);
    // The current look's colours, handed to the control.
    void ApplyLook();
    // NM_CUSTOMDRAW: selected rows in the look's selection colours.
    LRESULT OnCustomDraw(NMLVCUSTOMDRAW& draw) const;

    // Also ends a row drag: its row belongs to the rows cleared.
    void Clear();
    // Rows with a negative image index get theirs when first drawn.
    void Append(std::vector<ListRow> rows);
    // Removes rows, the others keeping their order; no row stays selected.
    void Remove(const std::vector<size_t>& indexes);
    // A row changed in place; a negative image index gets its image when drawn.
    void Replace(size_t index, ListRow row);
    size_t Count() const { return rows_.size(); }
    const ListRow& Row(size_t index) const { return rows_.at(index); }
    const std::vector<ListRow>& Rows() const { return rows_; }

    std::vector<size_t> SelectedRows() const;
    std::optional<size_t> FirstSelected() const;
    std::optional<size_t> FocusedRow() const;
    bool IsSelected(size_t index) const;
    void Select(size_t index, bool selected);
    std::optional<size_t> RowAt(POINT client) const;
    // Exchanges two rows with their selected and focused states.
    void SwapRows(size_t first, size_t second);

    // 0 large icons, 1 small icons, 3 report; anything else changes nothing.
    void SetStyle(int style);
    int Style() const { return style_; }
    // true: icons aligned to the top; false: to the left.
    void SetArrangeTop(bool top);

    // WM_NOTIFY of the view that only the view itself answers.
    bool OnGetDispInfo(NMLVDISPINFOW& info);
    int OnFindItem(const NMLVFINDITEMW& find) const;
    // LVN_BEGINDRAG: the drag follows the mouse until the button is released.
    void BeginRowDrag(size_t row);

  private:
    struct ImageListDeleter {
        void operator()(HIMAGELIST list) const { ImageList_Destroy(list); }
    };
    using OwnedImageList = std::unique_ptr<std::remove_pointer_t<HIMAGELIST>, ImageListDeleter>;

    bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void PlaceRows();
    void AskImage(size_t index);
    void TakeImages(const std::vector<IconAnswer>& answers);
    void Renumber();
    void FollowRowDrag(POINT client);
    void EndRowDrag(POINT client);
    void CancelRowDrag();
    void AddColumns();
    void PaintEdge() const;
    void AttachImageLists();

    ErrorReport& errors_;
    ItemListEvents events_;
    HWND view_ = nullptr;
    bool systemLists_ = false;  // attached once the icon loader first answers
    OwnedImageList standInLarge_, standInSmall_;
    Dpi dpi_;
    std::vector<ListRow> rows_;
    int style_ = kLargeIcons;
    std::optional<size_t> dragged_;
    std::shared_ptr<ItemIcons> icons_;
    // Counts the changes that move or replace rows: an answer asked before
    // one belongs to a row that may be gone from its place.
    uint64_t epoch_ = 0;
    IconLoader iconLoader_{errors_, [this](const std::vector<IconAnswer>& answers) {
                               TakeImages(answers);
                           }};
    ControlSubclass subclass_{errors_, [this](UINT message, WPARAM wParam, LPARAM lParam) {
                                  return HandleMessage(message, wParam, lParam);
                              }};
};

}  // namespace wq::ui
