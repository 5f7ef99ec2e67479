#include "modules/monitoring/folder_watcher.h"

#include <windows.h>

#include <optional>
#include <vector>

#include "core/desktop/shortcut_snapshot.h"

namespace wq::monitoring {

namespace {

struct CloseChangeNotification {
    void operator()(HANDLE change) const { FindCloseChangeNotification(change); }
};
struct CloseKernelHandle {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using ChangeHandle = std::unique_ptr<void, CloseChangeNotification>;
using EventHandle = std::unique_ptr<void, CloseKernelHandle>;

}  // namespace

struct FolderWatcher::Watch {
    const std::wstring folder;
    const Report report;
    const ChangeHandle change;
    const EventHandle stop;     // manual-reset, set by ~FolderWatcher
    ShortcutSnapshot snapshot;  // the thread's alone once it runs
};

namespace {

// The names of the files directly in `folder`; empty when it cannot be listed.
std::optional<std::vector<std::wstring>> ListFiles(const std::wstring& folder) {
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileExW((folder + L"*").c_str(), FindExInfoBasic, &found,
                                     FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE) {
        // A drive root holds no "." entry, so an empty one finds nothing at all.
        if (GetLastError() == ERROR_FILE_NOT_FOUND) return std::vector<std::wstring>{};
        return std::nullopt;
    }
    std::vector<std::wstring> names;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(found.cFileName);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

void RunWatch(FolderWatcher::Watch& watch) {
    const HANDLE waits[] = {watch.stop.get(), watch.change.get()};
    while (WaitForMultipleObjects(2, waits, FALSE, INFINITE) == WAIT_OBJECT_0 + 1) {
        // Re-armed before listing, so a change made during the listing signals again.
        if (!FindNextChangeNotification(watch.change.get())) return;
        // A listing that fails now keeps the last one, so nothing is reported twice.
        if (auto files = ListFiles(watch.folder))
            for (const std::wstring& name : watch.snapshot.TakeNew(*files)) watch.report(name);
    }
}

struct ThreadStart {
    std::shared_ptr<FolderWatcher::Watch> watch;
    HMODULE self;  // a reference on this module, released as the thread ends
};

DWORD WINAPI WatchThread(void* param) {
    HMODULE self;
    {
        std::unique_ptr<ThreadStart> start(static_cast<ThreadStart*>(param));
        self = start->self;
        RunWatch(*start->watch);
    }
    FreeLibraryAndExitThread(self, 0);
}

// Takes a reference on the module that holds this code.
HMODULE ReferenceThisModule() {
    HMODULE self = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                       reinterpret_cast<const wchar_t*>(&WatchThread), &self);
    return self;
}

bool StartThread(std::shared_ptr<FolderWatcher::Watch> watch) {
    HMODULE self = ReferenceThisModule();
    if (!self) return false;
    auto start = std::make_unique<ThreadStart>(ThreadStart{std::move(watch), self});
    HANDLE thread = CreateThread(nullptr, 0, WatchThread, start.get(), 0, nullptr);
    if (!thread) {
        FreeLibrary(self);
        return false;
    }
    start.release();  // the thread's now
    CloseHandle(thread);
    return true;
}

}  // namespace

std::unique_ptr<FolderWatcher> FolderWatcher::Start(const std::wstring& folder, Report report) {
    // Armed before the first listing, so no file created meanwhile is missed.
    HANDLE armed =
        FindFirstChangeNotificationW(folder.c_str(), FALSE, FILE_NOTIFY_CHANGE_FILE_NAME);
    if (armed == INVALID_HANDLE_VALUE) return nullptr;
    ChangeHandle change(armed);
    EventHandle stop(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!stop) return nullptr;
    auto files = ListFiles(folder);
    if (!files) return nullptr;

    auto watch = std::make_shared<Watch>(folder, std::move(report), std::move(change),
                                         std::move(stop), ShortcutSnapshot(*files));
    if (!StartThread(watch)) return nullptr;
    return std::unique_ptr<FolderWatcher>(new FolderWatcher(std::move(watch)));
}

FolderWatcher::~FolderWatcher() {
    SetEvent(watch_->stop.get());
}

}  // namespace wq::monitoring
