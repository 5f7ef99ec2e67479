// End to end: Help.exe shows the guide's chapters in its tree and the chosen
// page in its pane, answers Tab and Esc, and wears the program's skin; the
// main window starts it from the
// program folder by its 帮助文档 command and by F1 (a recorder stands in
// for it there, to prove what was started and where).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "core/help/help_guide.h"
#include "core/skin/skin_file.h"
#include "main_window_fixture.h"

namespace wq {
namespace {

std::vector<help::HelpPage> SourceGuide() {
    std::ifstream in(std::filesystem::path(BuildPath(WQ_HELP_GUIDE)), std::ios::binary);
    return help::ParseHelpGuide(std::string(std::istreambuf_iterator<char>(in), {}));
}

std::wstring WithoutCr(std::wstring text) {
    std::erase(text, L'\r');
    return text;
}

class HelpViewerTest : public ::testing::Test {
  protected:
    // SetUp starts the viewer with the build folder as its working folder, waits for a visible
    // WqHelpForm window owned by that process, then finds the tree and pane by control id. If any
    // ASSERT here fails, gtest skips the test body.
    void SetUp() override {
        viewer_ = std::make_unique<Process>(BuildPath(WQ_HELP_EXE), BuildPath(WQ_BUILD_DIR));
        ASSERT_TRUE(viewer_->Started());
        window_ = WaitForVisibleWindow(L"WqHelpForm", viewer_->Id());
        ASSERT_NE(window_, nullptr);
        tree_ = GetDlgItem(window_, kTreeId);
        pane_ = GetDlgItem(window_, kPaneId);
    }

