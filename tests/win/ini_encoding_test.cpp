// ANSI files under the code page that Wine derives from LANG: registered once
// with a Chinese locale (936) and once with an English one (1252).
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/ini/my_ini.h"
#include "core/text/unicode.h"
#include "ini_test_folder.h"

namespace wq {
namespace {

struct Write {
    std::wstring text;
    bool fitsTheCodePage;
};

// Text of the code page in use: stored bytes, what they mean, and writes that
// the code page can or cannot hold.
struct CodePage {
    std::string storedBytes;
    std::wstring storedText;
    std::vector<Write> writes;
};

CodePage CurrentCodePage() {
    switch (GetACP()) {
        case 936:
            return {"\xD6\xD0\xCE\xC4\xB9\xA4\xBE\xDF",
                    L"中文工具",
                    {{L"中文", true}, {L"常用 软件", true}, {L"한글", false}, {L"表情😀", false}}};
        case 1252:
            return {"caf\xE9 \x80",
                    L"café €",
                    {{L"Müller", true}, {L"€ 5", true}, {L"中文", false}, {L"Żółw", false}}};
        default:
            return {};
    }
}

std::string Ansi(const std::wstring& text) {
    int size = WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr,
                                   0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size,
                        nullptr, nullptr);
    return bytes;
}

std::wstring PlatformRead(const std::wstring& path, const std::wstring& key) {
    wchar_t value[2048];
    GetPrivateProfileStringW(L"S", key.c_str(), L"<absent>", value, 2048, path.c_str());
    return value;
}

class IniEncoding : public IniTestFolder {
  protected:
    void SetUp() override {
        IniTestFolder::SetUp();
        codePage_ = CurrentCodePage();
        if (codePage_.writes.empty()) GTEST_SKIP() << "no cases for code page " << GetACP();
    }
    CodePage codePage_;
};

// Wine takes the code page from LANG only when that locale is installed;
// otherwise it quietly falls back to 1252 and the Chinese run tests nothing new.
TEST(IniEncodingLocale, CodePageFollowsLang) {
    const char* lang = std::getenv("LANG");
    if (!lang) GTEST_SKIP() << "LANG is not set";
    const std::string locale = lang;
    if (locale.starts_with("zh_CN"))
        EXPECT_EQ(GetACP(), 936u);
    else if (locale.starts_with("en_US"))
        EXPECT_EQ(GetACP(), 1252u);
    else
        GTEST_SKIP() << "no expectation for LANG=" << locale;
}

TEST_F(IniEncoding, AnsiFilesAreReadInTheAnsiCodePage) {
    const std::wstring path = PathOf(L"a.ini");
    Put(path, "[S]\r\nk=" + codePage_.storedBytes + "\r\n" + codePage_.storedBytes + "=key\r\n");
    TMyIni ini(path);
    EXPECT_EQ(ini.ReadString(L"S", L"k"), codePage_.storedText);
    EXPECT_EQ(ini.ReadString(L"S", codePage_.storedText), L"key");
    EXPECT_EQ(PlatformRead(path, L"k"), codePage_.storedText);
}

// A write the code page can hold keeps the file ANSI, byte for byte; one it
// cannot hold turns the whole file into UTF-16LE, old lines included. Either
// way nothing becomes "?".
TEST_F(IniEncoding, AWriteKeepsTheFileAnsiOnlyWhenTheCodePageHoldsIt) {
    const std::string start = "[S]\r\nold=" + codePage_.storedBytes + "\r\n";
    int n = 0;
    for (const Write& write : codePage_.writes) {
        SCOPED_TRACE(WideToUtf8(write.text));
        const std::wstring path = PathOf(L"w" + std::to_wstring(n++) + L".ini");
        Put(path, start);
        TMyIni(path).WriteString(L"S", write.text, write.text);

        const std::string bytes = Get(path);
        if (write.fitsTheCodePage) {
            EXPECT_EQ(bytes, start + Ansi(write.text) + "=" + Ansi(write.text) + "\r\n");
        } else {
            ASSERT_TRUE(bytes.starts_with("\xFF\xFE")) << bytes;
            EXPECT_EQ(Utf16LeToWide(bytes.substr(2)), L"[S]\r\nold=" + codePage_.storedText +
                                                          L"\r\n" + write.text + L"=" + write.text +
                                                          L"\r\n");
        }
        TMyIni reread(path);
        EXPECT_EQ(reread.ReadString(L"S", write.text), write.text);
        EXPECT_EQ(reread.ReadString(L"S", L"old"), codePage_.storedText);
        EXPECT_EQ(PlatformRead(path, write.text), write.text);
    }
}

}  // namespace
}  // namespace wq
