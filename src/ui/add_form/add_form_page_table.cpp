#include "ui/add_form/add_form_page_table.h"

namespace wq::ui {

// Pages whose tools come later are empty pages with the table's caption.
std::unique_ptr<AddFormPage> MakeAddFormPage(AddPage page, AddFormContext& context) {
    switch (page) {
        default:
            return std::make_unique<AddFormPage>(context, page);
    }
}

}  // namespace wq::ui