    // Item texts and handles are read in the viewer's memory.
    std::wstring ItemText(HTREEITEM item) const {
        // The tree lives in another process, so TVM_GETITEMW needs its TVITEMW and text buffer in
        // that process's memory. One remote block holds the struct at offset 0, with 512 wide
        // characters right after it, and pszText points into that block.
        HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE,
                                     FALSE, viewer_->Id());
        RemoteBuffer remote(process, sizeof(TVITEMW) + 512 * sizeof(wchar_t));
        TVITEMW item_{};
        item_.mask = TVIF_TEXT;
        item_.hItem = item;
        item_.pszText = reinterpret_cast<wchar_t*>(remote.Address() + sizeof(TVITEMW));
        item_.cchTextMax = 512;
        remote.Write(0, &item_, sizeof(item_));
        SendMessageW(tree_, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(remote.Address()));
        wchar_t text[512] = {};
        // Only 1022 bytes are copied back, so the last local wchar_t stays zero and the string is
        // always terminated, even at the 512-character limit.
        remote.Read(sizeof(TVITEMW), text, sizeof(text) - sizeof(wchar_t));
        CloseHandle(process);
        return text;
    }
    // Children walks one level: the root items when parent is null, otherwise the first child,
    // then TVGN_NEXT siblings until the tree returns null. The result is in display order, which
    // the test compares position by position with the guide.
    std::vector<HTREEITEM> Children(HTREEITEM parent) const {
        std::vector<HTREEITEM> items;
        auto next = [&](UINT how, HTREEITEM from) {
            return reinterpret_cast<HTREEITEM>(
                SendMessageW(tree_, TVM_GETNEXTITEM, how, reinterpret_cast<LPARAM>(from)));
        };
        for (HTREEITEM item = parent ? next(TVGN_CHILD, parent) : next(TVGN_ROOT, nullptr); item;
             item = next(TVGN_NEXT, item))
            items.push_back(item);
        return items;
    }
    std::wstring PaneText() const {
        // The buffer is one longer than the reported length to leave room for the terminator. The
        // resize then cuts at the first null in case fewer characters arrived.
        std::wstring text(SendMessageW(pane_, WM_GETTEXTLENGTH, 0, 0) + 1, L'\0');
        SendMessageW(pane_, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
        text.resize(wcslen(text.c_str()));
        return WithoutCr(text);
    }
    bool PaneShows(const help::HelpPage& page) const {
        // Both sides pass through WithoutCr, so the pane's line breaks and the rendered page's
        // line breaks compare equal whichever form each uses.
        std::wstring expected = WithoutCr(help::RenderHelpPage(page).text);
        // The pane is refilled only after the viewer handles the selection, so this polls through
        // WaitFor instead of reading once.
        return WaitFor([&] { return PaneText() == expected; });
    }
    HWND Focus() const {
        GUITHREADINFO info{};
        info.cbSize = sizeof(info);
        // GetFocus only reports the calling thread's focus, so the focus inside the viewer is read
        // from its window thread's GUI info.
        GetGUIThreadInfo(GetWindowThreadProcessId(window_, nullptr), &info);
        return info.hwndFocus;
    }
    void PostKey(WPARAM key) const {
        // The key goes to whichever control holds focus at that moment. The key-up lParam
        // 0xC0000001 sets the previous-state and transition bits, as a real release carries them,
        // with a repeat count of 1.
        PostMessageW(Focus(), WM_KEYDOWN, key, 1);
        PostMessageW(Focus(), WM_KEYUP, key, 0xC0000001);
    }

    // These ids must match the viewer's tree and pane. HelpSkinTest repeats 1001 for the tree as a
    // literal.
    static constexpr int kTreeId = 1001, kPaneId = 1002;
    std::unique_ptr<Process> viewer_;
    HWND window_ = nullptr, tree_ = nullptr, pane_ = nullptr;
};

TEST_F(HelpViewerTest, TheTreeHoldsEveryChapterAndSectionAndThePaneTheChosenPage) {
    const std::vector<help::HelpPage> guide = SourceGuide();
    // Pinning the count at 9 keeps the fixed index 6 used below within range.
    ASSERT_EQ(guide.size(), 9u);
    EXPECT_EQ(TextOf(window_), L"Wq-Lunquo 帮助");

    std::vector<HTREEITEM> chapters = Children(nullptr);
    ASSERT_EQ(chapters.size(), guide.size());
    for (size_t c = 0; c < guide.size(); ++c) {
        EXPECT_EQ(ItemText(chapters[c]), guide[c].title);
        std::vector<HTREEITEM> sections = Children(chapters[c]);
        ASSERT_EQ(sections.size(), guide[c].sections.size()) << WideToUtf8(guide[c].title);
        for (size_t s = 0; s < sections.size(); ++s)
            EXPECT_EQ(ItemText(sections[s]), guide[c].sections[s].title);
    }
    EXPECT_TRUE(PaneShows(guide[0]));

    // The section "撤销一次恢复" of "备份与恢复".
    const help::HelpPage& chapter = guide[6];
    // back() is the last section of chapter 6. Selecting it with TVGN_CARET acts like the user
    // choosing it, and the pane must then show that section, not its chapter.
    HTREEITEM section = Children(chapters[6]).back();
    SendMessageW(tree_, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(section));
    EXPECT_TRUE(PaneShows(chapter.sections.back()));
    EXPECT_NE(PaneText().find(L"恢复前备份.wqibu"), std::wstring::npos);
}

TEST_F(HelpViewerTest, ArrowsChangeThePageTabGoesToThePaneAndEscCloses) {
    const std::vector<help::HelpPage> guide = SourceGuide();
    ASSERT_TRUE(WaitFor([&] { return Focus() == tree_; }));
    PostKey(VK_DOWN);
    // After one Down the pane must show the first section of the first chapter, so the tree has to
    // start on that chapter with its sections shown below it.
    EXPECT_TRUE(PaneShows(guide[0].sections[0]));
    PostKey(VK_TAB);
    EXPECT_TRUE(WaitFor([&] { return Focus() == pane_; }));
    PostKey(VK_TAB);
    EXPECT_TRUE(WaitFor([&] { return Focus() == tree_; }));
    PostKey(VK_ESCAPE);
    // Esc passes only if the whole process ends within the timeout, not if the window merely
    // hides.
    EXPECT_EQ(WaitForSingleObject(viewer_->Handle(), kTimeoutMs), WAIT_OBJECT_0);
}

// The main window's ways to the help, with a recorder as Help.exe.
class HelpCommandTest : public MainWindowTest {
  protected:
    // The launch recorder is copied in as Help.exe, so starting help leaves a record instead of a
    // window. The ini files are written before Start so the program finds them when it runs.
    void SetUp() override {
        MainWindowTest::SetUp();
        ASSERT_TRUE(
            CopyFileW(BuildPath(WQ_LAUNCH_RECORDER_EXE).c_str(), Path(L"Help.exe").c_str(), FALSE));
        PutIni(L"TextFile\\Lists.ini", L"[BarList]\r\n");
        PutIni(L"TextFile\\Config.ini", L"[ZRFORM]\r\nMonitoring=0\r\n");
        ASSERT_NE(Start(), nullptr);
    }
    // The recorder writes its command line into its working folder.
    bool HelpStarted() const {
        const std::wstring record = Path(L"recorder_started.txt");
        if (!WaitForText(record)) return false;
        std::wstring line = Utf16LeToWide(GetFile(record));
        // The match needs the full Help.exe path of the program folder, which proves the copy
        // there was started rather than one elsewhere.
        return line.find(Path(L"Help.exe")) != std::wstring::npos;
    }
};

// Help.exe in a program folder of its own, reading its configuration.
class HelpSkinTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        ASSERT_TRUE(CopyFileW(BuildPath(WQ_HELP_EXE).c_str(), Path(L"Help.exe").c_str(), FALSE));
    }
    // The contents' background and text colours.
    std::pair<COLORREF, COLORREF> TreeColours() {
        // Each call starts a fresh viewer working in the program folder, so it reads the
        // Config.ini written just before. It then closes the viewer and waits for it to exit, so
        // the next case never meets a running viewer.
        Process viewer(Path(L"Help.exe"), Path(L""));
        HWND window = WaitForVisibleWindow(L"WqHelpForm", viewer.Id());
        // With no window this returns a zero pair, which the caller's comparison then reports.
        if (!window) return {};
        HWND tree = GetDlgItem(window, 1001);
        std::pair colours{static_cast<COLORREF>(SendMessageW(tree, TVM_GETBKCOLOR, 0, 0)),
                          static_cast<COLORREF>(SendMessageW(tree, TVM_GETTEXTCOLOR, 0, 0))};
        PostMessageW(window, WM_CLOSE, 0, 0);
        viewer.WaitForExit();
        return colours;
    }
    static COLORREF ColourOf(skin::Rgb c) {
        // The tree messages return COLORREF, so the skin's Rgb is rebuilt from its three channels
        // for comparison.
        return RGB(skin::RedOf(c), skin::GreenOf(c), skin::BlueOf(c));
    }
};

