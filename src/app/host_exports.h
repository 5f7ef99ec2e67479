// Where the program's exports (modules/host_exports.h) send their calls: the
// main window, once it exists.
#pragma once

#include "platform/error_report.h"
#include "ui/zr_form.h"

namespace wq {

// nullptr while there is no main window; the exports then do nothing.
void SetHostExportsTarget(ui::TZr_Form* form, ErrorReport* errors);

}  // namespace wq
