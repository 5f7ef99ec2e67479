// Drives the real Zr_Start.exe from outside: a temporary program folder with
// the program, Monitoring.dll and a store of the test's choosing, and helpers
// that read and work its main window through control messages, memory in the
// program's process for the messages that carry pointers, and xdotool for the
// mouse.
#pragma once

#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "build_path.h"
#include "window_driver.h"
#include "core/ini/my_ini.h"
#include "core/text/unicode.h"
#include "ui/zr_form_ids.h"

namespace wq {

// Memory in another process, for control messages that carry pointers.
class RemoteBuffer {
  public:
    RemoteBuffer(HANDLE process, size_t size)
        : process_(process),
          address_(
              VirtualAllocEx(process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE)) {}
    ~RemoteBuffer() {
        if (address_) VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
    }
    RemoteBuffer(const RemoteBuffer&) = delete;
    RemoteBuffer& operator=(const RemoteBuffer&) = delete;

    char* Address() const { return static_cast<char*>(address_); }
    void Write(size_t offset, const void* data, size_t size) const {
        WriteProcessMemory(process_, Address() + offset, data, size, nullptr);
    }
    void Read(size_t offset, void* data, size_t size) const {
        ReadProcessMemory(process_, Address() + offset, data, size, nullptr);
    }

  private:
    HANDLE process_;
    void* address_;
};

// As the file manager hands a drop over: a DROPFILES block in the program's
// memory, posted to `target`. The block must outlive the message's handling.
inline std::unique_ptr<RemoteBuffer> PostDrop(HANDLE process, HWND target,
                                              const std::vector<std::wstring>& paths) {
    std::wstring list;
    for (const std::wstring& path : paths) list += path + L'\0';
    list += L'\0';
    DROPFILES header{};
    header.pFiles = sizeof(DROPFILES);
    header.fWide = TRUE;
    auto block =
        std::make_unique<RemoteBuffer>(process, sizeof(header) + list.size() * sizeof(wchar_t));
    block->Write(0, &header, sizeof(header));
    block->Write(sizeof(header), list.data(), list.size() * sizeof(wchar_t));
    PostMessageW(target, WM_DROPFILES, reinterpret_cast<WPARAM>(block->Address()), 0);
    return block;
}

struct ShownRow {
    std::wstring name, target, arguments, iconFile;
    bool operator==(const ShownRow&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const ShownRow& row) {
    return out << WideToUtf8(row.name) << "|" << WideToUtf8(row.target) << "|"
               << WideToUtf8(row.arguments) << "|" << WideToUtf8(row.iconFile);
}

// xdotool (a Linux program, which Wine starts directly) moves the real mouse
// of the X display that Wine draws on.
inline void Xdotool(const std::wstring& arguments) {
    std::wstring commandLine = L"Z:\\usr\\bin\\xdotool " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &info))
        return;
    // For a Unix program Wine gives no process handle, and leaves the thread
    // handle undefined: closing it could close any handle of the test's.
    if (!info.hProcess) return;
    WaitForSingleObject(info.hProcess, 10000);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
}

inline void MoveMouse(POINT screen) {
    Xdotool(L"mousemove " + std::to_wstring(screen.x) + L" " + std::to_wstring(screen.y));
}

// For steps whose order across processes matters: Wine reads the X events
// of one xdotool run before the next one starts only when given a moment.
inline void Settle() {
    Sleep(150);
}

// A drag by the left button: pressed at `grip`, moved in four steps of
// (10, 10), released, each step settled so that Wine sees it apart.
inline void DragFrom(POINT grip) {
    MoveMouse(grip);
    Settle();
    Xdotool(L"mousedown 1");
    Settle();
    for (int step = 1; step <= 4; ++step) {
        MoveMouse({grip.x + 10 * step, grip.y + 10 * step});
        Settle();
    }
    Xdotool(L"mouseup 1");
}

