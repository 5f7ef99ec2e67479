// Rewrites keys <prefix>0 .. <prefix>N-1 of section [S], one write per key, round
// after round, so that the file at any moment tells how far it got.
//
//   ini_writer <file> <prefix> <keys> <first round> <last round, 0 = endless> <padding>
//              [<event set after the first write>]
//
// Exit code 0 when the last round is written, 2 when a write is refused.
#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <string>

#include "core/ini/my_ini.h"
#include "ini_writer_value.h"

int main() {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv || argc < 7) {
        std::fprintf(stderr, "usage: ini_writer file prefix keys first last padding [event]\n");
        return 1;
    }
    const std::wstring path = argv[1];
    const std::wstring prefix = argv[2];
    const int keys = _wtoi(argv[3]);
    const int first = _wtoi(argv[4]);
    const int last = _wtoi(argv[5]);
    const int padding = _wtoi(argv[6]);
    HANDLE started = argc > 7 ? OpenEventW(EVENT_MODIFY_STATE, FALSE, argv[7]) : nullptr;

    wq::TMyIni ini(path);
    try {
        for (int round = first; last == 0 || round <= last; ++round) {
            for (int i = 0; i < keys; ++i) {
                ini.WriteString(L"S", prefix + std::to_wstring(i),
                                wq::WriterValue(round, i, padding));
                if (started) {
                    SetEvent(started);
                    CloseHandle(started);
                    started = nullptr;
                }
            }
        }
    } catch (const wq::IniWriteError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 2;
    }
    return 0;
}
