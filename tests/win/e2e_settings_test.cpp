// End to end: the settings dialog of Zr_Start.exe. Its frame (size, place,
// modality, Esc, the close picture, the page last chosen, the keyboard), every
// simple control writing its key and its process-wide copy, the main window
// following at once, the fills that run a box's action, the start-up list and
// single-add rows, the hotkey row, the buoy and skin pages, and the Explorer
// context-menu row with a stand-in SysMenu.dll.
#include <gtest/gtest.h>

#include "core/skin/skin_file.h"
#include "main_window_fixture.h"
#include "registry_rights.h"
#include "settings_driver.h"
#include "ui/settings/buoy_settings_page_ids.h"
#include "ui/settings/diy_settings_page_ids.h"
#include "ui/settings/self_settings_page_ids.h"
#include "ui/settings/skin_settings_page_ids.h"
#include "ui/settings/zr_settings_page_ids.h"

namespace wq {
namespace {

using Names = std::vector<std::wstring>;

constexpr int kSelf = 0, kZr = 1, kBuoy = 2, kSkin = 3, kDiy = 4;

bool Exists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Three bars: 常用 with 工具 and 网址, 其他 with 收藏 (and its icon key),
// 空 with no list at all.
class SettingsTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        PutIni(L"TextFile\\Lists.ini",
               L"[BarList]\r\n常用=常用_List.ini\r\n其他=其他_List.ini\r\n空=空_List.ini\r\n"
               L"[常用]\r\n工具=工具\r\n网址=网址\r\n[其他]\r\nI-收藏=C:\\a.ico\r\n收藏=收藏\r\n");
        PutIni(L"TextFile\\常用_List.ini", L"[工具]\r\n一=C:\\a.exe\r\n[网址]\r\n");
        PutIni(L"TextFile\\其他_List.ini", L"[收藏]\r\n");
        // The buoy page's default picture: without it every fill of the page complains.
        PutFile(Path(L"Images\\BUOY\\WQBUOY.png"), "picture");
    }

    // Hover selection off, so that the mouse selects nothing by passing.
    void StartWith(const std::wstring& options) {
        PutIni(L"TextFile\\Config.ini", L"[ZRFORM]\r\nMonitoring=0\r\nMMInfo=0\r\n" + options);
        ASSERT_NE(Start(), nullptr);
    }

    HWND Open() {
        Command(IDM_SETTINGS);
        form_ = WaitForSettingForm(program_->Id());
        return form_;
    }
    // Esc, as the dialog's keyboard handling takes it.
    bool CloseByEsc() const {
        PostMessageW(PageButton(form_, 0), WM_KEYDOWN, VK_ESCAPE, 1);
        return WaitClosed();
    }
    bool WaitClosed() const {
        return WaitFor([&] { return !IsWindowVisible(form_) && IsWindowEnabled(main_); });
    }
    HWND Page(int page) const { return SettingsPage(form_, page); }
    HWND Item(int page, int id) const { return GetDlgItem(Page(page), id); }
    // The page's button, as the user presses it; returns once the page has
    // filled itself, or a little later when its fill shows a message.
    void ShowPage(int page) const {
        HWND button = PageButton(form_, page);
        DWORD_PTR ignored;
        SendMessageTimeoutW(GetParent(button), WM_COMMAND,
                            MAKEWPARAM(IDC_SETTING_SELF + page, BN_CLICKED),
                            reinterpret_cast<LPARAM>(button), SMTO_NORMAL, 1500, &ignored);
    }

    TMyIni Config() const { return TMyIni(Path(L"TextFile\\Config.ini")); }
    std::wstring Key(const wchar_t* name, const wchar_t* section = L"ZRFORM") const {
        return Config().ReadString(section, name, L"<absent>");
    }
    bool WaitKey(const wchar_t* name, const std::wstring& value,
                 const wchar_t* section = L"ZRFORM") const {
        return WaitFor([&] { return Key(name, section) == value; }, 5000);
    }
    void PutKey(const wchar_t* name, const std::wstring& value) const {
        Config().WriteString(L"ZRFORM", name, value);
    }

    // The message box the program shows next: its text, then OK.
    void ExpectMessage(const std::wstring& text) const {
        MessageBoxSeen seen = WaitForMessageBox(program_->Id());
        ASSERT_NE(seen.box, nullptr) << "no message: " << WideToUtf8(text);
        EXPECT_TRUE(seen.Says(text)) << WideToUtf8(seen.texts.empty() ? L"" : seen.texts.back());
        EXPECT_TRUE(Answer(seen, IDOK));
    }

    HWND form_ = nullptr;
};

TEST_F(SettingsTest, OpensModallyCentredOnItsLastPageAndClosesByEscOrItsPicture) {
    StartWith(L"");
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(TextOf(form_), L"软件设置");
    RECT rect = WindowRect(form_);
    EXPECT_EQ(rect.right - rect.left, 568);
    EXPECT_EQ(rect.bottom - rect.top, 315);
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_EQ(rect.left, work.left + (work.right - work.left - 568) / 2);
    EXPECT_EQ(rect.top, work.top + (work.bottom - work.top - 315) / 2);
    EXPECT_FALSE(IsWindowEnabled(main_)) << "modal";
    for (int page = 0; page < 5; ++page) {
        EXPECT_EQ(IsWindowVisible(Page(page)) != FALSE, page == kSelf) << "page " << page;
        EXPECT_EQ(Checked(PageButton(form_, page)), page == kSelf) << "button " << page;
    }
    const wchar_t* captions[] = {L"基本设置", L"启动项目", L"浮标", L"皮肤", L"个性扩充"};
    for (int page = 0; page < 5; ++page) EXPECT_EQ(TextOf(PageButton(form_, page)), captions[page]);

    // Tab leaves the column of page buttons for the shown page.
    DWORD thread = GetWindowThreadProcessId(form_, nullptr);
    auto focus = [thread] {
        GUITHREADINFO info{};
        info.cbSize = sizeof(info);
        GetGUIThreadInfo(thread, &info);
        return info.hwndFocus;
    };
    // Activated (a click on the page's empty part), the dialog gives the
    // keyboard to the chosen page's button.
    MoveMouse({rect.right - 40, rect.bottom - 40});
    Settle();
    Xdotool(L"click 1");
    EXPECT_TRUE(WaitFor([&] { return focus() == PageButton(form_, kSelf); }));
    PostMessageW(PageButton(form_, kSelf), WM_KEYDOWN, VK_TAB, 1);
    EXPECT_TRUE(WaitFor([&] { return focus() == Item(kSelf, IDC_CHECK_FORM_XY); }));
    EXPECT_TRUE(CloseByEsc());

    // Dragged away by its caption strip, closed by its picture, it opens
    // again centred, on the page chosen last.
    ASSERT_NE(Open(), nullptr);
    Press(PageButton(form_, kSkin));
    EXPECT_TRUE(
        WaitFor([&] { return IsWindowVisible(Page(kSkin)) && !IsWindowVisible(Page(kSelf)); }));
    POINT grip{rect.left + 60, rect.top + 8};
    DragFrom(grip);
    EXPECT_TRUE(WaitFor([&] { return WindowRect(form_).left == rect.left + 40; }, 3000));
    EXPECT_EQ(WindowRect(form_).top, rect.top + 40);
    PostMessageW(form_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(549 + 8, 1 + 8));
    EXPECT_TRUE(WaitClosed());

    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(WindowRect(form_).left, rect.left);
    EXPECT_TRUE(IsWindowVisible(Page(kSkin)));
    EXPECT_FALSE(IsWindowVisible(Page(kSelf)));
    EXPECT_TRUE(Checked(PageButton(form_, kSkin)));
    EXPECT_TRUE(CloseByEsc());
}

