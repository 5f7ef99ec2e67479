// SysMenu.dll as Explorer uses it: registered through its own functions,
// made through COM from that registration, handed a selection of two files
// and a folder, and chosen; the paths arrive on the program's batch-add page,
// whether the program runs or has to be started first.
#include <windows.h>

#include <shlobj.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "add_form_driver.h"
#include "build_path.h"
#include "core/add_form/add_form_pages.h"
#include "core/shell/handed_paths.h"
#include "file_drop_data_object.h"
#include "main_window_fixture.h"
#include "platform/com_apartment.h"
#include "platform/program_registry.h"
#include "platform/self_registration.h"
#include "registry_rights.h"
#include "ui/add_form/batch_add_page_ids.h"

namespace wq {
namespace {

using Texts = std::vector<std::vector<std::wstring>>;

// The handler's class id in text form: both handler keys must hold exactly this string, and the
// class and server keys are built under it.
constexpr wchar_t kClassText[] = L"{E549B0D7-AAE6-4768-8E3B-62F067A0748C}";
const std::wstring kClassKey = std::wstring(L"Software\\Classes\\CLSID\\") + kClassText;
const std::wstring kServerKey = kClassKey + L"\\InprocServer32";
// Under "*" a context menu handler applies to every file type and under Directory to folders; the
// keys have no root, so the same paths are checked under HKEY_LOCAL_MACHINE and HKEY_CURRENT_USER.
const std::wstring kFileHandler = L"Software\\Classes\\*\\shellex\\ContextMenuHandlers\\Wq-Lunquo";
const std::wstring kFolderHandler =
    L"Software\\Classes\\Directory\\shellex\\ContextMenuHandlers\\Wq-Lunquo";

// Reads a REG_SZ value, the key's default value when name is null; any failure, such as a missing
// key or value, another type or more than 1024 characters, gives "<absent>", so a failed
// comparison still prints something readable.
std::wstring Value(HKEY root, const std::wstring& key, const wchar_t* name = nullptr) {
    wchar_t text[1024] = {};
    DWORD bytes = sizeof(text);
    if (RegGetValueW(root, key.c_str(), name, RRF_RT_REG_SZ, nullptr, text, &bytes) !=
        ERROR_SUCCESS)
        return L"<absent>";
    return text;
}

// A key that exists but cannot be opened for reading also counts as absent.
bool KeyExists(HKEY root, const std::wstring& key) {
    HKEY opened = nullptr;
    if (RegOpenKeyExW(root, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) return false;
    RegCloseKey(opened);
    return true;
}

// Each test starts with no registration under either root and no program values; TearDown also
// ends a program that the extension started, which the fixture's Start did not make.
class SysMenuTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // Run before the dll is copied, so no registration from an earlier test can lead COM to
        // another copy.
        Forget();
        ASSERT_TRUE(
            CopyFileW(BuildPath(WQ_SYS_MENU_DLL).c_str(), Path(L"SysMenu.dll").c_str(), FALSE));
        // A name with a space, a plain file and a folder; chosen_ keeps the order in which they
        // are handed over, which ExpectedRows relies on.
        PutFile(Path(L"选中\\甲 工具.exe"), "MZ");
        PutFile(Path(L"选中\\说明.txt"), "text");
        std::filesystem::create_directories(Path(L"选中\\资料"));
        chosen_ = {Path(L"选中\\甲 工具.exe"), Path(L"选中\\说明.txt"), Path(L"选中\\资料")};
    }
    void TearDown() override {
        if (started_) {
            // The tray menu's exit goes to the started program's main window; after five seconds
            // it is terminated with 99, and the handle is closed either way.
            PostMessageW(WaitForVisibleWindow(L"TZr_Form", startedId_, 0), WM_COMMAND, IDM_EXIT, 0);
            if (WaitForSingleObject(started_, 5000) != WAIT_OBJECT_0)
                TerminateProcess(started_, 99);
            CloseHandle(started_);
        }
        MainWindowTest::TearDown();
        // After the fixture's TearDown, when its program has ended.
        Forget();
    }
    // The program's values and both registrations, also after a test that
    // left the machine's class key read-only.
    static void Forget() {
        // Both roots are cleared, because a registration may land in either.
        MakeKeyWritable(HKEY_LOCAL_MACHINE, kClassKey);
        for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
            RegDeleteTreeW(root, L"SOFTWARE\\Wq_Zr Dedaz");
            for (const std::wstring& key : {kClassKey, kFileHandler, kFolderHandler})
                RegDeleteTreeW(root, key.c_str());
        }
    }

