// Writes one batch of items into a list in one step, as "添加所有" does:
//
//   batch_writer <list file> <list> <items> <round> [<event set just before the write>]
//
// Item i is 项<i> = C:\r<round>\<i>.exe with the arguments -r<round>, so the
// file tells which batch each item came from. Exit code 0 when written, 2
// when the write is refused.
#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/store/store.h"
#include "batch_writer_rows.h"

int main() {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv || argc < 5) {
        std::fprintf(stderr, "usage: batch_writer file list items round [event]\n");
        return 1;
    }
    const wq::TPList list{argv[2], argv[1]};
    const std::vector<wq::ItemRow> rows = wq::BatchRows(_wtoi(argv[3]), _wtoi(argv[4]));
    if (argc > 5) {
        HANDLE started = OpenEventW(EVENT_MODIFY_STATE, FALSE, argv[5]);
        SetEvent(started);
        CloseHandle(started);
    }
    try {
        wq::WriteItems(list, rows);
    } catch (const wq::IniWriteError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 2;
    }
    return 0;
}
