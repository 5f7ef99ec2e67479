// End to end: the quick-import page of the real Zr_Start.exe on a fabricated
// profile. The shell's folders are pointed at the profile through the
// registry, where Wine reads them; each import runs twice, and a watch on
// TextFile\ counts the writes of each file.
#include <windows.h>

#include <shlobj.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "add_form_driver.h"
#include "components/wq_link.h"
#include "core/add_form/add_form_pages.h"
#include "core/store/store.h"
#include "main_window_fixture.h"
#include "platform/file_search.h"
#include "ui/add_form/quick_import_page_ids.h"

namespace wq {
namespace {

using Names = std::vector<std::wstring>;

constexpr wchar_t kUserFolders[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
constexpr wchar_t kFolders[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// One registry value, put aside and given back.
class RedirectedValue {
  public:
    // Reads the current value unexpanded (RRF_NOEXPAND), so an expandable string comes back as
    // written and with its own type, and keeps it only if the read succeeds. A value that did not
    // exist leaves old_ empty, so the destructor deletes it instead of restoring it. The new value
    // is then always written as REG_SZ.
    RedirectedValue(HKEY root, const wchar_t* key, const wchar_t* name, const std::wstring& value)
        : root_(root), key_(key), name_(name) {
        wchar_t old[MAX_PATH * 2];
        // RegGetValueW takes the buffer's size in bytes, not characters, so this is sizeof and not
        // MAX_PATH * 2.
        DWORD size = sizeof(old);
        DWORD type = 0;
        if (RegGetValueW(root, key, name, RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND,
                         &type, old, &size) == ERROR_SUCCESS)
            old_ = std::pair(type, std::wstring(old));
        Set(REG_SZ, value);
    }
    // Gives back the old value with its old type, so a REG_EXPAND_SZ stays expandable, or removes
    // the value the constructor created.
    ~RedirectedValue() {
        if (old_)
            Set(old_->first, old_->second);
        else
            RegDeleteKeyValueW(root_, key_, name_);
    }
    // Each instance gives its value back exactly once, so it can be neither copied nor moved; the
    // fixture keeps them in a std::list, whose emplace_back builds in place.
    RedirectedValue(const RedirectedValue&) = delete;
    RedirectedValue& operator=(const RedirectedValue&) = delete;

  private:
    // The size is in bytes and includes the terminating null, e.g. a 4-character path takes (4 +
    // 1) * 2 = 10 bytes.
    void Set(DWORD type, const std::wstring& value) const {
        RegSetKeyValueW(root_, key_, name_, type, value.c_str(),
                        static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    }
    HKEY root_;
    const wchar_t* key_;
    const wchar_t* name_;
    std::optional<std::pair<DWORD, std::wstring>> old_;
};

// Counts the atomic writes of files in one folder: each write creates the
// file's temporary twin (name + ".~wq.tmp") and renames it over the file.
class WriteCounter {
  public:
    // A directory handle needs FILE_FLAG_BACKUP_SEMANTICS, and FILE_FLAG_OVERLAPPED lets the read
    // complete through overlapped_.hEvent. Sharing read, write and delete keeps the program free
    // to create and rename files in the folder.
    explicit WriteCounter(const std::wstring& folder)
        : folder_(CreateFileW(folder.c_str(), FILE_LIST_DIRECTORY,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED,
                              nullptr)),
          stop_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
        // Manual-reset event; Watch resets it before each read, so the thread wakes only for a
        // read that has completed.
        overlapped_.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        // The watch is set before the test goes on, so that no write slips by.
        Watch();
        // The thread starts only after the first read is armed; watching_ is atomic because this
        // thread reads it while the constructor's thread wrote it.
        thread_ = std::thread([this] { Run(); });
    }
    // Stopping comes first so the wait returns WAIT_OBJECT_0 + 1 and the loop ends; the handles
    // are closed only after join, because the thread still uses them until then.
    ~WriteCounter() {
        SetEvent(stop_);
        thread_.join();
        CloseHandle(overlapped_.hEvent);
        CloseHandle(stop_);
        CloseHandle(folder_);
    }
    WriteCounter(const WriteCounter&) = delete;
    WriteCounter& operator=(const WriteCounter&) = delete;

    // False when the first ReadDirectoryChangesW failed; Run then leaves its loop at once and
    // nothing is counted.
    bool Watching() const { return watching_; }
    // The writes of `file` seen so far, after a moment for late notices.
    int Writes(const std::wstring& file) {
        // Lets notices that are still on their way reach Count before the tally is read.
        Sleep(500);
        std::lock_guard<std::mutex> guard(mutex_);
        // Counts creations of the temporary twin, e.g. "Lists.ini" is looked up as
        // "Lists.ini.~wq.tmp". operator[] yields 0 for a name never seen, so an unwritten file
        // reads 0.
        return writes_[file + L".~wq.tmp"];
    }

  private:
    void Watch() {
        ResetEvent(overlapped_.hEvent);
        // Not recursive (FALSE): only files directly in the folder. FILE_NOTIFY_CHANGE_FILE_NAME
        // reports creations, deletions and renames, not content changes, which is why writes are
        // counted by their twins.
        watching_ =
            ReadDirectoryChangesW(folder_, buffer_, sizeof(buffer_), FALSE,
                                  FILE_NOTIFY_CHANGE_FILE_NAME, nullptr, &overlapped_, nullptr);
    }
    void Run() {
        HANDLE events[] = {overlapped_.hEvent, stop_};
        // WAIT_OBJECT_0 means the read finished; the stop event gives WAIT_OBJECT_0 + 1, which
        // ends the loop, as does a failed re-arm.
        while (watching_ && WaitForMultipleObjects(2, events, FALSE, INFINITE) == WAIT_OBJECT_0) {
            DWORD bytes = 0;
            // Zero bytes means the notices did not fit in the buffer and are lost, so nothing is
            // counted for that read; the watch is re-armed either way.
            if (GetOverlappedResult(folder_, &overlapped_, &bytes, FALSE) && bytes > 0) Count();
            Watch();
        }
        CancelIo(folder_);
    }
    void Count() {
        std::lock_guard<std::mutex> guard(mutex_);
        // Walks the chain of records by NextEntryOffset; the last record has offset 0, which ends
        // the loop after it is handled.
        for (auto* notice = reinterpret_cast<FILE_NOTIFY_INFORMATION*>(buffer_);;
             notice = reinterpret_cast<FILE_NOTIFY_INFORMATION*>(reinterpret_cast<char*>(notice) +
                                                                 notice->NextEntryOffset)) {
            // Only FILE_ACTION_ADDED counts, so each write adds one: the twin's creation. The
            // rename over the file and any removal do not count.
            if (notice->Action == FILE_ACTION_ADDED)
                ++writes_[std::wstring(notice->FileName, notice->FileNameLength / sizeof(wchar_t))];
            if (notice->NextEntryOffset == 0) break;
        }
    }

    HANDLE folder_;
    HANDLE stop_;
    OVERLAPPED overlapped_{};
    // FILE_NOTIFY_INFORMATION records hold DWORD fields, so the buffer they are read from is
    // DWORD-aligned.
    alignas(DWORD) char buffer_[64 * 1024];
    std::atomic<bool> watching_ = false;
    std::thread thread_;
    std::mutex mutex_;
    std::map<std::wstring, int> writes_;
};

// The list file's and the store file's writes in one import.
struct Writes {
    int list, store;
    bool operator==(const Writes&) const = default;
};

// Lets gtest print a mismatched Writes, e.g. "list 1, store 0".
std::ostream& operator<<(std::ostream& out, const Writes& writes) {
    return out << "list " << writes.list << ", store " << writes.store;
}

// A profile with favorites, an all-users and a user program menu, and the
// programs their shortcuts start.
class QuickImportTest : public MainWindowTest {
  protected:
    // Each folder path ends with a backslash so file names can be appended; Folder strips it for
    // the registry. Two favorites share the name Daily in different folders, and NoAddress.url has
    // no URL line. Of the program links, the program-group test expects only Editor and Shell.
    void SetUp() override {
        MainWindowTest::SetUp();
        profile_ = root_ + L"\\档案\\";
        targets_ = profile_ + L"程序\\";
        favorites_ = profile_ + L"收藏\\";
        commonPrograms_ = profile_ + L"公共菜单\\";
        userPrograms_ = profile_ + L"我的菜单\\";
        // Every target exists, with "MZ" as content, so each link points at a real file.
        for (const wchar_t* file : {L"editor.exe", L"chess.exe", L"unins000.exe", L"paint.exe",
                                    L"shell.exe", L"manual.txt", L"{90120000-0011}\\setup.exe"})
            PutFile(targets_ + file, "MZ");

        PutUrl(L"News\\Daily.url", L"https://news.example/daily");
        PutUrl(L"Daily.url", L"https://daily.example/");
        PutUrl(L"Tools\\Search.url", L"https://search.example/?q=");
        PutFile(favorites_ + L"NoAddress.url", "[InternetShortcut]\r\n");

        PutLink(commonPrograms_, L"Editor.lnk", L"editor.exe", L"-n");
        PutLink(commonPrograms_, L"Games\\Chess.lnk", L"chess.exe");
        PutLink(commonPrograms_, L"Editor Tools\\Uninstall Editor.lnk", L"unins000.exe");
        PutLink(commonPrograms_, L"Manual.lnk", L"manual.txt");
        PutLink(commonPrograms_, L"Setup.lnk", L"{90120000-0011}\\setup.exe");
        PutLink(commonPrograms_, L"Accessories\\Paint.lnk", L"paint.exe");
        PutLink(commonPrograms_, L"Accessories\\Games\\Solitaire.lnk", L"chess.exe");
        PutLink(userPrograms_, L"Shell.lnk", L"shell.exe", L"-l");

        // Both shell-folder keys get the same path for each folder. The user's folders go under
        // HKEY_CURRENT_USER; the all-users program menu goes under HKEY_LOCAL_MACHINE.
        redirected_.emplace_back(HKEY_CURRENT_USER, kUserFolders, L"Favorites", Folder(favorites_));
        redirected_.emplace_back(HKEY_CURRENT_USER, kFolders, L"Favorites", Folder(favorites_));
        redirected_.emplace_back(HKEY_CURRENT_USER, kUserFolders, L"Programs",
                                 Folder(userPrograms_));
        redirected_.emplace_back(HKEY_CURRENT_USER, kFolders, L"Programs", Folder(userPrograms_));
        redirected_.emplace_back(HKEY_LOCAL_MACHINE, kUserFolders, L"Common Programs",
                                 Folder(commonPrograms_));
        redirected_.emplace_back(HKEY_LOCAL_MACHINE, kFolders, L"Common Programs",
                                 Folder(commonPrograms_));
    }

    // The registry values are given back only after the base class's teardown has run.
    void TearDown() override {
        MainWindowTest::TearDown();
        redirected_.clear();
    }

    // Drops the trailing separator, e.g. "C:\p\" becomes "C:\p".
    static std::wstring Folder(const std::wstring& path) { return path.substr(0, path.size() - 1); }
    void PutUrl(const std::wstring& relative, const std::wstring& address) const {
        // Writes an internet-shortcut file whose address is stored as UTF-8.
        PutFile(favorites_ + relative, "[InternetShortcut]\r\nURL=" + WideToUtf8(address) + "\r\n");
    }
    void PutLink(const std::wstring& menu, const std::wstring& relative, const std::wstring& target,
                 const std::wstring& arguments = L"") const {
        const std::wstring link = menu + relative;
        // Links can sit in nested menu folders, such as Accessories\Games, so the parent folders
        // are created first.
        std::filesystem::create_directories(std::filesystem::path(link).parent_path());
        // The working folder of every link is targets_. A failed ASSERT_TRUE here returns from
        // PutLink only, not from the test.
        ASSERT_TRUE(TWqLink().CreateShellLink(targets_ + target, arguments, targets_, link, L"", 0))
            << WideToUtf8(link);
    }

    void OpenPage() {
        Command(IDM_QUICK_ADD);
        HWND form = WaitForAddForm(program_->Id());
        ASSERT_NE(form, nullptr) << "the dialog did not open";
        // Picks the quick-import page by its page index and requires it to be shown.
        page_ = AddFormPage(form, static_cast<int>(AddPage::Q_AddItem));
        ASSERT_TRUE(IsWindowVisible(page_));
    }

    // Clicks an import button; `done`: the import ends with its message.
    void Import(int button, bool done = true) {
        ClickButton(GetDlgItem(page_, button));
        // Without a message there is nothing to wait for; ImportCountingWrites then waits a fixed
        // second instead.
        if (!done) return;
        MessageBoxSeen seen = WaitForMessageBox(program_->Id());
        ASSERT_NE(seen.box, nullptr) << "no message after the import";
        EXPECT_EQ(seen.caption, L"信息");
        EXPECT_TRUE(seen.Says(L"导入完毕."));
        EXPECT_TRUE(Answer(seen, IDOK));
    }

    Writes ImportCountingWrites(int button, bool done = true) {
        // The counter exists before the click, so the import's writes are all seen. It is
        // destroyed on return, after both counts are read.
        WriteCounter counter(Path(L"TextFile"));
        EXPECT_TRUE(counter.Watching());
        Import(button, done);
        if (!done) Sleep(1000);
        return {counter.Writes(L"系统_List.ini"), counter.Writes(L"Lists.ini")};
    }

    Names Keys(const std::wstring& list) const {
        // Items are read from 系统_List.ini; the store's list names of bar 系统 come from Lists.ini
        // through ReadListNames.
        return TMyIni(Path(L"TextFile\\系统_List.ini")).ReadSection(list);
    }
    std::wstring Value(const std::wstring& list, const std::wstring& key) const {
        return TMyIni(Path(L"TextFile\\系统_List.ini")).ReadString(list, key);
    }
    Names Lists() const {
        TMyIni store(Path(L"TextFile\\Lists.ini"));
        return ReadListNames(store, L"系统");
    }
    std::wstring Store(const std::wstring& section, const std::wstring& key) const {
        return TMyIni(Path(L"TextFile\\Lists.ini")).ReadString(section, key);
    }

    std::wstring profile_, targets_, favorites_, commonPrograms_, userPrograms_;
    std::list<RedirectedValue> redirected_;
    HWND page_ = nullptr;
};

TEST_F(QuickImportTest, FavoritesOneItemPerNameEachFileWrittenOnceTheSecondTimeOnlyWhatChanged) {
    PutFile(Path(L"Images\\Icons\\Favorites.ico"), "icon");
    // Of the two favorites named Daily, the one the search finds last.
    std::wstring lastDaily;
    SearchFiles(favorites_, L"*.url", true,
                {[&](const std::wstring& folder, const std::wstring& name) {
                     if (name == L"Daily.url") lastDaily = folder;
                 },
                 {}});
    const std::wstring dailyAddress =
        lastDaily == favorites_ ? L"https://daily.example/" : L"https://news.example/daily";
    Start();
    OpenPage();

    // The first import writes each file exactly once. The two Daily favorites collapse into one
    // key, and NoAddress gets none.
    EXPECT_EQ(ImportCountingWrites(IDC_BUTTON_FAVORITES), (Writes{1, 1}));
    EXPECT_EQ(Store(L"BarList", L"系统"), L"系统_List.ini");
    EXPECT_EQ(Lists(), Names{L"收藏夹"});
    EXPECT_EQ(Store(L"系统", L"I-收藏夹"), L"Images\\Icons\\Favorites.ico");
    Names keys = Keys(L"收藏夹");
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (Names{L"Daily", L"Search"}));
    EXPECT_EQ(Value(L"收藏夹", L"Daily"), dailyAddress);
    EXPECT_EQ(Value(L"收藏夹", L"Search"), L"https://search.example/?q=");

    // Nothing changed: nothing is written.
    EXPECT_EQ(ImportCountingWrites(IDC_BUTTON_FAVORITES), (Writes{0, 0}));

    // One favorite changed, one added, one removed: the list file once.
    PutUrl(L"Tools\\Search.url", L"https://search.example/new");
    PutUrl(L"Tools\\Maps.url", L"https://maps.example/");
    // Both Daily favorites are removed, yet the keys below still include Daily. A re-import drops
    // no key, and only the list file is written.
    std::filesystem::remove(std::filesystem::path(favorites_ + L"Daily.url"));
    std::filesystem::remove(std::filesystem::path(favorites_ + L"News\\Daily.url"));
    EXPECT_EQ(ImportCountingWrites(IDC_BUTTON_FAVORITES), (Writes{1, 0}));
    keys = Keys(L"收藏夹");
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (Names{L"Daily", L"Maps", L"Search"}));
    EXPECT_EQ(Value(L"收藏夹", L"Search"), L"https://search.example/new");
}

// The program folder's path names no skip word, as the test's name would.
TEST_F(QuickImportTest, ProgramGroupImportsOnlyProgramsOfBothMenusAndSystemProgramsTheRest) {
    Start();
    OpenPage();
    EXPECT_EQ(ImportCountingWrites(IDC_BUTTON_PROGRAM), (Writes{1, 1}));
    // The expected order is the order in the list file: each name followed by its A- key where the
    // link has arguments.
    EXPECT_EQ(Keys(L"程序组"), (Names{L"Editor", L"A-Editor", L"Shell", L"A-Shell"}));
    EXPECT_EQ(Value(L"程序组", L"Editor"), targets_ + L"editor.exe");
    EXPECT_EQ(Value(L"程序组", L"A-Editor"), L"-n");
    EXPECT_EQ(Value(L"程序组", L"Shell"), targets_ + L"shell.exe");

    PutLink(userPrograms_, L"Tools\\Terminal.lnk", L"shell.exe");
    // A link in a subfolder of the user menu is taken as well. The store is not written again
    // because the list already exists.
    EXPECT_EQ(ImportCountingWrites(IDC_BUTTON_PROGRAM), (Writes{1, 0}));
    EXPECT_EQ(Keys(L"程序组"), (Names{L"Editor", L"A-Editor", L"Shell", L"A-Shell", L"Terminal"}));

    // The accessories, games and all, into a list of their own.
    EXPECT_EQ(ImportCountingWrites(IDC_BUTTON_SYS_EXE), (Writes{1, 1}));
    Names accessories = Keys(L"系统程序");
    std::sort(accessories.begin(), accessories.end());
    EXPECT_EQ(accessories, (Names{L"Paint", L"Solitaire"}));
    EXPECT_EQ(Lists(), (Names{L"程序组", L"系统程序"}));
    EXPECT_EQ(Keys(L"程序组").size(), 5u) << "another import leaves the list alone";
}

TEST_F(QuickImportTest, SystemFoldersKeyedByFolderNameAndNoSystemProgramsWithoutTheirFolder) {
    // Without the Accessories folder, the system-programs import has nothing to take.
    std::filesystem::remove_all(std::filesystem::path(commonPrograms_ + L"Accessories"));
    Start();
    OpenPage();

    EXPECT_EQ(ImportCountingWrites(IDC_BUTTON_SYS_FOLDER), (Writes{1, 1}));
    EXPECT_EQ(Value(L"系统目录", L"收藏"), Folder(favorites_));
    // The Windows folder is checked against Wine's C:\windows.
    EXPECT_EQ(Value(L"系统目录", L"Windows"), L"C:\\windows");
    EXPECT_GE(Keys(L"系统目录").size(), 7u);

    // No accessories: the list is made, empty, in the list file there is
    // already, and no message comes.
    EXPECT_EQ(ImportCountingWrites(IDC_BUTTON_SYS_EXE, false), (Writes{0, 1}));
    EXPECT_EQ(Lists(), (Names{L"系统目录", L"系统程序"}));
    EXPECT_TRUE(Keys(L"系统程序").empty());
    // Checks that no message box appears within 500 ms.
    EXPECT_EQ(WaitForMessageBox(program_->Id(), 500).box, nullptr);
}

// The desktop button pops up the main window's list menu; the list chosen
// gets the program shortcuts of both desktops, in one write of its file.
TEST_F(QuickImportTest, DesktopButtonImportsTheDesktopsProgramsIntoTheListChosen) {
    const std::wstring desktop = profile_ + L"桌面\\";
    const std::wstring commonDesktop = profile_ + L"公共桌面\\";
    PutLink(desktop, L"Editor.lnk", L"editor.exe", L"-n");
    PutLink(desktop, L"Manual.lnk", L"manual.txt");
    PutLink(commonDesktop, L"Chess.lnk", L"chess.exe");
    redirected_.emplace_back(HKEY_CURRENT_USER, kUserFolders, L"Desktop", Folder(desktop));
    redirected_.emplace_back(HKEY_CURRENT_USER, kFolders, L"Desktop", Folder(desktop));
    redirected_.emplace_back(HKEY_LOCAL_MACHINE, kUserFolders, L"Common Desktop",
                             Folder(commonDesktop));
    redirected_.emplace_back(HKEY_LOCAL_MACHINE, kFolders, L"Common Desktop",
                             Folder(commonDesktop));
    // Bar 常用 already has list 工具 with one item, so the import must add to that list and keep the
    // item there.
    PutIni(L"TextFile\\Lists.ini", L"[BarList]\r\n常用=常用_List.ini\r\n[常用]\r\n工具=工具\r\n");
    PutIni(L"TextFile\\常用_List.ini", L"[工具]\r\n记事本=C:\\windows\\notepad.exe\r\n");
    Start();
    OpenPage();

    WriteCounter counter(Path(L"TextFile"));
    ASSERT_TRUE(counter.Watching());
    // The button reacts to a left-button press posted at client point (4, 4). #32768 is the window
    // class of a pop-up menu.
    PostMessageW(GetDlgItem(page_, IDC_BUTTON_DESK), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
    HWND menu = WaitForVisibleWindow(L"#32768", program_->Id());
    ASSERT_NE(menu, nullptr) << "no list menu";
    // Keys are sent to the menu window, and the test expects this choice to land on 常用's list 工具.
    PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 0);
    PostMessageW(menu, WM_KEYDOWN, VK_RETURN, 0);
    MessageBoxSeen seen = WaitForMessageBox(program_->Id());
    ASSERT_NE(seen.box, nullptr) << "no message after the import";
    EXPECT_EQ(seen.caption, L"信息");
    EXPECT_TRUE(seen.Says(L"导入完毕."));
    EXPECT_TRUE(Answer(seen, IDOK));

    // The chosen list's file is written once and Lists.ini not at all.
    EXPECT_EQ((Writes{counter.Writes(L"常用_List.ini"), counter.Writes(L"Lists.ini")}),
              (Writes{1, 0}));
    TMyIni list(Path(L"TextFile\\常用_List.ini"));
    // New items follow the existing one; Manual, whose target is a text file, is not among them.
    EXPECT_EQ(Names(list.ReadSection(L"工具")),
              (Names{L"记事本", L"Editor", L"A-Editor", L"Chess"}));
    EXPECT_EQ(list.ReadString(L"工具", L"A-Editor"), L"-n");
}

}  // namespace
}  // namespace wq
