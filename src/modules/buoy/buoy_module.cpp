// The buoy module's exports. All are called on the host's main thread, which
// owns the buoy window.
#include <windows.h>

#include <utility>

#include "modules/buoy/buoy_form.h"
#include "modules/buoy_exports.h"
#include "platform/error_report.h"

namespace wq::buoy {
namespace {

// The window between ShowBuoyForm and FreeBuoyForm. Not a static object: its
// destructor would destroy a window from DllMain at process end.
BuoyForm* shownForm = nullptr;

// Nothing may escape into the host, which need not be C++.
template <class Action>
void Guarded(Action action) {
    try {
        action();
    } catch (...) {
        MessageBoxErrorReport(L"Error").Show(DescribeCurrentException());
    }
}

}  // namespace
}  // namespace wq::buoy

using wq::buoy::shownForm;

void __stdcall ShowBuoyForm() {
    wq::buoy::Guarded([] {
        if (shownForm) {
            shownForm->Show();
            return;
        }
        shownForm = wq::buoy::BuoyForm::Create(wq::buoy::ReadBuoySettings()).release();
    });
}

void __stdcall FreeBuoyForm() {
    // Taken out first: destroying the window calls back into this module.
    delete std::exchange(shownForm, nullptr);
}

void __stdcall BuoyLoadImage(const wchar_t* fileName) {
    wq::buoy::Guarded([fileName] {
        if (!shownForm || !fileName) return;
        // A picture that cannot be read leaves the current one.
        if (auto picture = wq::PremultipliedBitmap::Load(wq::buoy::ResolvePicturePath(fileName)))
            shownForm->ShowPicture(std::move(*picture));
    });
}

void __stdcall SetAlphaBlendvalue(int value) {
    if (shownForm) shownForm->SetOpacity(wq::buoy::ClampOpacity(value));
}
