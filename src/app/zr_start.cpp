// Program entry of Zr_Start.exe. It reads no command line.
#include <windows.h>

#include "app/zr_application.h"
#include "platform/error_report.h"
#include "platform/process.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand) {
    // Before anything can load a module.
    wq::ExcludeCurrentDirectoryFromDllSearch();
    try {
        wq::ZrApplication application(wq::ProgramFolder());
        return application.Run(showCommand);
    } catch (...) {
        wq::MessageBoxErrorReport(wq::ui::kApplicationTitle).Show(wq::DescribeCurrentException());
        return 0;
    }
}