// Every check box of the table: a click writes its key at once; then, with
// the file saying the opposite, a new fill shows the process-wide copy where
// the program keeps one and the key where it does not.
TEST_F(SettingsTest, EachSimpleControlWritesItsKeyAndItsCopy) {
    struct Row {
        int page;
        int control;
        const wchar_t* key;
        bool keepsCopy;
        bool checkedWhen = true;  // the key's value that checks the box
    } rows[] = {
        {kSelf, IDC_CHECK_FORM_XY, L"BformXy", true},
        {kSelf, IDC_CHECK_SELF_WH, L"SelfWH", false},
        {kSelf, IDC_CHECK_BAR_W, L"BBarWidth", true},
        {kSelf, IDC_CHECK_PINYIN, L"PinyinSearch", true},
        {kZr, IDC_CHECK_RUN_HIDE, L"HideForm", true},
        {kZr, IDC_CHECK_RE, L"Restore", true, false},
        {kZr, IDC_CHECK_BCLICK_RUN, L"BClick", true},
        {kZr, IDC_CHECK_MOV_INFO, L"MMInfo", true},
        {kBuoy, IDC_CHECK_BUOY_IM, L"BuoyStayOnTop", false},
        {kBuoy, IDC_CHECK_BUOY_XY, L"BuoyXY", false},
        {kDiy, IDC_CHECK_BAR_MUSIC, L"BBARWAV", true},
        {kDiy, IDC_CHECK_LIST_MUSIC, L"BLISTWAV", true},
    };
    StartWith(L"");
    ASSERT_NE(Open(), nullptr);
    for (const Row& row : rows) {
        SCOPED_TRACE(WideToUtf8(row.key));
        ShowPage(row.page);
        HWND box = Item(row.page, row.control);
        bool checked = !Checked(box);
        bool value = checked == row.checkedWhen;
        Press(box);
        EXPECT_TRUE(WaitKey(row.key, value ? L"1" : L"0"));
        EXPECT_EQ(Checked(box), checked);

        PutKey(row.key, value ? L"0" : L"1");
        ShowPage(row.page);
        bool shown = row.keepsCopy ? checked : !checked;
        EXPECT_TRUE(WaitFor([&] { return Checked(box) == shown; }, 3000));
        // A box that turned during the fill stored its new state again.
        EXPECT_EQ(Key(row.key), value ? L"0" : L"1");
    }
    EXPECT_TRUE(CloseByEsc());
}

// A recorder stands in for the browser: opened with the info bar's path,
// it writes its command line into that file.
TEST_F(SettingsTest, TheMainWindowFollowsTheItemBoxesAtOnce) {
    std::wstring recorder = Path(L"浏览器.exe");
    ASSERT_TRUE(CopyFileW(BuildPath(WQ_LAUNCH_RECORDER_EXE).c_str(), recorder.c_str(), FALSE));
    std::wstring out1 = Path(L"启动1.txt"), out2 = Path(L"启动2.txt"), page = Path(L"网页.txt");
    PutIni(L"TextFile\\常用_List.ini", L"[工具]\r\n一=" + recorder + L"\r\nA-一=\"" + out1 +
                                           L"\"\r\n二=" + recorder + L"\r\nA-二=\"" + out2 +
                                           L"\"\r\n页=" + page + L"\r\n");
    StartWith(L"HideForm=0\r\nRestore=1\r\nItems_Str=常用\r\nList=工具\r\n");
    ASSERT_TRUE(WaitForRows(3));
    auto changeBox = [&](int control, const wchar_t* key, const wchar_t* value) {
        ASSERT_NE(Open(), nullptr);
        ShowPage(kZr);
        Press(Item(kZr, control));
        EXPECT_TRUE(WaitKey(key, value));
        EXPECT_TRUE(CloseByEsc());
    };

    // Hover selection.
    changeBox(IDC_CHECK_MOV_INFO, L"MMInfo", L"1");
    MoveMouse(RowCentre(1));
    EXPECT_TRUE(WaitFor([&] { return SelectedRows() == std::vector<int>{1}; }, 3000));

    // A single click runs; the window stays, hide after a run being off.
    changeBox(IDC_CHECK_BCLICK_RUN, L"BClick", L"1");
    Xdotool(L"click 1");
    EXPECT_TRUE(WaitFor([&] { return Exists(out2); }));
    Sleep(300);
    EXPECT_TRUE(IsWindowVisible(main_));

    // Hide after a run.
    changeBox(IDC_CHECK_RUN_HIDE, L"HideForm", L"1");
    MoveMouse({1, 1});
    Settle();
    SelectOnly({0});
    Command(IDM_RUN_ITEM);
    EXPECT_TRUE(WaitFor([&] { return Exists(out1); }));
    EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(main_); }));
    Command(IDM_HIDE_OR_SHOW);
    ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(main_) != FALSE; }));

    // Deleting directly, then into the recycle bin again.
    TMyIni store(Path(L"TextFile\\Lists.ini"));
    changeBox(IDC_CHECK_RE, L"Restore", L"0");
    SelectOnly({1});
    Command(IDM_DELETE);
    ASSERT_TRUE(WaitForRows(2));
    EXPECT_FALSE(store.ValueExists(L"RestoreList", L"二"));
    changeBox(IDC_CHECK_RE, L"Restore", L"1");
    SelectOnly({0});
    Command(IDM_DELETE);
    ASSERT_TRUE(WaitForRows(1));
    EXPECT_TRUE(store.ValueExists(L"RestoreList", L"一"));

    // The browser: chosen in the file dialog, shown, stored, and used at once
    // for what the info bar shows as an address.
    ASSERT_NE(Open(), nullptr);
    ShowPage(kZr);
    Press(Item(kZr, IDC_WEBRUNEDIT_BROWSE));
    ASSERT_TRUE(ChooseFile(program_->Id(), recorder));
    EXPECT_TRUE(WaitKey(L"RunWeb", recorder));
    EXPECT_EQ(TextOf(Item(kZr, IDC_WEBRUNEDIT)), recorder);
    EXPECT_TRUE(CloseByEsc());
    SelectOnly({0});
    EXPECT_TRUE(WaitFor([&] { return TextOf(InfoControl(IDC_PATH_EDIT)) == page; }));
    ClickButton(InfoControl(IDC_PATH_BUTTON));
    EXPECT_TRUE(WaitFor([&] { return Exists(page); }));
}

