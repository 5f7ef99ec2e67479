/*
 * Maps each AddPage value to its page class. TAddForm::PageAt calls this on first use and then
 * creates the window itself; the object returned here has no window yet.
 */
#include "ui/add_form/add_form_page_table.h"

#include "ui/add_form/edit_bar_page.h"
#include "ui/add_form/new_list_page.h"
#include "ui/add_form/batch_add_page.h"
#include "ui/add_form/single_add_page.h"
#include "ui/add_form/edit_item_page.h"
#include "ui/add_form/run_info_page.h"
#include "ui/add_form/batch_move_page.h"
#include "ui/add_form/recycle_bin_page.h"
#include "ui/add_form/quick_import_page.h"
#include "ui/add_form/update_post_page.h"

namespace wq::ui {

// One class per page; every index of the table has one.
std::unique_ptr<AddFormPage> MakeAddFormPage(AddPage page, AddFormContext& context) {
    // Each case passes only the context, because the class's own constructor fixes its AddPage
    // value.
    switch (page) {
        case AddPage::NewListTab:
            return std::make_unique<NewListPage>(context);
        case AddPage::EditBar_Item:
            return std::make_unique<EditBarPage>(context);
        case AddPage::AddLinks:
            return std::make_unique<BatchAddPage>(context);
        case AddPage::S_AddItem:
            return std::make_unique<SingleAddPage>(context);
        case AddPage::RunInfoTab:
            return std::make_unique<RunInfoPage>(context);
        case AddPage::EditItem:
            return std::make_unique<EditItemPage>(context);
        case AddPage::SELSHIFT:
            return std::make_unique<BatchMovePage>(context);
        case AddPage::RepItem:
            return std::make_unique<RecycleBinPage>(context);
        case AddPage::Q_AddItem:
            return std::make_unique<QuickImportPage>(context);
        case AddPage::_UpdatePost:
            return std::make_unique<UpdatePostPage>(context);
        default:
            // A value with no class of its own gets the plain AddFormPage: its template, the table
            // caption and Esc handling, with no Prepare or DialogClosed work.
            return std::make_unique<AddFormPage>(context, page);
    }
}

}  // namespace wq::ui
