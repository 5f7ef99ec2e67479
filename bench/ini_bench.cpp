// TMyIni against the platform's profile functions on one 256-key list file.
// Prints "name: value unit" lines and "name: ratio X.XX" lines.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include "bench_support.h"
#include "core/ini/my_ini.h"

namespace {

using wq::bench::Clock;

// Compares TMyIni with the Win32 profile functions on two identical 256-key list files written by
// WriteListFile. MicrosecondsPerCall runs one untimed warm-up call, times the loop of calls and
// divides by their count. main measures key reads, section key listings and key writes on each
// side; Report prints both per-call times with platform over TMyIni as the ratio, while the write
// figure prints the inverse. Both files are deleted at the end.
double MicrosecondsPerCall(int calls, const std::function<void(int)>& body) {
    body(0);  // warm the caches of both sides
    auto start = Clock::now();
    for (int i = 0; i < calls; ++i) body(i);
    std::chrono::duration<double, std::micro> spent = Clock::now() - start;
    return spent.count() / calls;
}

void WriteListFile(const std::wstring& path) {
    // Deleting first makes every run start from the same 256 keys; both files are written through
    // TMyIni, so the platform side reads the same bytes.
    DeleteFileW(path.c_str());
    wq::TMyIni ini(path);
    ini.Update([](wq::IniDocument& doc) {
        for (int i = 0; i < 256; ++i) {
            std::wstring n = std::to_wstring(i);
            doc.Write(L"常用", L"项目" + n, L"C:\\Program Files\\App " + n + L"\\app.exe");
        }
        return true;
    });
}

void Report(const char* name, double ours, double platform) {
    std::printf("%s tmyini: %.2f us\n", name, ours);
    std::printf("%s platform: %.2f us\n", name, platform);
    // A ratio above 1 means TMyIni spent less time per call than the platform.
    std::printf("%s speedup: ratio %.2f\n", name, platform / ours);
}

}  // namespace

int main() {
    const std::wstring folder = wq::bench::BenchFolder(L"wq_ini_bench");
    const std::wstring ours = folder + L"ours.ini";
    const std::wstring theirs = folder + L"theirs.ini";
    WriteListFile(ours);
    WriteListFile(theirs);
    // i % 256 cycles through keys that exist, so every read and write hits a present key.
    const int reads = 20000;
    const int writes = 500;

    wq::TMyIni ini(ours);
    wchar_t buffer[4096];
    double readOurs = MicrosecondsPerCall(
        reads, [&](int i) { ini.ReadString(L"常用", L"项目" + std::to_wstring(i % 256)); });
    double readTheirs = MicrosecondsPerCall(reads, [&](int i) {
        GetPrivateProfileStringW(L"常用", (L"项目" + std::to_wstring(i % 256)).c_str(), L"", buffer,
                                 4096, theirs.c_str());
    });
    Report("ini read key", readOurs, readTheirs);

    // static keeps the 65,536-character buffer off the stack; with a null key
    // GetPrivateProfileStringW fills it with every key name of the section.
    static wchar_t keys[1 << 16];
    // reads / 10 gives 2,000 listings on each side.
    double listOurs = MicrosecondsPerCall(reads / 10, [&](int) { ini.ReadSection(L"常用"); });
    double listTheirs = MicrosecondsPerCall(reads / 10, [&](int) {
        GetPrivateProfileStringW(L"常用", nullptr, L"", keys, 1 << 16, theirs.c_str());
    });
    Report("ini list keys", listOurs, listTheirs);

    double writeOurs = MicrosecondsPerCall(writes, [&](int i) {
        // Each write replaces an existing key with a value that changes per call, D:\x0, D:\x1 and
        // so on.
        ini.WriteString(L"常用", L"项目" + std::to_wstring(i % 256), L"D:\\x" + std::to_wstring(i));
    });
    double writeTheirs = MicrosecondsPerCall(writes, [&](int i) {
        WritePrivateProfileStringW(L"常用", (L"项目" + std::to_wstring(i % 256)).c_str(),
                                   (L"D:\\x" + std::to_wstring(i)).c_str(), theirs.c_str());
    });
    std::printf("ini write key tmyini: %.2f us\n", writeOurs);
    std::printf("ini write key platform: %.2f us\n", writeTheirs);
    // Inverse of Report's ratio: above 1 means a TMyIni write costs more than a platform write.
    std::printf("ini write key cost: ratio %.2f\n", writeOurs / writeTheirs);
    DeleteFileW(ours.c_str());
    DeleteFileW(theirs.c_str());
    return 0;
}
