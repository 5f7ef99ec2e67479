/*
 * Shows escaped errors in a task-modal message box and turns the exception being handled into
 * text, preferring an INI write error's own message.
 */
#include <windows.h>

#include <exception>

#include "core/ini/my_ini.h"
#include "core/text/unicode.h"
#include "platform/error_report.h"

namespace wq {

void MessageBoxErrorReport::Show(const std::wstring& text) {
    MessageBoxW(nullptr, text.c_str(), caption_.c_str(), MB_ICONERROR | MB_OK | MB_TASKMODAL);
}

std::wstring DescribeCurrentException() {
    try {
        // Rethrows the active exception so that the order of the catch clauses picks its type; the
        // INI error is tried before std::exception.
        throw;
    } catch (const IniWriteError& error) {
        return error.Message();
    } catch (const std::exception& error) {
        return Utf8ToWide(error.what());
    } catch (...) {
        return L"Unknown error";
    }
}

}  // namespace wq
