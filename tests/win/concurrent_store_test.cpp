// Two processes writing the store as the program does and the buoy module
// saving its position, all at once, in one program folder: no update may be
// lost.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/config/config_keys.h"
#include "core/store/store.h"
#include "core/text/unicode.h"
#include "ini_writer_process.h"
#include "temp_program_folder.h"

namespace wq {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh program folder holding copies of both helper executables, the buoy module
// and its picture, a config with BuoyXY on, and an empty 工具 list.
class ConcurrentStore : public TempProgramFolder {
  protected:
    void SetUp() override {
        TempProgramFolder::SetUp();
        for (const char* exe : {WQ_STORE_WRITER_EXE, WQ_BUOY_MOVER_EXE})
            fs::copy_file(exe, folder_ + fs::path(exe).filename().wstring());
        fs::create_directories(folder_ + L"FWDLL");
        fs::copy_file(WQ_BUOY_DLL, folder_ + L"FWDLL\\Buoy.dll");
        fs::create_directories(folder_ + L"Images\\BUOY");
        fs::copy_file(WQ_BUOY_PICTURE, folder_ + L"Images\\BUOY\\WQBUOY.png");
        fs::create_directories(folder_ + L"TextFile");
        TMyIni config(Text(L"Config.ini"));
        // BuoyXY on makes the buoy module save its place, so its writes to Config.ini compete with
        // the program writers' writes.
        Write(config, config::BuoyXY, true);
        TMyIni(Text(L"工具_List.ini")).Create();
    }

    std::wstring Text(const wchar_t* name) const { return folder_ + L"TextFile\\" + name; }
};

TEST_F(ConcurrentStore, ProgramWritersAndTheBuoyLoseNoUpdate) {
    constexpr int kWrites = 120;
    constexpr int kMoves = 40;
    // folder_ ends in a separator; the helpers are given the folder without it.
    const std::wstring folder = folder_.substr(0, folder_.size() - 1);
    std::vector<std::unique_ptr<HelperProcess>> processes;
    for (const wchar_t* prefix : {L"a", L"b"})
        processes.push_back(std::make_unique<HelperProcess>(
            folder_ + L"store_writer.exe",
            std::vector<std::wstring>{folder, prefix, std::to_wstring(kWrites)}, true));
    processes.push_back(std::make_unique<HelperProcess>(
        folder_ + L"buoy_mover.exe", std::vector<std::wstring>{std::to_wstring(kMoves)}, true));
    for (auto& process : processes) ASSERT_TRUE(process->Started());
    // Resume is called only after every process reports Started, so the three begin writing close
    // together.
    for (auto& process : processes) process->Resume();
    // Each helper gets two minutes and must exit with code 0.
    for (auto& process : processes) ASSERT_EQ(process->Wait(120000), 0u);

    TMyIni list(Text(L"工具_List.ini"));
    TMyIni config(Text(L"Config.ini"));
    const std::vector<std::wstring> items = list.ReadSection(L"常用");
    // Two writers of 120 keys each means all 240 keys must be in the 常用 section.
    EXPECT_EQ(items.size(), 2u * kWrites);
    int switches = 0;
    // Counts neighbours whose prefix letter differs, in the order ReadSection returns them; for
    // example, a0 a1 b0 a2 gives 2.
    for (size_t i = 1; i < items.size(); ++i) switches += items[i][0] != items[i - 1][0];
    EXPECT_GE(switches, 4) << "the program writers did not run side by side";
    for (const wchar_t* prefix : {L"a", L"b"}) {
        for (int i = 0; i < kWrites; ++i) {
            const std::wstring name = prefix + std::to_wstring(i);
            EXPECT_EQ(list.ReadString(L"常用", name), L"C:\\" + name + L".exe") << WideToUtf8(name);
            // Each writer also writes its key under the form section of Config.ini, with the index
            // as the value, racing the buoy's saves to the same file.
            EXPECT_EQ(config.ReadString(config::kForm, name), std::to_wstring(i))
                << WideToUtf8(name);
        }
    }
    // With 40 moves, the last saved place is expected to be (139, 89), and BuoyXY must survive all
    // the writes.
    EXPECT_EQ(Read(config, config::BuoyX), 100 + kMoves - 1);
    EXPECT_EQ(Read(config, config::BuoyY), 50 + kMoves - 1);
    EXPECT_TRUE(Read(config, config::BuoyXY));
}

}  // namespace
}  // namespace wq
