/*
 * Forwards the program's exported C calls to the main window set by SetHostExportsTarget, turning
 * null string arguments into empty strings and doing nothing while no window is set. Any exception
 * from the window is caught and shown through the error report, so none unwinds into the caller.
 */
#include "app/host_exports.h"

#include "modules/host_exports.h"

namespace wq {
namespace {

ui::TZr_Form* target = nullptr;
ErrorReport* report = nullptr;

// No exception may unwind into the calling module.
template <class Call>
void OnMainWindow(Call call) {
    if (!target) return;
    try {
        call(*target);
    } catch (...) {
        report->Show(DescribeCurrentException());
    }
}

// A null pointer from the caller becomes an empty string.
std::wstring Text(const wchar_t* text) {
    return text ? text : L"";
}

}  // namespace

void SetHostExportsTarget(ui::TZr_Form* form, ErrorReport* errors) {
    target = form;
    report = errors;
}

}  // namespace wq

extern "C" {

void __stdcall FormHideShow() {
    wq::OnMainWindow([](wq::ui::TZr_Form& form) { form.Form_HideOrShow(); });
}

void __stdcall SetTrayMenu() {
    wq::OnMainWindow([](wq::ui::TZr_Form& form) { form.SetTrayMenu(); });
}

void __stdcall ItemToFileList(const wchar_t* listName, const wchar_t* itemName,
                              const wchar_t* target) {
    wq::OnMainWindow([&](wq::ui::TZr_Form& form) {
        form.ItemToFileList(wq::Text(listName), wq::Text(itemName), wq::Text(target));
    });
}

void __stdcall DesktopCreatLnk(const wchar_t* fileName) {
    wq::OnMainWindow([&](wq::ui::TZr_Form& form) { form.DesktopCreatLnk(wq::Text(fileName)); });
}

void __stdcall ZrMainShow() {
    wq::OnMainWindow([](wq::ui::TZr_Form& form) { form.ZrMainShow(); });
}
}
