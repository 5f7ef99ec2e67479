// Records how it was started: its working folder on the first line, then its
// command line and each argument as Windows splits it, one per line, in UTF-16
// into the file named by WQ_PROBE_OUT. The file appears whole or not at all.
#include <windows.h>

#include <shellapi.h>

#include <string>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    wchar_t out[MAX_PATH] = {};
    if (!GetEnvironmentVariableW(L"WQ_PROBE_OUT", out, MAX_PATH)) return 1;

    wchar_t folder[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, folder);
    std::wstring text = std::wstring(folder) + L"\n" + GetCommandLineW() + L"\n";
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    for (int i = 0; i < count; ++i) text += std::wstring(arguments[i]) + L"\n";
    LocalFree(arguments);

    std::wstring temp = std::wstring(out) + L".part";
    HANDLE file = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 1;
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size() * sizeof(wchar_t)), &written,
              nullptr);
    CloseHandle(file);
    return MoveFileExW(temp.c_str(), out, MOVEFILE_REPLACE_EXISTING) ? 0 : 1;
}
