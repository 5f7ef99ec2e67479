// The item-name rule of the search over 100,000 names, three in four of them
// Chinese (two to eight characters of everyday words), the rest Latin: with
// pinyin matching against the plain rule alone, for queries of initials,
// whole readings and a Latin name.
// Prints "name: value unit" lines and "name: ratio X.XX" lines.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_support.h"
#include "core/search/item_name_matcher.h"
#include "core/text/unicode.h"

namespace {

using wq::bench::Figure;
using wq::bench::MedianMilliseconds;
using wq::bench::Ratio;
constexpr int kRounds = 9;
constexpr int kNames = 100000;

std::vector<std::wstring> Names() {
    const std::wstring chinese =
        L"记事本音乐播放器系统工具箱设置网络浏览器文字处理图片查看下载管理压缩解压"
        L"输入法中国银行长城重启绿色软件游戏视频编辑办公表格演示计算器邮件日历地图";
    const wchar_t* latin[] = {L"Notepad++",          L"Chrome",  L"WPS Office", L"QQ", L"7-Zip",
                              L"Visual Studio Code", L"Foxmail", L"Everything"};
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 8;
    };
    std::vector<std::wstring> names;
    for (int i = 0; i < kNames; ++i) {
        std::wstring name;
        if (i % 4 == 0) {
            name = latin[next() % 8] + std::to_wstring(i);
        } else {
            if (next() % 3 == 0) name = latin[next() % 8];
            for (unsigned k = 2 + next() % 7; k > 0; --k) name += chinese[next() % chinese.size()];
        }
        names.push_back(std::move(name));
    }
    return names;
}

// The median time of one search; prints its number of hits.
double Search(const std::vector<std::wstring>& names, const std::string& label,
              const wchar_t* query, bool pinyin) {
    int hits = 0;
    double ms = MedianMilliseconds(
        kRounds, [] {},
        [&] {
            wq::ItemNameMatcher matcher(query, pinyin);
            hits = 0;
            for (const std::wstring& name : names) hits += matcher.Matches(name);
        });
    std::printf("%s hits: %d names\n", label.c_str(), hits);
    Figure(label.c_str(), ms, "ms");
    return ms;
}

}  // namespace

int main() {
    std::vector<std::wstring> names = Names();
    for (const wchar_t* query : {L"jsb", L"yinyue", L"zhongguoyh", L"notepad"}) {
        std::string label = "item search 100000 names \"" + wq::WideToUtf8(query) + "\"";
        double on = Search(names, label + " pinyin on", query, true);
        double off = Search(names, label + " pinyin off", query, false);
        Ratio((label + " pinyin on / off").c_str(), on, off);
    }
}