TEST_F(SettingsTest, TheSideBarCaptionAndSoundsFollowAtOnceAndTheWindowIsSavedAsSet) {
    PutIni(L"TextFile\\Lists.ini",
           L"[BarList]\r\n常用=常用_List.ini\r\n[常用]\r\n一个名字相当长的列表="
           L"一个名字相当长的列表\r\n");
    PutFile(Path(L"WAV\\大项.wav"), "RIFF");
    PutFile(Path(L"WAV\\列表.wav"), "RIFF");
    StartWith(L"");
    int designed = WindowRect(SideBar()).right - WindowRect(SideBar()).left;
    ASSERT_NE(Open(), nullptr);

    // 基本设置: the side bar sizes itself to its captions at once; the
    // window's place is no longer kept, its size is.
    Press(Item(kSelf, IDC_CHECK_BAR_W));
    EXPECT_TRUE(WaitFor(
        [&] { return WindowRect(SideBar()).right - WindowRect(SideBar()).left > designed; }));
    Press(Item(kSelf, IDC_CHECK_FORM_XY));
    EXPECT_TRUE(WaitKey(L"BformXy", L"0"));
    Press(Item(kSelf, IDC_CHECK_SELF_WH));
    EXPECT_TRUE(WaitKey(L"SelfWH", L"1"));

    // 个性扩充: the caption's suffix, applied and taken back.
    ShowPage(kDiy);
    SetText(Item(kDiy, IDC_EDIT_CAPTION_DIY), L"·测试 2");
    Press(Item(kDiy, IDC_BUTTON_SET_CDIY));
    ExpectMessage(L"设置标题已扩充完毕.");
    EXPECT_EQ(TextOf(main_), L"Wq-Lunquo·测试 2");
    EXPECT_EQ(Key(L"CaptionDiy"), L"·测试 2");
    SetText(Item(kDiy, IDC_EDIT_CAPTION_DIY), L"");
    Press(Item(kDiy, IDC_BUTTON_SET_CDIY));
    ExpectMessage(L"标题扩充还原.");
    EXPECT_EQ(TextOf(main_), L"Wq-Lunquo");
    EXPECT_EQ(Key(L"CaptionDiy"), L"");

    // The bar sound is stored with its box at once; the list sound only when
    // its box acts next, and meanwhile it is the one in use.
    ASSERT_TRUE(Checked(Item(kDiy, IDC_CHECK_BAR_MUSIC)));
    Press(Item(kDiy, IDC_BUTTON_SBAR_MSC));
    ASSERT_TRUE(ChooseFile(program_->Id(), Path(L"WAV\\大项.wav")));
    EXPECT_TRUE(WaitKey(L"BARWAV", Path(L"WAV\\大项.wav")));
    EXPECT_EQ(Key(L"BBARWAV"), L"1");
    EXPECT_EQ(TextOf(Item(kDiy, IDC_EDIT_BARMSC)), Path(L"WAV\\大项.wav"));
    Press(Item(kDiy, IDC_BUTTON_SLIST_MSC));
    ASSERT_TRUE(ChooseFile(program_->Id(), Path(L"WAV\\列表.wav")));
    EXPECT_TRUE(
        WaitFor([&] { return TextOf(Item(kDiy, IDC_EDIT_LISTMSC)) == Path(L"WAV\\列表.wav"); }));
    EXPECT_EQ(Key(L"LISTWAV"), L"");
    SetText(Item(kDiy, IDC_EDIT_LISTMSC), L"");
    ShowPage(kDiy);
    EXPECT_EQ(TextOf(Item(kDiy, IDC_EDIT_LISTMSC)), Path(L"WAV\\列表.wav"));
    Press(Item(kDiy, IDC_CHECK_LIST_MUSIC));
    EXPECT_TRUE(WaitKey(L"LISTWAV", Path(L"WAV\\列表.wav")));
    EXPECT_EQ(Key(L"BLISTWAV"), L"0");
    EXPECT_TRUE(CloseByEsc());

    Exit();
    EXPECT_EQ(Key(L"MFX"), L"<absent>") << "the place is not kept";
    EXPECT_NE(Key(L"SelfW"), L"<absent>") << "the size is kept";
    EXPECT_EQ(Key(L"BarWidth"), L"<absent>") << "an automatic width is not saved";
}

