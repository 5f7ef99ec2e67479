/*
 * A fixed table holds each page of the add and edit dialog with its name, header caption, window
 * size and close-picture position. AddPages hands out the whole table, and PageInfo looks up one
 * page by its AddPage value.
 */
#include "core/add_form/add_form_pages.h"

#include <array>

namespace wq {
namespace {

// The entries stand in the enum's order, 0 to 9, so an AddPage's numeric value is its index here.
// PageInfo depends on that order, so a page added to the enum needs its row at the matching place.
constexpr std::array kPages{
    AddPageInfo{AddPage::NewListTab, L"NewListTab", L"添加 大项/列表", 436, 92, 417},
    AddPageInfo{AddPage::AddLinks, L"AddLinks", L"添加新Lunquo", 373, 450, 353},
    AddPageInfo{AddPage::RunInfoTab, L"RunInfoTab", L"运行记录", 637, 412, 617},
    AddPageInfo{AddPage::EditBar_Item, L"EditBar_Item", L"编辑 大项/列表", 206, 325, 187},
    AddPageInfo{AddPage::SELSHIFT, L"SELSHIFT", L"批量转移...", 581, 465, 561},
    AddPageInfo{AddPage::EditItem, L"EditItem", L"编辑Lunquo...", 436, 105, 417},
    AddPageInfo{AddPage::S_AddItem, L"S_AddItem", L"", 367, 106, 348},
    AddPageInfo{AddPage::RepItem, L"RepItem", L"Lunquo回收站...", 744, 370, 724},
    AddPageInfo{AddPage::Q_AddItem, L"Q_AddItem", L"快速导入Lunquo", 521, 52, 501},
    AddPageInfo{AddPage::_UpdatePost, L"_UpdatePost", L"检查更新中...", 400, 52, 380},
};

}  // namespace

std::span<const AddPageInfo> AddPages() {
    return kPages;
}

const AddPageInfo& PageInfo(AddPage page) {
    // at() throws std::out_of_range for a value past the ten entries instead of reading beyond the
    // array.
    return kPages.at(static_cast<size_t>(page));
}

}  // namespace wq