    // As the settings page registers the entry: its values first.
    long Register(const std::wstring& caption) const {
        // FileConfig names this test's Lists.ini; MenuName is the caption the entry shows, and an
        // empty one gives the default caption, as the last test checks.
        WriteProgramValues({{L"FileConfig", Path(L"TextFile\\Lists.ini")}, {L"MenuName", caption}});
        SelfRegistrationResult result =
            CallSelfRegistration(Path(L"SysMenu.dll"), SelfRegistration::Register);
        // Called means the dll was loaded and its function ran; status is what that function
        // returned, which the tests expect to be 0.
        EXPECT_EQ(result.outcome, SelfRegistrationResult::Outcome::Called);
        return result.status;
    }
    long Unregister() const {
        return CallSelfRegistration(Path(L"SysMenu.dll"), SelfRegistration::Unregister).status;
    }

    // Explorer's steps: the class its registration for files names, the
    // selection, the menu, the choice. Returns the caption of the entry.
    std::wstring ChooseEntry() const {
        ComApartment com;
        CLSID handler{};
        // The class is read through HKEY_CLASSES_ROOT, the merged view Explorer uses, so this
        // works for a registration under either root.
        EXPECT_EQ(
            CLSIDFromString(
                Value(HKEY_CLASSES_ROOT, L"*\\shellex\\ContextMenuHandlers\\Wq-Lunquo").c_str(),
                &handler),
            S_OK);
        IShellExtInit* init = nullptr;
        // An in-process server: COM loads the dll named under InprocServer32, so a wrong path
        // fails here.
        HRESULT made = CoCreateInstance(handler, nullptr, CLSCTX_INPROC_SERVER, IID_IShellExtInit,
                                        reinterpret_cast<void**>(&init));
        EXPECT_EQ(made, S_OK);
        if (FAILED(made)) return {};
        FileDropDataObject selection(chosen_);
        EXPECT_EQ(init->Initialize(nullptr, &selection, nullptr), S_OK);
        IContextMenu* menu = nullptr;
        EXPECT_EQ(init->QueryInterface(IID_IContextMenu, reinterpret_cast<void**>(&menu)), S_OK);
        // Released once the menu interface is held; the menu's own reference keeps the object
        // alive.
        init->Release();
        if (!menu) return {};

        // The popup already has one item at position 0, so the entry goes in at position 1 with
        // ids 100 to 200; the returned code 1 means one id was used, offset 0, which is id 100.
        HMENU popup = CreatePopupMenu();
        AppendMenuW(popup, MF_STRING, 1, L"打开");
        EXPECT_EQ(menu->QueryContextMenu(popup, 1, 100, 200, CMF_NORMAL),
                  MAKE_HRESULT(SEVERITY_SUCCESS, 0, 1));
        wchar_t caption[256] = {};
        GetMenuStringW(popup, 1, caption, 256, MF_BYPOSITION);
        EXPECT_EQ(GetMenuItemID(popup, 1), 100u);
        DestroyMenu(popup);

        CMINVOKECOMMANDINFO invoke{};
        invoke.cbSize = sizeof(invoke);
        invoke.lpVerb = MAKEINTRESOURCEA(0);  // the entry's offset from the first id
        invoke.nShow = SW_SHOWNORMAL;
        EXPECT_EQ(menu->InvokeCommand(&invoke), S_OK);
        menu->Release();
        return caption;
    }

    // The batch-add page of the program with process `id`, once it shows
    // `count` pending rows: name, arguments, target.
    static Texts PendingRows(DWORD id, HANDLE process, size_t count) {
        // The list view lives in the program's process, so its texts are read through that
        // process's handle; the list is polled until it has exactly count rows, and a timeout
        // gives no rows, so the comparison fails visibly.
        HWND form = WaitForAddForm(id);
        if (!form) return {};
        HWND page = AddFormPage(form, static_cast<int>(AddPage::AddLinks));
        EXPECT_TRUE(IsWindowVisible(page));
        HWND files = GetDlgItem(page, IDC_FILES);
        std::optional<Texts> rows = WaitFor([&]() -> std::optional<Texts> {
            Texts shown = ListViewTexts(process, files, 3);
            if (shown.size() != count) return std::nullopt;
            return shown;
        });
        return rows.value_or(Texts{});
    }
    Texts ExpectedRows() const {
        // The name drops the extension ("甲 工具.exe" gives "甲 工具") and a folder keeps its name;
        // arguments are empty and the target is the full path.
        return {
            {L"甲 工具", L"", chosen_[0]}, {L"说明", L"", chosen_[1]}, {L"资料", L"", chosen_[2]}};
    }

    std::vector<std::wstring> chosen_;
    // Null unless the last test found a program started by the extension; TearDown acts only then.
    HANDLE started_ = nullptr;  // a program the extension started
    DWORD startedId_ = 0;
};

