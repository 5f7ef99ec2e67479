#include "ui/add_form/add_form_page_table.h"

#include "ui/add_form/batch_move_page.h"
#include "ui/add_form/recycle_bin_page.h"

namespace wq::ui {

// Pages whose tools come later are empty pages with the table's caption.
std::unique_ptr<AddFormPage> MakeAddFormPage(AddPage page, AddFormContext& context) {
    switch (page) {
        case AddPage::SELSHIFT:
            return std::make_unique<BatchMovePage>(context);
        case AddPage::RepItem:
            return std::make_unique<RecycleBinPage>(context);
        default:
            return std::make_unique<AddFormPage>(context, page);
    }
}

}  // namespace wq::ui
