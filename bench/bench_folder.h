// A folder of its own under the temporary folder for each benchmark program.
#pragma once

#include <windows.h>

#include <string>

namespace wq::bench {

inline std::wstring BenchFolder(const std::wstring& name) {
    wchar_t buffer[MAX_PATH];
    GetTempPathW(MAX_PATH, buffer);
    std::wstring folder = std::wstring(buffer) + name + L"\\";
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

}  // namespace wq::bench
