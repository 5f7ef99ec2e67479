/*
 * Checks BuoyModule against a fake DLL that records each call made into it as a line of text. Load
 * shows the buoy, Free closes it but keeps the module, and relative paths resolve against the
 * program folder. Errors reach a recording MessageSink instead of a message box.
 */
#include "platform/buoy_module.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/module_function.h"
#include "platform/process.h"
#include "temp_program_folder.h"

namespace wq {
namespace {

// fake_buoy.dll and not_buoy.dll are built beside this test, in its program folder.
constexpr wchar_t kFakeBuoy[] = L"fake_buoy.dll";
constexpr wchar_t kNotBuoy[] = L"not_buoy.dll";

struct Message {
    std::wstring text, caption;
    UINT icon;
    bool operator==(const Message&) const = default;
};

// Records each message the module would show, so tests compare them exactly.
class RecordingMessages final : public MessageSink {
  public:
    void Show(const std::wstring& text, const std::wstring& caption, UINT icon) override {
        shown.push_back({text, caption, icon});
    }
    std::vector<Message> shown;
};

// What the loaded fake module has recorded so far.
std::wstring RecordedCalls(HMODULE module) {
    using RecordedCallsProc = const wchar_t*(__stdcall*)();
    auto recorded = FindModuleFunction<RecordedCallsProc>(module, "RecordedCalls");
    // A fixed fallback text makes comparisons fail readably when the module lacks the export.
    return recorded ? recorded() : L"(not the fake buoy)";
}

class BuoyModuleTest : public TempProgramFolder {
  protected:
    // The module is freed first; the current directory is reset because one test changes it.
    void TearDown() override {
        buoy_.FreeBuoyModule();
        SetCurrentDirectoryW(ProgramFolder().c_str());
        TempProgramFolder::TearDown();
    }

    RecordingMessages messages_;
    // Declared after messages_, so it is built after it, since members start in declaration order.
    BuoyModule buoy_{ProgramFolder(), messages_};
};

TEST_F(BuoyModuleTest, NothingIsCalledBeforeALoadAndAMissingFileLoadsNothingSilently) {
    EXPECT_EQ(buoy_.BuoyModulePath(), L"Buoy.dll");
    // Before any load, these calls must do nothing and show nothing.
    buoy_.FreeBuoyModule();
    buoy_.SetBuoyImage(L"C:\\pictures\\buoy.png");
    buoy_.SetBuoyAlpha(100);

    buoy_.SetBuoyModulePath(folder_ + L"missing.dll");
    EXPECT_FALSE(buoy_.LoadBuoyModule());
    EXPECT_EQ(buoy_.BuoyModuleHandle(), nullptr);
    EXPECT_FALSE(BuoyWindowExists());
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(BuoyModuleTest, LoadShowsTheBuoyFreeClosesItAndTheModuleStaysForTheNextLoad) {
    buoy_.SetBuoyModulePath(ProgramFolder() + kFakeBuoy);
    ASSERT_TRUE(buoy_.LoadBuoyModule());
    HMODULE module = buoy_.BuoyModuleHandle();
    ASSERT_NE(module, nullptr);
    EXPECT_TRUE(BuoyWindowExists());
    std::wstring before = RecordedCalls(module);
    ASSERT_TRUE(before.ends_with(L"ShowBuoyForm\n"));

    buoy_.SetBuoyImage(L"C:\\图片\\buoy.png");
    buoy_.SetBuoyAlpha(128);
    buoy_.FreeBuoyModule();
    EXPECT_FALSE(BuoyWindowExists());
    // Free keeps the handle and the module stays in the process, so the next load reuses it.
    EXPECT_EQ(buoy_.BuoyModuleHandle(), module);
    EXPECT_EQ(GetModuleHandleW((ProgramFolder() + kFakeBuoy).c_str()), module);

    ASSERT_TRUE(buoy_.LoadBuoyModule());
    EXPECT_TRUE(BuoyWindowExists());
    // Image and alpha reach the module in call order; Free sends FreeBuoyForm, and the second load
    // sends ShowBuoyForm again.
    EXPECT_EQ(RecordedCalls(module), before +
                                         L"BuoyLoadImage C:\\图片\\buoy.png\n"
                                         L"SetAlphaBlendvalue 128\n"
                                         L"FreeBuoyForm\n"
                                         L"ShowBuoyForm\n");
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(BuoyModuleTest, ARelativePathIsTheProgramFoldersNeverTheCurrentDirectorys) {
    buoy_.SetBuoyModulePath(kFakeBuoy);
    EXPECT_TRUE(buoy_.LoadBuoyModule());
    EXPECT_EQ(buoy_.BuoyModuleHandle(), GetModuleHandleW((ProgramFolder() + kFakeBuoy).c_str()));
    buoy_.FreeBuoyModule();

    // A module that only the current directory holds is not found.
    ASSERT_TRUE(CopyFileW((ProgramFolder() + kFakeBuoy).c_str(),
                          (folder_ + L"cwd_buoy.dll").c_str(), FALSE));
    ASSERT_TRUE(SetCurrentDirectoryW(folder_.c_str()));
    buoy_.SetBuoyModulePath(L"cwd_buoy.dll");
    // Only the current directory holds cwd_buoy.dll, so a load that searched there would succeed.
    EXPECT_FALSE(buoy_.LoadBuoyModule());
    EXPECT_EQ(GetModuleHandleW(L"cwd_buoy.dll"), nullptr);
    EXPECT_FALSE(BuoyWindowExists());
}

TEST_F(BuoyModuleTest, ALibraryWithoutShowBuoyFormIsReportedAndStaysLoaded) {
    buoy_.SetBuoyModulePath(ProgramFolder() + kNotBuoy);
    EXPECT_FALSE(buoy_.LoadBuoyModule());
    const Message notABuoy{L"这不是一个浮标DLL文件, 请选择正确的浮标DLL文件.", L"错误",
                           MB_ICONERROR};
    EXPECT_EQ(messages_.shown, std::vector<Message>{notABuoy});
    HMODULE module = GetModuleHandleW((ProgramFolder() + kNotBuoy).c_str());
    EXPECT_NE(module, nullptr);
    EXPECT_EQ(buoy_.BuoyModuleHandle(), module);
    EXPECT_FALSE(BuoyWindowExists());
    // Its missing functions are skipped.
    buoy_.SetBuoyImage(L"C:\\buoy.png");
    buoy_.SetBuoyAlpha(10);
    buoy_.FreeBuoyModule();
}

}  // namespace
}  // namespace wq