// A fresh program folder per test and the running program's main window.
class MainWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = std::wstring(temp) + L"wq_main\\" + Utf8ToWide(info->name());
        folder_ = root_ + L"\\程序\\";
        RemoveTree(root_);
        std::filesystem::create_directories(folder_ + L"TextFile");
        ASSERT_TRUE(CopyFileW(BuildPath(WQ_ZR_START_EXE).c_str(),
                              (folder_ + L"Zr_Start.exe").c_str(), FALSE));
        ASSERT_TRUE(CopyFileW(BuildPath(WQ_MONITORING_DLL).c_str(),
                              (folder_ + L"Monitoring.dll").c_str(), FALSE));
        // No desktop watch: it writes to the configuration file and watches folders.
        PutIni(L"TextFile\\Config.ini", L"[ZRFORM]\r\nMonitoring=0\r\n");
        PutIni(L"TextFile\\Lists.ini", L"[BarList]\r\n");
    }

    void TearDown() override {
        if (program_ && program_->Running() && main_) {
            PostMessageW(main_, WM_COMMAND, IDM_EXIT, 0);
            program_->WaitForExit(5000);
        }
        program_.reset();
        RemoveTree(root_);
    }

    // With the long-path prefix, so that folders deeper than MAX_PATH go too.
    static void RemoveTree(const std::wstring& path) {
        std::error_code ignored;
        std::filesystem::remove_all(L"\\\\?\\" + path, ignored);
    }

    static void PutFile(const std::wstring& path, const std::string& bytes) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(std::filesystem::path(path), std::ios::binary) << bytes;
    }
    static std::string GetFile(const std::wstring& path) {
        std::ifstream in(std::filesystem::path(path), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // A helper's record read, not only its file seen: under load, a record
    // read just after its file appeared once came back empty.
    static bool WaitForText(const std::wstring& path) {
        return WaitFor([&] { return !GetFile(path).empty(); });
    }
    // As the program writes its INI files: UTF-16LE with a byte-order mark.
    void PutIni(const std::wstring& relative, const std::wstring& text) const {
        PutFile(folder_ + relative, "\xFF\xFE" + WideToUtf16Le(text));
    }
    std::wstring Path(const std::wstring& relative) const { return folder_ + relative; }

    // Starts the program and waits for its main window and for the hidden
    // windows made after its first show, the run-list pop-up last; fails the
    // test without them.
    HWND Start() {
        // Out of the way, so that hover selection starts with no row under the mouse.
        MoveMouse({1, 1});
        program_ = std::make_unique<Process>(folder_ + L"Zr_Start.exe", folder_);
        EXPECT_TRUE(program_->Started());
        main_ = WaitForVisibleWindow(L"TZr_Form", program_->Id());
        EXPECT_NE(main_, nullptr) << "no visible TZr_Form window";
        EXPECT_TRUE(WaitFor([&] {
            return !TopLevelWindows(L"TRunListForm", program_->Id()).empty();
        })) << "no TRunListForm window";
        return main_;
    }
    // Ends the program through 退出 and waits for it.
    void Exit() {
        PostMessageW(main_, WM_COMMAND, IDM_EXIT, 0);
        EXPECT_EQ(program_->WaitForExit(), 0u);
    }
    void Command(UINT id) const { PostMessageW(main_, WM_COMMAND, id, 0); }

    HWND Control(int id) const { return GetDlgItem(main_, id); }
    HWND FileList() const { return Control(IDC_FILE_LIST); }
    HWND SideBar() const { return Control(IDC_BUTTONS_BAR); }
    HWND InfoControl(int id) const { return GetDlgItem(Control(IDC_INFO_BAR), id); }

    int RowCount() const {
        return static_cast<int>(SendMessageW(FileList(), LVM_GETITEMCOUNT, 0, 0));
    }
    // Waits for the list view to settle at `count` rows and the side bar to
    // take input again (no load running).
    bool WaitForRows(int count) const {
        return WaitFor([&] { return RowCount() == count && IsWindowEnabled(SideBar()); });
    }

    std::wstring SubItemText(int row, int subItem) const {
        constexpr size_t kChars = 1024;
        RemoteBuffer buffer(program_->Handle(), sizeof(LVITEMW) + kChars * sizeof(wchar_t));
        LVITEMW item{};
        item.iSubItem = subItem;
        item.cchTextMax = kChars;
        item.pszText = reinterpret_cast<wchar_t*>(buffer.Address() + sizeof(LVITEMW));
        buffer.Write(0, &item, sizeof(item));
        LRESULT length = SendMessageW(FileList(), LVM_GETITEMTEXTW, row,
                                      reinterpret_cast<LPARAM>(buffer.Address()));
        std::wstring text(static_cast<size_t>(length), L'\0');
        buffer.Read(sizeof(LVITEMW), text.data(), text.size() * sizeof(wchar_t));
        return text;
    }
    std::vector<ShownRow> Rows() const {
        std::vector<ShownRow> rows;
        for (int i = 0; i < RowCount(); ++i)
            rows.push_back(
                {SubItemText(i, 0), SubItemText(i, 1), SubItemText(i, 2), SubItemText(i, 3)});
        return rows;
    }
    std::vector<std::wstring> RowNames() const {
        std::vector<std::wstring> names;
        for (int i = 0; i < RowCount(); ++i) names.push_back(SubItemText(i, 0));
        return names;
    }

    void SetRowState(int row, UINT state, UINT mask) const {
        RemoteBuffer buffer(program_->Handle(), sizeof(LVITEMW));
        LVITEMW item{};
        item.stateMask = mask;
        item.state = state;
        buffer.Write(0, &item, sizeof(item));
        SendMessageW(FileList(), LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(buffer.Address()));
    }
    void SelectOnly(const std::vector<int>& rows) const {
        SetRowState(-1, 0, LVIS_SELECTED);
        for (int row : rows) SetRowState(row, LVIS_SELECTED, LVIS_SELECTED);
    }
    std::vector<int> SelectedRows() const {
        std::vector<int> rows;
        for (int i = static_cast<int>(SendMessageW(FileList(), LVM_GETNEXTITEM, -1, LVNI_SELECTED));
             i >= 0;
             i = static_cast<int>(SendMessageW(FileList(), LVM_GETNEXTITEM, i, LVNI_SELECTED)))
            rows.push_back(i);
        return rows;
    }
    // The centre of a row's icon and label, in screen pixels.
    POINT RowCentre(int row) const {
        RemoteBuffer buffer(program_->Handle(), sizeof(RECT));
        RECT rect{LVIR_SELECTBOUNDS, 0, 0, 0};
        buffer.Write(0, &rect, sizeof(rect));
        SendMessageW(FileList(), LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(buffer.Address()));
        buffer.Read(0, &rect, sizeof(rect));
        POINT centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
        ClientToScreen(FileList(), &centre);
        return centre;
    }

    std::vector<std::wstring> Tabs() const {
        HWND header = Control(IDC_HEADER);
        constexpr size_t kChars = 256;
        RemoteBuffer buffer(program_->Handle(), sizeof(HDITEMW) + kChars * sizeof(wchar_t));
        std::vector<std::wstring> tabs;
        int count = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            HDITEMW item{};
            item.mask = HDI_TEXT;
            item.pszText = reinterpret_cast<wchar_t*>(buffer.Address() + sizeof(HDITEMW));
            item.cchTextMax = kChars;
            buffer.Write(0, &item, sizeof(item));
            SendMessageW(header, HDM_GETITEMW, i, reinterpret_cast<LPARAM>(buffer.Address()));
            wchar_t text[kChars] = {};
            buffer.Read(sizeof(HDITEMW), text, sizeof(text) - sizeof(wchar_t));
            tabs.emplace_back(text);
        }
        return tabs;
    }
    // A user's click on a tab.
    void ClickTab(int index) const {
        HWND header = Control(IDC_HEADER);
        RemoteBuffer buffer(program_->Handle(), sizeof(RECT));
        SendMessageW(header, HDM_GETITEMRECT, index, reinterpret_cast<LPARAM>(buffer.Address()));
        RECT rect{};
        buffer.Read(0, &rect, sizeof(rect));
        LPARAM at = MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
        PostMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, at);
        PostMessageW(header, WM_LBUTTONUP, 0, at);
    }

    // X gives the keys to the window it has focused: the main window, by a
    // click into its list view. Clicked again when a window that appeared
    // just then (Wine's tray window, for one) took the focus away.
    bool FocusByClick() const {
        RECT window;
        GetWindowRect(main_, &window);
        std::wstring at =
            std::to_wstring(window.left + 300) + L" " + std::to_wstring(window.top + 300);
        for (int attempt = 0; attempt < 3; ++attempt) {
            Xdotool(L"mousemove " + at + L" click 1");
            auto focused = [&] { return GetForegroundWindow() == main_; };
            if (!WaitFor(focused, 3000)) continue;
            Sleep(500);
            if (focused()) return true;
        }
        return false;
    }

    // Keys on the side bar, as its keyboard handling takes them.
    void SideBarKeys(std::initializer_list<UINT> keys) const {
        for (UINT key : keys) SendMessageW(SideBar(), WM_KEYDOWN, key, 0);
    }
    // Opens the side bar's `entry` of its first, open section.
    void OpenFromSideBar(int entry) const {
        SideBarKeys({VK_HOME});
        for (int i = 0; i <= entry; ++i) SideBarKeys({VK_DOWN});
        SideBarKeys({VK_RETURN});
    }

    std::wstring root_;
    std::wstring folder_;  // the program folder, with its trailing backslash
    std::unique_ptr<Process> program_;
    HWND main_ = nullptr;
};

}  // namespace wq