TEST_F(HelpSkinTest, TheContentsWearTheProgramsSkin) {
    std::filesystem::create_directories(Path(L"Skins"));
    std::wstring skinFile = BuildPath(WQ_BUILT_SKINS) + L"\\BlackBrilliant.skn";
    ASSERT_TRUE(CopyFileW(skinFile.c_str(), Path(L"Skins\\BlackBrilliant.skn").c_str(), FALSE));
    std::optional<skin::Look> look = skin::ParseSkin(GetFile(skinFile));
    ASSERT_TRUE(look);
    const skin::Look builtIn = skin::BuiltInLook();
    // A skin that is present gives its side-bar colours. Both an absent Skin key and one naming a
    // missing file must fall back to the built-in look.
    struct Case {
        const wchar_t* config;
        skin::Rgb background, text;
    } cases[] = {
        {L"Skin=BlackBrilliant.skn\r\n", look->sideBar, look->sideBarText},
        {L"", builtIn.sideBar, builtIn.sideBarText},
        {L"Skin=missing.skn\r\n", builtIn.sideBar, builtIn.sideBarText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(WideToUtf8(c.config));
        PutIni(L"TextFile\\Config.ini", std::wstring(L"[ZRFORM]\r\n") + c.config);
        EXPECT_EQ(TreeColours(), std::pair(ColourOf(c.background), ColourOf(c.text)));
    }
}

TEST_F(HelpCommandTest, TheHelpCommandStartsHelpExeInTheProgramFolder) {
    Command(IDM_HELP_DOC);
    EXPECT_TRUE(HelpStarted());
    Exit();
}

TEST_F(HelpCommandTest, F1StartsIt) {
    // F1 is sent as a real key press, so the main window must hold focus first.
    ASSERT_TRUE(FocusByClick());
    Xdotool(L"key F1");
    EXPECT_TRUE(HelpStarted());
    Exit();
}

}  // namespace
}  // namespace wq
