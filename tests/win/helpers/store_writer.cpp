// Writes into a program folder's store as the program does, one write at a
// time, to run beside other writers:
//
//   store_writer <program folder> <prefix> <count>
//
// Round i adds the item <prefix><i> to [常用] of 工具_List.ini as the
// single-add page does, and writes <prefix><i> = i into [ZRFORM] of
// Config.ini through the program's configuration writer. Exit code 0 when
// all is written, 2 when a write is refused.
#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <string>

#include "core/config/config_keys.h"
#include "core/store/store.h"

int main() {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv || argc != 4) {
        std::fprintf(stderr, "usage: store_writer folder prefix count\n");
        return 1;
    }
    const std::wstring text = std::wstring(argv[1]) + L"\\TextFile\\";
    const std::wstring prefix = argv[2];
    const int count = _wtoi(argv[3]);
    wq::TMyIni config(text + L"Config.ini");
    try {
        for (int i = 0; i < count; ++i) {
            const std::wstring name = prefix + std::to_wstring(i);
            wq::WriteItem({text + L"工具_List.ini", L"常用", name, L"", L"C:\\" + name + L".exe"});
            wq::Write(config, wq::StringKey{wq::config::kForm, name}, std::to_wstring(i));
        }
    } catch (const wq::IniWriteError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 2;
    }
    return 0;
}