// The boxes whose fill runs their action: autostart, monitoring, the buoy.
TEST_F(SettingsTest, FillsThatTurnABoxRunItsAction) {
    constexpr wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
    constexpr wchar_t kRunValue[] = L"Wq-Zr Dedaz";
    auto runEntry = [&]() -> std::wstring {
        wchar_t text[1024] = {};
        DWORD bytes = sizeof(text);
        if (RegGetValueW(HKEY_CURRENT_USER, kRunKey, kRunValue, RRF_RT_REG_SZ, nullptr, text,
                         &bytes) != ERROR_SUCCESS)
            return L"<absent>";
        return text;
    };
    auto putRunEntry = [&](const std::wstring& text) {
        RegSetKeyValueW(HKEY_CURRENT_USER, kRunKey, kRunValue, REG_SZ, text.c_str(),
                        static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    };
    RegDeleteKeyValueW(HKEY_CURRENT_USER, kRunKey, kRunValue);
    std::filesystem::create_directories(Path(L"FWDLL"));
    ASSERT_TRUE(CopyFileW(BuildPath(WQ_BUOY_DLL).c_str(), Path(L"FWDLL\\Buoy.dll").c_str(), FALSE));
    StartWith(L"BuoyDllPath=Buoy.dll\r\n");
    HWND buoy = WaitForVisibleWindow(L"TZR_BuoyForm", program_->Id());
    ASSERT_NE(buoy, nullptr);

    // No autostart value: showing the page writes none.
    ASSERT_NE(Open(), nullptr);
    EXPECT_FALSE(Checked(Item(kSelf, IDC_CHECK_AUTO_RUN)));
    EXPECT_EQ(runEntry(), L"<absent>");
    // A value left by an older folder: the box turns on and writes this one.
    putRunEntry(L"\"C:\\旧\\Zr_Start.exe\"");
    ShowPage(kSelf);
    std::wstring current = L"\"" + Path(L"Zr_Start.exe") + L"\"";
    EXPECT_TRUE(WaitFor([&] { return runEntry() == current; }));
    EXPECT_TRUE(WaitFor([&] { return Checked(Item(kSelf, IDC_CHECK_AUTO_RUN)); }));
    // Unticked the value goes; ticked it comes back.
    Press(Item(kSelf, IDC_CHECK_AUTO_RUN));
    EXPECT_TRUE(WaitFor([&] { return runEntry() == L"<absent>"; }));
    Press(Item(kSelf, IDC_CHECK_AUTO_RUN));
    EXPECT_TRUE(WaitFor([&] { return runEntry() == current; }));
    RegDeleteKeyValueW(HKEY_CURRENT_USER, kRunKey, kRunValue);

    // Monitoring on in the file, not started at start-up: the box turns on
    // and the monitor is asked to start, which stores the desktops.
    PutKey(L"Monitoring", L"1");
    ShowPage(kZr);
    EXPECT_TRUE(WaitFor([&] { return Checked(Item(kZr, IDC_CHECK_MONITORING)); }));
    EXPECT_TRUE(WaitFor([&] { return Key(L"Desktop1", L"Monitoring") != L"<absent>"; }));
    EXPECT_NE(Key(L"Desktop2", L"Monitoring"), L"<absent>");
    // Unticked, it says when that takes effect.
    Press(Item(kZr, IDC_CHECK_MONITORING));
    ExpectMessage(L"取消桌面监视需重新启动软件生效.");
    EXPECT_EQ(Key(L"Monitoring"), L"0");

    // The buoy runs: the box is on. Gone without the box, the next fill turns
    // the box off, which frees the buoy and stores that it is not shown.
    // A busy machine may take longer over the page than ShowPage waits.
    ShowPage(kBuoy);
    EXPECT_TRUE(WaitFor([&] { return Checked(Item(kBuoy, IDC_CHECK_BUOY_SHOW)); }));
    EXPECT_TRUE(WaitKey(L"BuoyVisible", L"1"));
    ASSERT_TRUE(IsWindow(buoy)) << "a box turned on beside a running buoy loads no second one";
    PostMessageW(buoy, WM_CLOSE, 0, 0);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(buoy); }));
    ShowPage(kBuoy);
    EXPECT_TRUE(WaitFor([&] { return !Checked(Item(kBuoy, IDC_CHECK_BUOY_SHOW)); }));
    EXPECT_TRUE(WaitKey(L"BuoyVisible", L"0"));
    EXPECT_TRUE(CloseByEsc());
}

TEST_F(SettingsTest, TheStartUpListAndTheSingleAddBarsAreChosenAndStored) {
    StartWith(L"WebItem=其他\r\n");
    ASSERT_NE(Open(), nullptr);
    ShowPage(kZr);
    HWND bars = Item(kZr, IDC_RBAR_CBOX), lists = Item(kZr, IDC_RLIST_CBOX);
    // Two bars or more: the first is chosen, with its first list.
    EXPECT_EQ(Entries(bars), (Names{L"常用", L"其他", L"空"}));
    EXPECT_EQ(Selection(bars), 0);
    EXPECT_EQ(Entries(lists), (Names{L"工具", L"网址"}));
    EXPECT_EQ(Selection(lists), 0);
    // Icon keys are not lists.
    Choose(bars, 1);
    EXPECT_TRUE(WaitFor([&] { return Entries(lists) == Names{L"收藏"}; }));
    // A bar without lists shows none, not the last bar's.
    Choose(bars, 2);
    EXPECT_TRUE(WaitFor([&] { return Entries(lists).empty(); }));
    Press(Item(kZr, IDC_BUTTON_SETRUNLIST));
    ExpectMessage(L"请选择一个列表.");
    EXPECT_EQ(Key(L"Items_Str"), L"<absent>");
    Choose(bars, 1);
    EXPECT_TRUE(WaitFor([&] { return Selection(lists) == 0; }));
    Press(Item(kZr, IDC_BUTTON_SETRUNLIST));
    ExpectMessage(L"设置已经保存.");
    EXPECT_EQ(Key(L"Items_Str"), L"其他");
    EXPECT_EQ(Key(L"List"), L"收藏");

    // Single add: nothing without a kind; a kind shows its bar.
    HWND kinds = Item(kZr, IDC_EDIT_ITEMS), target = Item(kZr, IDC_EDIT_LISTS);
    EXPECT_EQ(Entries(kinds), (Names{L"应用", L"网页", L"目录"}));
    EXPECT_EQ(Entries(target), (Names{L"常用", L"其他", L"空"}));
    SetText(target, L"常用");
    Press(Item(kZr, IDC_BUTTON_SUB_ADD_TO));
    EXPECT_EQ(WaitForMessageBox(program_->Id(), 800).box, nullptr);
    Choose(kinds, 1);
    EXPECT_TRUE(WaitFor([&] { return TextOf(target) == L"其他"; }));
    SetText(target, L"");
    Press(Item(kZr, IDC_BUTTON_SUB_ADD_TO));
    ExpectMessage(L"未选择大项.");
    EXPECT_EQ(Key(L"WebItem"), L"其他");
    SetText(target, L"常用");
    Press(Item(kZr, IDC_BUTTON_SUB_ADD_TO));
    ExpectMessage(L"设置已保存.");
    EXPECT_EQ(Key(L"WebItem"), L"常用");
    EXPECT_EQ(Key(L"AppItem"), L"<absent>");
    Choose(kinds, 0);
    EXPECT_TRUE(WaitFor([&] { return TextOf(target).empty(); }));

    // With a single bar in the store, none is chosen and no list is shown.
    PutIni(L"TextFile\\Lists.ini", L"[BarList]\r\n其他=其他_List.ini\r\n[其他]\r\n收藏=收藏\r\n");
    ShowPage(kZr);
    EXPECT_EQ(Entries(bars), Names{L"其他"});
    EXPECT_EQ(Selection(bars), -1);
    EXPECT_TRUE(Entries(lists).empty());
    Choose(bars, 0);
    EXPECT_TRUE(WaitFor([&] { return Entries(lists) == Names{L"收藏"}; }));
    EXPECT_TRUE(CloseByEsc());
}

