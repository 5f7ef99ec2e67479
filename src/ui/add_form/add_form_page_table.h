// The pages of the add and edit dialog, one class each: the only place that
// knows them all.
#pragma once

#include <memory>

#include "ui/add_form/add_form_page.h"

namespace wq::ui {

std::unique_ptr<AddFormPage> MakeAddFormPage(AddPage page, AddFormContext& context);

}  // namespace wq::ui
