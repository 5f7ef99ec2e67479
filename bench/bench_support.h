// What the benchmark programs share: a folder of their own, medians of timed
// rounds, and their printed lines ("name: value unit", "name: ratio X.XX").
#pragma once

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace wq::bench {

using Clock = std::chrono::steady_clock;

inline std::wstring BenchFolder(const std::wstring& name) {
    wchar_t buffer[MAX_PATH];
    GetTempPathW(MAX_PATH, buffer);
    std::wstring folder = std::wstring(buffer) + name + L"\\";
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

inline double Milliseconds(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The median of `rounds` timings of `body`, each after `prepare` has set the files up.
inline double MedianMilliseconds(int rounds, const std::function<void()>& prepare,
                                 const std::function<void()>& body) {
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round) {
        prepare();
        Clock::time_point start = Clock::now();
        body();
        times.push_back(Milliseconds(start));
    }
    return Median(times);
}

inline void Figure(const char* name, double value, const char* unit) {
    std::printf("%s: %.1f %s\n", name, value, unit);
}

inline void Ratio(const char* name, double value, double base) {
    std::printf("%s: ratio %.2f\n", name, value / base);
}

}  // namespace wq::bench