// A window of the test's own that holds a hotkey, as another program would.
class HotKeyHolder {
  public:
    HotKeyHolder(UINT modifiers, UINT key) {
        window_ = CreateWindowExW(0, L"Static", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                  nullptr, nullptr);
        held_ = RegisterHotKey(window_, 1, modifiers, key);
    }
    ~HotKeyHolder() {
        UnregisterHotKey(window_, 1);
        DestroyWindow(window_);
    }
    HotKeyHolder(const HotKeyHolder&) = delete;
    HotKeyHolder& operator=(const HotKeyHolder&) = delete;
    bool Held() const { return held_; }

  private:
    HWND window_;
    bool held_;
};

class HotKeyRowTest : public SettingsTest {
  protected:
    HWND List() const { return Item(kSelf, IDC_HOTKEY_LIST); }
    HWND Field() const { return Item(kSelf, IDC_PHOTKEY); }
    HWND Button() const { return Item(kSelf, IDC_BUTTON_SET_HOTKEY); }
    WORD FieldValue() const {
        return static_cast<WORD>(SendMessageW(Field(), HKM_GETHOTKEY, 0, 0));
    }
    // The button's mode, kept in its tag: 0 set, 1 delete.
    LONG_PTR Mode() const { return GetWindowLongPtrW(Button(), GWLP_USERDATA); }
    // Button_SetHotkey's hint, from whichever of the pages' hint windows holds it.
    std::wstring Hint() const {
        constexpr size_t kChars = 256;
        RemoteBuffer buffer(program_->Handle(), sizeof(TTTOOLINFOW) + kChars * sizeof(wchar_t));
        for (HWND tip : TopLevelWindows(TOOLTIPS_CLASSW, program_->Id())) {
            TTTOOLINFOW tool{};
            tool.cbSize = sizeof(tool);
            tool.hwnd = Page(kSelf);
            tool.uId = reinterpret_cast<UINT_PTR>(Button());
            tool.lpszText = reinterpret_cast<wchar_t*>(buffer.Address() + sizeof(TTTOOLINFOW));
            buffer.Write(0, &tool, sizeof(tool));
            wchar_t text[kChars] = {};
            buffer.Write(sizeof(TTTOOLINFOW), text, sizeof(text));
            SendMessageW(tip, TTM_GETTEXTW, kChars, reinterpret_cast<LPARAM>(buffer.Address()));
            buffer.Read(sizeof(TTTOOLINFOW), text, sizeof(text) - sizeof(wchar_t));
            if (text[0]) return text;
        }
        return {};
    }
};

TEST_F(HotKeyRowTest, SetDeleteRefuseAndALetterAloneThatWorksAtOnce) {
    PutIni(L"TextFile\\Config.ini",
           L"[ZRFORM]\r\nMonitoring=0\r\nMMInfo=0\r\n"
           L"[HOTKEY]\r\nRUNLIST=Shift+Ctrl+F11\r\n");
    ASSERT_NE(Start(), nullptr);
    ASSERT_NE(Open(), nullptr);
    // Nothing chosen yet: the field holds Alt+A, the button sets.
    EXPECT_EQ(Selection(List()), -1);
    EXPECT_EQ(Entries(List()), (Names{L"主窗口显示/隐藏", L"运行信息栏Lunquo", L"运行列表"}));
    EXPECT_EQ(FieldValue(), MAKEWORD('A', HOTKEYF_ALT));
    EXPECT_EQ(Mode(), 0);
    EXPECT_EQ(Hint(), L"删除或者注册热键.");
    Press(Button());
    ExpectMessage(L"未选择设置热键项目.");

    // A stored combination shows, and the button deletes it.
    Choose(List(), 2);
    EXPECT_TRUE(WaitFor([&] { return Mode() == 1; }));
    EXPECT_EQ(FieldValue(), MAKEWORD(VK_F11, HOTKEYF_SHIFT | HOTKEYF_CONTROL));
    EXPECT_EQ(Hint(), L"删除热键.");
    Press(Button());
    ExpectMessage(L"已经删除热键.");
    EXPECT_EQ(Key(L"RUNLIST", L"HOTKEY"), L"<absent>");
    EXPECT_EQ(FieldValue(), 0);
    EXPECT_EQ(Mode(), 0);
    EXPECT_EQ(Hint(), L"设置热键.");
    Press(Button());
    ExpectMessage(L"未按下热键键值.");

    // A combination another program holds is refused: nothing is stored.
    HotKeyHolder holder(MOD_CONTROL | MOD_ALT, 'W');
    ASSERT_TRUE(holder.Held());
    Choose(List(), 0);
    SendMessageW(Field(), HKM_SETHOTKEY, MAKEWORD('W', HOTKEYF_CONTROL | HOTKEYF_ALT), 0);
    Press(Button());
    ExpectMessage(L"这个热键已被其他程序占用, 请换一个组合键.");
    EXPECT_EQ(Key(L"QSHOTKEY", L"HOTKEY"), L"<absent>");
    EXPECT_EQ(Mode(), 0);

    // A letter typed alone becomes Alt with the letter, registered and stored.
    RECT field = WindowRect(Field());
    MoveMouse({(field.left + field.right) / 2, (field.top + field.bottom) / 2});
    Settle();
    Xdotool(L"click 1");
    Settle();
    Xdotool(L"key q");
    EXPECT_TRUE(WaitFor([&] { return FieldValue() == MAKEWORD('Q', HOTKEYF_ALT); }, 5000));
    Press(Button());
    ExpectMessage(L"热键设置完毕.");
    EXPECT_EQ(Key(L"QSHOTKEY", L"HOTKEY"), L"Alt+Q");
    EXPECT_EQ(Mode(), 1);
    EXPECT_TRUE(CloseByEsc());

    // It works at once: the show/hide hotkey, pressed in the main window
    // (its empty list view takes the click), hides it.
    RECT window = WindowRect(main_);
    Xdotool(L"mousemove " + std::to_wstring(window.left + 300) + L" " +
            std::to_wstring(window.top + 300) + L" click 1");
    Settle();
    Xdotool(L"key alt+q");
    EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(main_); }, 5000));
    Command(IDM_HIDE_OR_SHOW);
    ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(main_) != FALSE; }));

    // The same click again deletes it, and the hotkey is free again.
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Mode(), 1);
    Press(Button());
    ExpectMessage(L"已经删除热键.");
    EXPECT_EQ(Key(L"QSHOTKEY", L"HOTKEY"), L"<absent>");
    EXPECT_TRUE(CloseByEsc());
    HotKeyHolder after(MOD_ALT, 'Q');
    EXPECT_TRUE(after.Held()) << "the program still holds Alt+Q";

    // A hotkey still set at exit takes its global atom along.
    ASSERT_NE(Open(), nullptr);
    Choose(List(), 1);
    SendMessageW(Field(), HKM_SETHOTKEY, MAKEWORD(VK_F9, HOTKEYF_CONTROL | HOTKEYF_ALT), 0);
    Press(Button());
    ExpectMessage(L"热键设置完毕.");
    EXPECT_EQ(Key(L"RUNHOTKEY", L"HOTKEY"), L"Ctrl+Alt+F9");
    EXPECT_NE(GlobalFindAtomW(L"RUNHOTKEY"), 0);
    EXPECT_TRUE(CloseByEsc());
    Exit();
    EXPECT_EQ(GlobalFindAtomW(L"RUNHOTKEY"), 0);
}

