// Kills one store action of store_action.exe at random moments and checks
// what it leaves each time:
//
//   kill_rounds <action> <kills> <seed> <program folder to copy> <work folder>
//
// The action first runs to completion once, which gives the store after it
// and how long its writes take; each kill then lands at a random moment in
// that time. After each kill every file of TextFile\ must hold exactly its
// bytes before or after the action, every item of the store before and after
// must still be reachable from the bars or the recycle bin, and Zr_Start.exe
// must start on the store and show its main window. Prints each fault, then
//   <action>: kills N, before B, between X, after A, broken K, writes W ms
// where "between" counts stores with some files before and others after.
// Exit code 0 when nothing was broken.
#include <windows.h>

#include <shellapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "core/store/store.h"
#include "core/text/unicode.h"
#include "core/views/list_items.h"
#include "core/views/side_bar_model.h"
#include "ui/zr_form_ids.h"

namespace wq {
namespace {

namespace fs = std::filesystem;

constexpr wchar_t kTempSuffix[] = L".~wq.tmp";
constexpr DWORD kActionTimeoutMs = 120000;
constexpr DWORD kWindowTimeoutMs = 30000;
constexpr DWORD kExitTimeoutMs = 20000;
constexpr int kTimedRuns = 3;

// Relative path under TextFile\ -> bytes; temporary files left out.
using Snapshot = std::map<std::wstring, std::string>;

std::string ReadBytes(const fs::path& path) {
    std::string bytes;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return bytes;
    LARGE_INTEGER size;
    GetFileSizeEx(file, &size);
    bytes.resize(static_cast<size_t>(size.QuadPart));
    DWORD done = 0;
    if (!bytes.empty())
        ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr);
    bytes.resize(done);
    CloseHandle(file);
    return bytes;
}

Snapshot Take(const fs::path& textFolder) {
    Snapshot files;
    for (const auto& entry : fs::recursive_directory_iterator(textFolder)) {
        if (!entry.is_regular_file() || entry.path().wstring().ends_with(kTempSuffix)) continue;
        files[fs::relative(entry.path(), textFolder).wstring()] = ReadBytes(entry.path());
    }
    return files;
}

// Back to the prepared store, file times included: the restore's archive of
// the store it replaces records them.
void Reset(const fs::path& pristine, const fs::path& textFolder) {
    fs::remove_all(textFolder);
    fs::create_directories(textFolder);
    for (const auto& entry : fs::recursive_directory_iterator(pristine)) {
        const fs::path to = textFolder / fs::relative(entry.path(), pristine);
        if (entry.is_directory())
            fs::create_directories(to);
        else
            CopyFileW(entry.path().c_str(), to.c_str(), FALSE);
    }
}

// Every item the bars' lists and the recycle bin hold, as "name=target".
std::set<std::wstring> ReachableItems(const std::wstring& programFolder) {
    std::set<std::wstring> items;
    TMyIni store(programFolder + L"TextFile\\Lists.ini");
    auto add = [&](TMyIni& file, std::wstring_view section) {
        for (const ItemRow& item : LoadListItems(file, section))
            items.insert(item.Name + L"=" + item.Target);
    };
    add(store, store::kRestoreList);
    for (const std::wstring& bar : store.ReadSection(store::kBarList)) {
        TMyIni listFile(ListFilePath(programFolder, store.ReadString(store::kBarList, bar)));
        for (const std::wstring& list : ReadListNames(store, bar)) add(listFile, list);
    }
    return items;
}

class Process {
  public:
    explicit Process(std::wstring command) {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        started_ = CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                  nullptr, &startup, &info_);
    }
    ~Process() {
        if (!started_) return;
        Kill();
        CloseHandle(info_.hThread);
        CloseHandle(info_.hProcess);
    }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    bool Started() const { return started_; }
    DWORD Id() const { return info_.dwProcessId; }
    // The exit code, or STILL_ACTIVE.
    DWORD Wait(DWORD milliseconds) {
        DWORD code = STILL_ACTIVE;
        if (WaitForSingleObject(info_.hProcess, milliseconds) == WAIT_OBJECT_0)
            GetExitCodeProcess(info_.hProcess, &code);
        return code;
    }
    // True when the process was still running.
    bool Kill() {
        if (WaitForSingleObject(info_.hProcess, 0) == WAIT_OBJECT_0) return false;
        TerminateProcess(info_.hProcess, 99);
        WaitForSingleObject(info_.hProcess, INFINITE);
        return true;
    }