TEST_F(SysMenuTest, RegistersForEveryFileAndForFoldersAndRemovesItself) {
    // Registering twice only replaces the first; every key is under the machine's root and none
    // under the user's.
    ASSERT_EQ(Register(L"加入甲"), 0);
    ASSERT_EQ(Register(L"加入乙"), 0);
    EXPECT_EQ(Value(HKEY_LOCAL_MACHINE, kServerKey), Path(L"SysMenu.dll"));
    EXPECT_EQ(Value(HKEY_LOCAL_MACHINE, kServerKey, L"ThreadingModel"), L"Apartment");
    EXPECT_EQ(Value(HKEY_LOCAL_MACHINE, kFileHandler), kClassText);
    EXPECT_EQ(Value(HKEY_LOCAL_MACHINE, kFolderHandler), kClassText);
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kClassKey));

    EXPECT_EQ(Unregister(), 0);
    for (const std::wstring& key : {kClassKey, kFileHandler, kFolderHandler})
        EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, key)) << key;
    // Unregistering removes the class and handler keys only: the program values from the last
    // registration stay.
    EXPECT_EQ(ReadProgramValue(L"MenuName"), L"加入乙");
    EXPECT_EQ(Unregister(), 0) << "removing what is not there";
}

TEST_F(SysMenuTest, WithoutRightsOnTheMachinesClassesItRegistersForTheUser) {
    // Read-only, the machine's class key refuses the registration, which must then go wholly to
    // the user's root.
    ASSERT_TRUE(MakeKeyReadOnly(HKEY_LOCAL_MACHINE, kClassKey));
    ASSERT_EQ(Register(L"加入丙"), 0);
    EXPECT_EQ(Value(HKEY_CURRENT_USER, kServerKey), Path(L"SysMenu.dll"));
    EXPECT_EQ(Value(HKEY_CURRENT_USER, kFileHandler), kClassText);
    EXPECT_EQ(Value(HKEY_CURRENT_USER, kFolderHandler), kClassText);
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kServerKey));
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kFileHandler)) << "half a registration left behind";
    Unregister();
    for (const std::wstring& key : {kClassKey, kFileHandler, kFolderHandler})
        EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, key)) << key;

    // With rights again, the registration is the machine's, and the user's goes.
    ASSERT_TRUE(MakeKeyReadOnly(HKEY_LOCAL_MACHINE, kClassKey));
    ASSERT_EQ(Register(L"加入丙"), 0);
    ASSERT_TRUE(KeyExists(HKEY_CURRENT_USER, kServerKey));
    MakeKeyWritable(HKEY_LOCAL_MACHINE, kClassKey);
    EXPECT_EQ(Register(L"加入丁"), 0);
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kClassKey));
    EXPECT_EQ(Value(HKEY_LOCAL_MACHINE, kServerKey), Path(L"SysMenu.dll"));
    EXPECT_EQ(Unregister(), 0);
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kClassKey));
}

TEST_F(SysMenuTest, ChosenFilesAndFoldersArriveOnTheRunningProgramsBatchAddPage) {
    ASSERT_NE(Start(), nullptr);
    // Any process may send: a block that is not a list of full paths is refused.
    std::wstring refused(L"选中\\甲 工具.exe\0", 12);
    COPYDATASTRUCT data{kHandedPathsTag, static_cast<DWORD>(refused.size() * sizeof(wchar_t)),
                        refused.data()};
    EXPECT_EQ(SendMessageW(main_, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data)), 0);
    EXPECT_EQ(WaitForAddForm(program_->Id(), 500), nullptr);

    // Registered after the program started, so the choice must reach the running program.
    ASSERT_EQ(Register(L"加入 Wq"), 0);
    EXPECT_EQ(ChooseEntry(), L"加入 Wq");
    EXPECT_EQ(PendingRows(program_->Id(), program_->Handle(), 3), ExpectedRows());
}

TEST_F(SysMenuTest, ChoosingTheEntryStartsTheProgramWhenItDoesNotRun) {
    ASSERT_EQ(Register(L""), 0);
    // With a program already running, the entry would hand it the paths instead of starting one.
    ASSERT_EQ(WaitForVisibleWindow(L"TZr_Form", 0, 0), nullptr) << "a program already runs";
    EXPECT_EQ(ChooseEntry(), L"添加到 → Wq-Lunquo");

    HWND main = WaitForVisibleWindow(L"TZr_Form", 0);
    ASSERT_NE(main, nullptr) << "the program was not started";
    // The started program is found through its window; its id and handle are kept so PendingRows
    // can read its list and TearDown can end it.
    GetWindowThreadProcessId(main, &startedId_);
    started_ = OpenProcess(PROCESS_ALL_ACCESS, FALSE, startedId_);
    ASSERT_NE(started_, nullptr);
    EXPECT_EQ(PendingRows(startedId_, started_, 3), ExpectedRows());
}

}  // namespace
}  // namespace wq