// The stand-in SysMenu.dll records each call with the registry values it
// finds, and answers the status the test writes beside it.
class SysMenuRowTest : public SettingsTest {
  protected:
    static constexpr wchar_t kKey[] = L"SOFTWARE\\Wq_Zr Dedaz";

    void SetUp() override {
        SettingsTest::SetUp();
        ForgetValues();
        ASSERT_TRUE(CopyFileW(BuildPath(WQ_SYS_MENU_STUB_DLL).c_str(), Path(L"SysMenu.dll").c_str(),
                              FALSE));
        StartWith(L"");
        ASSERT_NE(Open(), nullptr);
        ShowPage(kZr);
    }
    void TearDown() override {
        ForgetValues();
        SettingsTest::TearDown();
    }
    // Also after a test that left the machine's key read-only.
    static void ForgetValues() {
        MakeKeyWritable(HKEY_LOCAL_MACHINE, kKey);
        RegDeleteTreeW(HKEY_LOCAL_MACHINE, kKey);
        RegDeleteTreeW(HKEY_CURRENT_USER, kKey);
    }
    static std::wstring Value(HKEY root, const wchar_t* name) {
        wchar_t text[1024] = {};
        DWORD bytes = sizeof(text);
        if (RegGetValueW(root, kKey, name, RRF_RT_REG_SZ, nullptr, text, &bytes) != ERROR_SUCCESS)
            return L"<absent>";
        return text;
    }
    HWND Name() const { return Item(kZr, IDC_EDIT_SYSMENUNAME); }
    // The question, answered with `button`.
    void Ask(int button) const {
        Press(Item(kZr, IDC_BUTTON_SET_SYSMENU));
        MessageBoxSeen seen = WaitForMessageBox(program_->Id());
        ASSERT_NE(seen.box, nullptr);
        EXPECT_EQ(seen.caption, L"Wq-Lunquo");
        EXPECT_TRUE(seen.Says(L"创建系统菜单项, 选择是.删除系统菜单项, 选择否."));
        EXPECT_TRUE(Answer(seen, button));
    }
    std::string Calls() const { return GetFile(Path(L"sys_menu_calls.txt")); }
    void AnswerStatus(int status) const {
        PutFile(Path(L"sys_menu_status.txt"), std::to_string(status));
    }
};

TEST_F(SysMenuRowTest, RegisteringTwiceKeepsTheSecondCaptionAndRemovingKeepsIt) {
    std::string store = WideToUtf8(Path(L"TextFile\\Lists.ini"));
    EXPECT_EQ(TextOf(Name()), L"添加到 → Wq-Lunquo");

    SetText(Name(), L"");
    Press(Item(kZr, IDC_BUTTON_SET_SYSMENU));
    ExpectMessage(L"请输入一个菜单名称.");

    SetText(Name(), L"加入甲");
    Ask(IDYES);
    ExpectMessage(L"系统右键菜单注册成功.");
    SetText(Name(), L"加入乙");
    Ask(IDYES);
    ExpectMessage(L"系统右键菜单注册成功.");
    EXPECT_EQ(Value(HKEY_LOCAL_MACHINE, L"MenuName"), L"加入乙");
    EXPECT_EQ(Value(HKEY_LOCAL_MACHINE, L"FileConfig"), Path(L"TextFile\\Lists.ini"));
    Ask(IDCANCEL);
    Ask(IDNO);
    ExpectMessage(L"系统右键菜单删除成功.");
    // The module found the values written before each registration.
    EXPECT_EQ(Calls(), "register|加入甲|" + store + "\nregister|加入乙|" + store +
                           "\nunregister|加入乙|" + store + "\n");
    EXPECT_EQ(Value(HKEY_LOCAL_MACHINE, L"MenuName"), L"加入乙");
    SetText(Name(), L"");
    ShowPage(kZr);
    EXPECT_EQ(TextOf(Name()), L"加入乙");

    AnswerStatus(1);
    Ask(IDYES);
    ExpectMessage(L"系统右键菜单注册失败.");
    Ask(IDNO);
    ExpectMessage(L"系统右键菜单删除失败.");
    EXPECT_TRUE(CloseByEsc());
}

// The per-machine key refuses writes, as it does without administrator
// rights: the values go to the same path under the user's key.
TEST_F(SysMenuRowTest, WithoutRightsOnTheMachineKeyTheValuesGoToTheUsersKey) {
    ASSERT_EQ(RegSetKeyValueW(HKEY_LOCAL_MACHINE, kKey, L"MenuName", REG_SZ, L"旧", 4),
              ERROR_SUCCESS);
    ASSERT_TRUE(MakeKeyReadOnly(HKEY_LOCAL_MACHINE, kKey));
    HKEY probe = nullptr;
    ASSERT_NE(RegOpenKeyExW(HKEY_LOCAL_MACHINE, kKey, 0, KEY_SET_VALUE, &probe), ERROR_SUCCESS)
        << "the key still takes writes";

    ShowPage(kZr);
    EXPECT_EQ(TextOf(Name()), L"旧");
    SetText(Name(), L"加入丙");
    Ask(IDYES);
    ExpectMessage(L"系统右键菜单注册成功.");
    EXPECT_EQ(Value(HKEY_CURRENT_USER, L"MenuName"), L"加入丙");
    EXPECT_EQ(Value(HKEY_CURRENT_USER, L"FileConfig"), Path(L"TextFile\\Lists.ini"));
    EXPECT_EQ(Value(HKEY_LOCAL_MACHINE, L"MenuName"), L"旧");
    // Readers look under the user's key first: the module and the page.
    EXPECT_NE(Calls().find("register|加入丙|"), std::string::npos) << Calls();
    SetText(Name(), L"");
    ShowPage(kZr);
    EXPECT_EQ(TextOf(Name()), L"加入丙");

    // Writable again: the values go per machine, and the user's copies that
    // would hide them go.
    MakeKeyWritable(HKEY_LOCAL_MACHINE, kKey);
    SetText(Name(), L"加入丁");
    Ask(IDYES);
    ExpectMessage(L"系统右键菜单注册成功.");
    EXPECT_EQ(Value(HKEY_LOCAL_MACHINE, L"MenuName"), L"加入丁");
    EXPECT_EQ(Value(HKEY_CURRENT_USER, L"MenuName"), L"<absent>");
    EXPECT_EQ(Value(HKEY_CURRENT_USER, L"FileConfig"), L"<absent>");
    EXPECT_TRUE(CloseByEsc());
}

