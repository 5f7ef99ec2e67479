// Proves what a launch started: writes its own command line, in UTF-16, into
// the file named by its first argument, or into "recorder_started.txt" in its
// working folder when it has no arguments or the first names no file it can
// create (started in the place of another program, with that one's arguments).
#include <windows.h>

#include <shellapi.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    const wchar_t* out = count >= 2 ? arguments[1] : L"recorder_started.txt";
    auto create = [](const wchar_t* name) {
        return CreateFileW(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                           nullptr);
    };
    HANDLE file = create(out);
    if (file == INVALID_HANDLE_VALUE && count >= 2) file = create(L"recorder_started.txt");
    if (file == INVALID_HANDLE_VALUE) return 1;
    const wchar_t* line = GetCommandLineW();
    DWORD written = 0;
    WriteFile(file, line, static_cast<DWORD>(lstrlenW(line) * sizeof(wchar_t)), &written, nullptr);
    CloseHandle(file);
    return 0;
}
