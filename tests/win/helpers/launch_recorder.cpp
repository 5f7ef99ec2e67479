// Proves what a launch started: writes its own command line, in UTF-16, into
// the file named by its first argument, or into "recorder_started.txt" in its
// working folder when it has no arguments or the first names no file it can
// create (started in the place of another program, with that one's arguments).
#include <windows.h>

#include <shellapi.h>

#include <string>

namespace {

// The line goes into a side file that is then renamed, so that a test which
// sees the file also sees the whole line.
bool Record(const std::wstring& name, const wchar_t* line) {
    const std::wstring partial = name + L"~";
    HANDLE file = CreateFileW(partial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    const DWORD bytes = static_cast<DWORD>(lstrlenW(line) * sizeof(wchar_t));
    DWORD written = 0;
    const bool whole = WriteFile(file, line, bytes, &written, nullptr) && written == bytes;
    CloseHandle(file);
    return whole && MoveFileExW(partial.c_str(), name.c_str(), MOVEFILE_REPLACE_EXISTING);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    const wchar_t* line = GetCommandLineW();
    if (count >= 2 && Record(arguments[1], line)) return 0;
    return Record(L"recorder_started.txt", line) ? 0 : 1;
}