TEST_F(SysMenuRowTest, AMissingModuleOrOneWithoutTheFunctionsIsReported) {
    ASSERT_TRUE(DeleteFileW(Path(L"SysMenu.dll").c_str()));
    Ask(IDYES);
    ExpectMessage(L"找不到系统右键菜单模块 SysMenu.dll, 或者它无法加载.");
    // The values were written all the same, before the module was looked for.
    EXPECT_EQ(Value(HKEY_LOCAL_MACHINE, L"MenuName"), L"添加到 → Wq-Lunquo");
    ASSERT_TRUE(
        CopyFileW(BuildPath(WQ_MONITORING_DLL).c_str(), Path(L"SysMenu.dll").c_str(), FALSE));
    Ask(IDNO);
    ExpectMessage(L"SysMenu.dll 不是系统右键菜单模块.");
    EXPECT_TRUE(CloseByEsc());
}

TEST_F(SettingsTest, TheBuoyPageChangesTheRunningBuoy) {
    std::filesystem::create_directories(Path(L"FWDLL"));
    ASSERT_TRUE(CopyFileW(BuildPath(WQ_BUOY_DLL).c_str(), Path(L"FWDLL\\Buoy.dll").c_str(), FALSE));
    ASSERT_TRUE(
        CopyFileW(BuildPath(WQ_MONITORING_DLL).c_str(), Path(L"FWDLL\\别的.dll").c_str(), FALSE));
    ASSERT_TRUE(CopyFileW(BuildPath(WQ_BUOY_PICTURE).c_str(), Path(L"Images\\BUOY\\蓝.png").c_str(),
                          FALSE));
    ASSERT_TRUE(DeleteFileW(Path(L"Images\\BUOY\\WQBUOY.png").c_str()));
    StartWith(L"BuoyDllPath=Buoy.dll\r\nBuoyABValue=0\r\n");
    HWND buoy = WaitForVisibleWindow(L"TZR_BuoyForm", program_->Id());
    ASSERT_NE(buoy, nullptr);
    ASSERT_TRUE(GetWindowLongPtrW(buoy, GWL_EXSTYLE) & WS_EX_TOPMOST);
    ASSERT_NE(Open(), nullptr);
    Press(PageButton(form_, kBuoy));
    // Neither a stored nor the default picture.
    ExpectMessage(L"默认浮标底图文件丢失.");
    EXPECT_TRUE(WaitFor(
        [&] { return TextOf(Item(kBuoy, IDC_EDIT_BUOY_DLL)) == Path(L"FWDLL\\Buoy.dll"); }));
    HWND slider = Item(kBuoy, IDC_SET_BUOY_ABV);
    EXPECT_EQ(SendMessageW(slider, TBM_GETPOS, 0, 0), 255) << "opacity 0";
    EXPECT_TRUE(Checked(Item(kBuoy, IDC_CHECK_BUOY_SHOW)));

    // Released at 0, the slider makes the buoy opaque.
    SendMessageW(slider, TBM_SETPOS, TRUE, 0);
    PostMessageW(Page(kBuoy), WM_HSCROLL, TB_ENDTRACK, reinterpret_cast<LPARAM>(slider));
    EXPECT_TRUE(WaitKey(L"BuoyABValue", L"255"));

    Press(Item(kBuoy, IDC_CHECK_BUOY_IM));
    EXPECT_TRUE(WaitKey(L"BuoyStayOnTop", L"0"));
    EXPECT_TRUE(WaitFor([&] { return !(GetWindowLongPtrW(buoy, GWL_EXSTYLE) & WS_EX_TOPMOST); }));

    Press(Item(kBuoy, IDC_EDIT_BUOY_IMG_BROWSE));
    ASSERT_TRUE(ChooseFile(program_->Id(), Path(L"Images\\BUOY\\蓝.png")));
    EXPECT_TRUE(WaitKey(L"BuoyImage", Path(L"Images\\BUOY\\蓝.png")));
    EXPECT_EQ(TextOf(Item(kBuoy, IDC_EDIT_BUOY_IMG)), Path(L"Images\\BUOY\\蓝.png"));

    Press(Item(kBuoy, IDC_CHECK_BUOY_SHOW));
    EXPECT_TRUE(WaitKey(L"BuoyVisible", L"0"));
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(buoy); }));
    Press(Item(kBuoy, IDC_CHECK_BUOY_SHOW));
    EXPECT_TRUE(WaitKey(L"BuoyVisible", L"1"));
    buoy = WaitForVisibleWindow(L"TZR_BuoyForm", program_->Id());
    EXPECT_NE(buoy, nullptr);

    // A module that is no buoy: its own message, no buoy, the stored module stays.
    Press(Item(kBuoy, IDC_EDIT_BUOY_DLL_BROWSE));
    ASSERT_TRUE(ChooseFile(program_->Id(), Path(L"FWDLL\\别的.dll")));
    ExpectMessage(L"这不是一个浮标DLL文件, 请选择正确的浮标DLL文件.");
    EXPECT_TRUE(WaitFor([&] { return TextOf(Item(kBuoy, IDC_EDIT_BUOY_DLL)).empty(); }));
    EXPECT_TRUE(WaitFor([&] { return TopLevelWindows(L"TZR_BuoyForm", program_->Id()).empty(); }));
    EXPECT_EQ(Key(L"BuoyDllPath"), L"Buoy.dll");
    // The buoy module chosen again shows the buoy and is stored.
    Press(Item(kBuoy, IDC_EDIT_BUOY_DLL_BROWSE));
    ASSERT_TRUE(ChooseFile(program_->Id(), Path(L"FWDLL\\Buoy.dll")));
    EXPECT_TRUE(WaitKey(L"BuoyDllPath", Path(L"FWDLL\\Buoy.dll")));
    EXPECT_NE(WaitForVisibleWindow(L"TZR_BuoyForm", program_->Id()), nullptr);
    EXPECT_TRUE(CloseByEsc());
}

// The item list's colours, as the skin engine handed them to the control:
// background and text.
using ListColors = std::pair<COLORREF, COLORREF>;

ListColors ColorsOf(const skin::Look& look) {
    auto color = [](skin::Rgb c) { return RGB(skin::RedOf(c), skin::GreenOf(c), skin::BlueOf(c)); };
    return {color(look.list), color(look.listText)};
}

std::wstring ShippedSkin(const wchar_t* name) {
    return BuildPath(WQ_BUILT_SKINS) + L"\\" + name + L".skn";
}