  private:
    PROCESS_INFORMATION info_{};
    bool started_ = false;
};

HWND VisibleMainWindow(DWORD processId) {
    struct Search {
        DWORD processId;
        HWND found = nullptr;
    } search{processId};
    EnumWindows(
        [](HWND hwnd, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            DWORD owner = 0;
            GetWindowThreadProcessId(hwnd, &owner);
            wchar_t name[32] = {};
            GetClassNameW(hwnd, name, 32);
            if (owner != s->processId || std::wstring(name) != L"TZr_Form" ||
                !IsWindowVisible(hwnd))
                return TRUE;
            s->found = hwnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Empty when the program showed its main window and ended by its exit command.
std::wstring StartProgram(const std::wstring& programFolder) {
    Process program(L"\"" + programFolder + L"Zr_Start.exe\"");
    if (!program.Started()) return L"Zr_Start.exe did not start";
    HWND main = nullptr;
    for (DWORD waited = 0; !main && waited < kWindowTimeoutMs; waited += 50) {
        if (program.Wait(50) != STILL_ACTIVE) return L"Zr_Start.exe ended without its window";
        main = VisibleMainWindow(program.Id());
    }
    if (!main) return L"no main window";
    PostMessageW(main, WM_COMMAND, IDM_EXIT, 0);
    if (program.Wait(kExitTimeoutMs) == STILL_ACTIVE) return L"Zr_Start.exe did not exit";
    return {};
}

class Rounds {
  public:
    Rounds(std::wstring action, const fs::path& source, const fs::path& work)
        : action_(std::move(action)),
          folder_((work / L"program").wstring() + L"\\"),
          text_(work / L"program" / L"TextFile"),
          pristine_(work / L"pristine"),
          actionExe_(HelperPath(L"store_action.exe")) {
        fs::remove_all(work);
        fs::create_directories(work);
        fs::copy(source, work / L"program", fs::copy_options::recursive);
        for (const auto& entry : fs::directory_iterator(text_))
            if (entry.path().filename() != L"Config.ini") fs::remove_all(entry.path());
    }

    bool Prepare() {
        if (!RunAction(L"prepare", false)) return Fail(L"the store could not be prepared");
        fs::copy(text_, pristine_, fs::copy_options::recursive);
        Reset(pristine_, text_);
        before_ = Take(text_);
        // The slowest of a few runs: on a busy machine one run may be quick by chance.
        for (int run = 0; run < kTimedRuns; ++run) {
            Reset(pristine_, text_);
            if (!RunAction(action_, true)) return Fail(L"the action failed on the prepared store");
            writes_ = std::max(writes_, std::chrono::duration<double, std::milli>(
                                            std::chrono::steady_clock::now() - writesFrom_)
                                            .count());
            const Snapshot after = Take(text_);
            if (run > 0 && after != after_) return Fail(L"the action's runs differ");
            after_ = after;
        }
        if (after_ == before_) return Fail(L"the action changed nothing");
        const std::set<std::wstring> afterItems = ReachableItems(folder_);
        Reset(pristine_, text_);
        for (const std::wstring& item : ReachableItems(folder_))
            if (afterItems.contains(item)) kept_.insert(item);
        return true;
    }

    void Kill(std::mt19937& random) {
        Reset(pristine_, text_);
        const DWORD delay =
            std::uniform_int_distribution<DWORD>(0, static_cast<DWORD>(writes_ + 0.5))(random);
        Process action(ActionCommand(action_));
        if (!action.Started() || WaitForSingleObject(started_, kActionTimeoutMs) != WAIT_OBJECT_0) {
            Broken(delay, L"the action did not start");
            return;
        }
        Sleep(delay);
        action.Kill();
        Check(delay);
    }

    bool Report() const {
        std::printf("%s: kills %d, before %d, between %d, after %d, broken %d, writes %.0f ms\n",
                    WideToUtf8(action_).c_str(), kills_, before_count_, between_, after_count_,
                    broken_, writes_);
        return broken_ == 0;
    }

  private:
    static std::wstring HelperPath(const wchar_t* name) {
        wchar_t self[MAX_PATH];
        DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
        std::wstring path(self, length);
        return path.substr(0, path.find_last_of(L'\\') + 1) + name;
    }

    std::wstring ActionCommand(const std::wstring& what) {
        ResetEvent(started_);
        // Without its last "\", which would escape the closing quote.
        const std::wstring folder = folder_.substr(0, folder_.size() - 1);
        return L"\"" + actionExe_ + L"\" " + what + L" \"" + folder + L"\" " + eventName_;
    }

    bool RunAction(const std::wstring& what, bool timed) {
        Process action(ActionCommand(what));
        if (!action.Started()) return false;
        if (timed) {
            if (WaitForSingleObject(started_, kActionTimeoutMs) != WAIT_OBJECT_0) return false;
            writesFrom_ = std::chrono::steady_clock::now();
        }
        return action.Wait(kActionTimeoutMs) == 0;
    }

    bool Fail(const std::wstring& why) {
        std::printf("%s: %s\n", WideToUtf8(action_).c_str(), WideToUtf8(why).c_str());
        return false;
    }

    void Broken(DWORD delay, const std::wstring& why) {
        ++kills_;
        ++broken_;
        std::printf("%s: kill %d after %lu ms: %s\n", WideToUtf8(action_).c_str(), kills_,
                    static_cast<unsigned long>(delay), WideToUtf8(why).c_str());
        std::fflush(stdout);
    }

    void Check(DWORD delay) {
        const Snapshot now = Take(text_);
        std::set<std::wstring> paths;
        for (const Snapshot* state : {&std::as_const(before_), &std::as_const(after_), &now})
            for (const auto& [path, bytes] : *state) paths.insert(path);
        bool allBefore = true, allAfter = true;
        for (const std::wstring& path : paths) {
            const bool isBefore = Same(now, before_, path), isAfter = Same(now, after_, path);
            if (!isBefore && !isAfter) return Broken(delay, path + L" is neither before nor after");
            allBefore &= isBefore;
            allAfter &= isAfter;
        }
        if (!TMyIni(text_.wstring() + L"\\Lists.ini").SectionExists(store::kBarList))
            return Broken(delay, L"Lists.ini has no [BarList]");
        const std::set<std::wstring> items = ReachableItems(folder_);
        for (const std::wstring& item : kept_)
            if (!items.contains(item)) return Broken(delay, L"lost item " + item);
        if (std::wstring failure = StartProgram(folder_); !failure.empty())
            return Broken(delay, failure);
        ++kills_;
        if (allBefore)
            ++before_count_;
        else if (allAfter)
            ++after_count_;
        else
            ++between_;
    }

    // The file holds what it held in `state`, absent included.
    static bool Same(const Snapshot& now, const Snapshot& state, const std::wstring& path) {
        auto a = now.find(path), b = state.find(path);
        if (a == now.end() || b == state.end()) return a == now.end() && b == state.end();
        return a->second == b->second;
    }

    std::wstring action_;
    std::wstring folder_;
    fs::path text_;
    fs::path pristine_;
    std::wstring actionExe_;
    std::wstring eventName_ = L"WqLunquo.KillRounds." + std::to_wstring(GetCurrentProcessId());
    HANDLE started_ = CreateEventW(nullptr, TRUE, FALSE, eventName_.c_str());
    std::chrono::steady_clock::time_point writesFrom_;
    double writes_ = 0;
    Snapshot before_, after_;
    std::set<std::wstring> kept_;  // items reachable both before and after
    int kills_ = 0, before_count_ = 0, between_ = 0, after_count_ = 0, broken_ = 0;
};

}  // namespace
}  // namespace wq

int main() {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv || argc != 6) {
        std::fprintf(stderr, "usage: kill_rounds action kills seed program-folder work-folder\n");
        return 1;
    }
    const int kills = _wtoi(argv[2]);
    std::mt19937 random(static_cast<unsigned>(_wtoi(argv[3])));
    wq::Rounds rounds(argv[1], argv[4], argv[5]);
    if (!rounds.Prepare()) return 2;
    for (int kill = 0; kill < kills; ++kill) rounds.Kill(random);
    return rounds.Report() ? 0 : 2;
}
