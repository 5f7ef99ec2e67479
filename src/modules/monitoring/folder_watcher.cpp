#include "modules/monitoring/folder_watcher.h"

#include <windows.h>

#include <iterator>
#include <mutex>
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
    ShortcutSnapshot snapshot;  // the watching thread's alone once added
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

// A change in the folder: the files that are new since the last listing.
// False when the watch can no longer be re-armed.
bool TakeChange(FolderWatcher::Watch& watch) {
    // Re-armed before listing, so a change made during the listing signals again.
    if (!FindNextChangeNotification(watch.change.get())) return false;
    // A listing that fails now keeps the last one, so nothing is reported twice.
    if (auto files = ListFiles(watch.folder))
        for (const std::wstring& name : watch.snapshot.TakeNew(*files)) watch.report(name);
    return true;
}

// One thread serves every watch: each thread costs its stacks (about a
// megabyte under Wine), and desktop folders change seldom. It ends when its
// last watch is stopped, and the next watch starts another.
class WatchThread {
  public:
    // False when the watch cannot be served.
    static bool Add(std::shared_ptr<FolderWatcher::Watch> watch) {
        WatchThread& thread = The();
        std::lock_guard<std::mutex> lock(thread.mutex_);
        if (!thread.wake_ || thread.watched_ + thread.added_.size() >= kMaxWatches) return false;
        thread.added_.push_back(std::move(watch));
        if (thread.running_) return SetEvent(thread.wake_.get()) != 0;
        thread.running_ = thread.Start();
        if (!thread.running_) thread.added_.clear();
        return thread.running_;
    }

  private:
    using Watches = std::vector<std::shared_ptr<FolderWatcher::Watch>>;
    // Each watch waits on its stop event and its change handle; the first
    // handle is the wake-up for added watches.
    static constexpr size_t kMaxWatches = (MAXIMUM_WAIT_OBJECTS - 1) / 2;

    // Never destroyed: the system ends the thread before it detaches the module.
    static WatchThread& The() {
        static WatchThread* thread = new WatchThread;
        return *thread;
    }

    // Holds a reference on this module until the thread ends.
    bool Start() {
        HMODULE self = nullptr;
        if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                                reinterpret_cast<const wchar_t*>(&Run), &self))
            return false;
        HANDLE thread = CreateThread(nullptr, 0, Run, self, 0, nullptr);
        if (!thread) {
            FreeLibrary(self);
            return false;
        }
        CloseHandle(thread);
        return true;
    }

    static DWORD WINAPI Run(void* self) {
        The().Serve();
        FreeLibraryAndExitThread(static_cast<HMODULE>(self), 0);
    }

    void Serve() {
        Watches watches;
        while (TakeAdded(watches)) {
            std::vector<HANDLE> handles{wake_.get()};
            for (const auto& watch : watches) {
                handles.push_back(watch->stop.get());
                handles.push_back(watch->change.get());
            }
            DWORD signalled = WaitForMultipleObjects(static_cast<DWORD>(handles.size()),
                                                     handles.data(), FALSE, INFINITE);
            if (signalled == WAIT_OBJECT_0) continue;
            if (signalled == WAIT_FAILED) {
                watches.clear();
                continue;
            }
            size_t index = signalled - WAIT_OBJECT_0 - 1;
            auto& watch = watches[index / 2];
            bool stopped = index % 2 == 0;
            if (stopped || !TakeChange(*watch)) watches.erase(watches.begin() + index / 2);
        }
    }

    // Moves the added watches in; false, with the thread marked as ended, when
    // there is nothing left to watch.
    bool TakeAdded(Watches& watches) {
        std::lock_guard<std::mutex> lock(mutex_);
        std::move(added_.begin(), added_.end(), std::back_inserter(watches));
        added_.clear();
        watched_ = watches.size();
        running_ = !watches.empty();
        return running_;
    }

    std::mutex mutex_;
    const EventHandle wake_{CreateEventW(nullptr, FALSE, FALSE, nullptr)};
    Watches added_;
    size_t watched_ = 0;  // by the thread, as of its last look at added_
    bool running_ = false;
};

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
    if (!WatchThread::Add(watch)) return nullptr;
    return std::unique_ptr<FolderWatcher>(new FolderWatcher(std::move(watch)));
}

FolderWatcher::~FolderWatcher() {
    SetEvent(watch_->stop.get());
}

}  // namespace wq::monitoring