class SkinTest : public SettingsTest {
  protected:
    static ListColors ColorsOfSkin(const wchar_t* name) {
        std::optional<skin::Look> look = skin::ParseSkin(GetFile(ShippedSkin(name)));
        EXPECT_TRUE(look) << "shipped skin " << WideToUtf8(name);
        return ColorsOf(look.value_or(skin::BuiltInLook()));
    }
    void PutSkin(const wchar_t* name) {
        std::filesystem::create_directories(Path(L"Skins"));
        ASSERT_TRUE(CopyFileW(ShippedSkin(name).c_str(),
                              Path(L"Skins\\" + std::wstring(name) + L".skn").c_str(), FALSE));
    }
    // Where a part of the main window is, in its client coordinates.
    RECT PlaceOf(int id) const {
        RECT rect;
        GetWindowRect(Control(id), &rect);
        MapWindowPoints(nullptr, main_, reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }
    ListColors Shown() const {
        return {static_cast<COLORREF>(SendMessageW(FileList(), LVM_GETBKCOLOR, 0, 0)),
                static_cast<COLORREF>(SendMessageW(FileList(), LVM_GETTEXTCOLOR, 0, 0))};
    }
};

// A bare file name is looked for in Skins\; a missing or damaged file leaves
// the built-in look.
TEST_F(SkinTest, TheStoredSkinIsAppliedAtStart) {
    PutSkin(L"BlackBrilliant");
    std::string good = GetFile(Path(L"Skins\\BlackBrilliant.skn"));
    PutFile(Path(L"Skins\\cut.skn"), good.substr(0, good.size() / 2));
    PutFile(Path(L"Skins\\noise.skn"), std::string(300, '\x5A'));
    struct Case {
        const wchar_t* skin;
        ListColors expected;
    } cases[] = {
        {L"BlackBrilliant.skn", ColorsOfSkin(L"BlackBrilliant")},
        {L"cut.skn", ColorsOf(skin::BuiltInLook())},
        {L"noise.skn", ColorsOf(skin::BuiltInLook())},
        {L"missing.skn", ColorsOf(skin::BuiltInLook())},
    };
    ASSERT_NE(cases[0].expected, cases[1].expected);
    for (const Case& c : cases) {
        SCOPED_TRACE(WideToUtf8(c.skin));
        StartWith(std::wstring(L"Skin=") + c.skin + L"\r\n");
        EXPECT_EQ(Shown(), c.expected);
        Exit();
    }
}

// The skin's rows reach the main window's layout: its caption pushes the
// menu bar down, and the menu and tool bars take its heights (at 96 DPI).
TEST_F(SkinTest, TheSkinsRowsPlaceTheMainWindowsParts) {
    PutSkin(L"BlackBrilliant");
    StartWith(L"");
    RECT builtInMenu = PlaceOf(IDC_MENU_BAR), builtInTools = PlaceOf(IDC_TOOL_BAR);
    Exit();
    StartWith(L"Skin=BlackBrilliant.skn\r\n");
    RECT menu = PlaceOf(IDC_MENU_BAR), tools = PlaceOf(IDC_TOOL_BAR);
    Exit();
    EXPECT_EQ(builtInTools.bottom - builtInTools.top, 28);
    EXPECT_EQ(menu.top - builtInMenu.top, 36 - 30) << "the caption's height";
    EXPECT_GE(menu.bottom - menu.top, 26);
    EXPECT_EQ(tools.bottom - tools.top, 30);
    EXPECT_EQ(tools.top, menu.bottom);
}

TEST_F(SkinTest, ASkinIsPreviewedAndAppliedOnlyWhenItsFileExists) {
    std::filesystem::create_directories(Path(L"Images\\SKINIMG"));
    for (const wchar_t* name : {L"ipx", L"VisionEx"})
        ASSERT_TRUE(CopyFileW(BuildPath(WQ_SKIN_PREVIEW).c_str(),
                              Path(L"Images\\SKINIMG\\" + std::wstring(name) + L".jpg").c_str(),
                              FALSE));
    PutSkin(L"ipx");
    std::wstring stored = Path(L"Skins\\VisionEx.skn");
    StartWith(L"Skin=" + stored + L"\r\n");
    const ListColors builtIn = ColorsOf(skin::BuiltInLook());
    EXPECT_EQ(Shown(), builtIn);  // the stored skin's file is missing
    ASSERT_NE(Open(), nullptr);
    ShowPage(kSkin);
    HWND list = Item(kSkin, IDC_SKIN_LIST), preview = Item(kSkin, IDC_SKIN_IMG);
    auto picture = [&] { return SendMessageW(preview, STM_GETIMAGE, IMAGE_BITMAP, 0); };
    EXPECT_EQ(Entries(list).size(), 16u);
    EXPECT_EQ(Entries(list)[9], L"ipx");
    // The fill shows the stored skin's picture and chooses nothing.
    EXPECT_NE(picture(), 0);
    EXPECT_EQ(Selection(list), -1);
    RECT area;
    GetClientRect(preview, &area);
    EXPECT_EQ(area.right, 427);
    EXPECT_EQ(area.bottom, 255);

    // Nothing chosen, or a skin with neither picture nor file: nothing changes.
    LRESULT shown = picture();
    Press(Item(kSkin, IDC_BUTTON_SETSKIN));
    Choose(list, 10);  // Laconic
    Press(Item(kSkin, IDC_BUTTON_SETSKIN));
    Sleep(500);
    EXPECT_EQ(Key(L"Skin"), stored);
    EXPECT_EQ(picture(), shown);
    EXPECT_EQ(Shown(), builtIn);

    Choose(list, 9);  // ipx
    EXPECT_TRUE(WaitFor([&] { return picture() != shown; }));
    const LONG builtInMenuTop = PlaceOf(IDC_MENU_BAR).top;
    Press(Item(kSkin, IDC_BUTTON_SETSKIN));
    EXPECT_TRUE(WaitKey(L"Skin", Path(L"Skins\\ipx.skn")));
    // At once, while the dialog is still open, and again at the next start;
    // ipx's caption is 2 pixels lower than the built-in one.
    EXPECT_TRUE(WaitFor([&] { return Shown() == ColorsOfSkin(L"ipx"); }));
    EXPECT_TRUE(WaitFor([&] { return PlaceOf(IDC_MENU_BAR).top == builtInMenuTop - 2; }));
    EXPECT_TRUE(IsWindowVisible(main_));
    EXPECT_TRUE(CloseByEsc());
    Exit();
    ASSERT_NE(Start(), nullptr);
    EXPECT_EQ(Shown(), ColorsOfSkin(L"ipx"));
}

}  // namespace
}  // namespace wq
