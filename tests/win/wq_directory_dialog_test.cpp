#include "components/wq_directory_dialog.h"

#include <shlobj.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialog_answerer.h"

namespace wq {
namespace {

using test::DialogAnswerer;
using test::PressButton;

// Reads a folder's listing once.
void ListFolder(const std::wstring& folder) {
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) FindClose(find);
}

// A folder of its own, removed at the end. Wine's browser finds a preselected
// folder by comparing the shell's item ids, which carry each parent's access
// time; the first listing of a new folder moves that time (relatime), so the
// folders are listed once before a browser opens, and none lies in %TEMP%,
// which other programs change all the time.
class TestFolder {
  public:
    explicit TestFolder(const std::wstring& name) : path(std::wstring(kParent) + L"\\" + name) {
        CreateDirectoryW(kParent, nullptr);
        CreateDirectoryW(path.c_str(), nullptr);
        ListFolder(kParent);
        ListFolder(path);
    }
    ~TestFolder() {
        RemoveDirectoryW(path.c_str());
        RemoveDirectoryW(kParent);
    }
    static constexpr wchar_t kParent[] = L"C:\\wq_components_test";
    std::wstring path;
};

std::wstring VolumeLabel(const wchar_t* root) {
    wchar_t label[MAX_PATH + 1] = {};
    GetVolumeInformationW(root, label, MAX_PATH + 1, nullptr, nullptr, nullptr, nullptr, 0);
    return label;
}

// Answers with the next scripted folder (nothing for a cancel) and keeps
// what it was asked and which windows were enabled while it was open.
class ScriptedBrowser final : public FolderBrowser {
  public:
    std::optional<std::wstring> Browse(const FolderBrowseRequest& request) override {
        requests.push_back(request);
        watchedEnabledDuringBrowse = IsWindowEnabled(watched);
        ownerEnabledDuringBrowse = IsWindowEnabled(request.owner);
        std::optional<std::wstring> answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }

    std::vector<std::optional<std::wstring>> answers;
    std::vector<FolderBrowseRequest> requests;
    HWND watched = nullptr;
    bool watchedEnabledDuringBrowse = false;
    bool ownerEnabledDuringBrowse = false;
};

class Probe {
  public:
    Probe() {
        hwnd = CreateWindowExW(0, L"STATIC", L"probe", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 100, 50,
                               nullptr, nullptr, nullptr, nullptr);
    }
    ~Probe() { DestroyWindow(hwnd); }
    HWND hwnd;
};

TEST(WqDirectoryDialog, BrowseFlags) {
    struct Case {
        TBrowseFlag flag;
        UINT value;
    } cases[] = {
        {TBrowseFlag::RETURNONLYFSDIRS, BIF_RETURNONLYFSDIRS},
        {TBrowseFlag::NEWDIALOGSTYLE, BIF_NEWDIALOGSTYLE},
        {TBrowseFlag::USENEWUI, BIF_NEWDIALOGSTYLE | BIF_EDITBOX},
        {TBrowseFlag::BROWSEINCLUDEURLS, BIF_BROWSEINCLUDEURLS},
        {TBrowseFlag::UAHINT, BIF_UAHINT},
        {TBrowseFlag::NONEWFOLDERBUTTON, BIF_NONEWFOLDERBUTTON},
        {TBrowseFlag::NOTRANSLATETARGETS, BIF_NOTRANSLATETARGETS},
        {TBrowseFlag::SHAREABLE, BIF_SHAREABLE},
    };
    for (const Case& c : cases) EXPECT_EQ(BrowseFlagValue(c.flag), c.value);
}

TEST(WqDirectoryDialog, ExistingDefaultPathIsPreselectedAndEventsFrameTheBrowser) {
    TestFolder folder(L"WqPick Default");
    Probe owner;
    ScriptedBrowser browser;
    browser.answers = {folder.path + L"\\子目录"};
    TWqDirectoryDialog dialog(browser);
    EXPECT_EQ(dialog.Title, L"选择目录");
    EXPECT_EQ(dialog.BIF, TBrowseFlag::RETURNONLYFSDIRS);
    dialog.HOwner = owner.hwnd;
    dialog.DefaultPath = folder.path;
    dialog.Root = L"C:\\windows";  // only for a browser that opens without a selection
    dialog.BIF = TBrowseFlag::NEWDIALOGSTYLE;
    std::vector<std::wstring> events;
    dialog.OnShow = [&] {
        events.push_back(L"Show, browsed " + std::to_wstring(browser.requests.size()));
    };
    dialog.OnClose = [&] {
        events.push_back(L"Close, browsed " + std::to_wstring(browser.requests.size()));
    };

    ASSERT_TRUE(dialog.Execute());
    ASSERT_EQ(browser.requests.size(), 1u);
    const FolderBrowseRequest& request = browser.requests[0];
    EXPECT_EQ(request.owner, owner.hwnd);
    EXPECT_EQ(request.title, L"选择目录");
    EXPECT_EQ(request.flags, static_cast<UINT>(BIF_NEWDIALOGSTYLE));
    EXPECT_EQ(request.selection, folder.path);
    EXPECT_EQ(request.root, L"");
    EXPECT_EQ(events, (std::vector<std::wstring>{L"Show, browsed 0", L"Close, browsed 1"}));
    EXPECT_EQ(dialog.DirectoryPath(), folder.path + L"\\子目录");
    EXPECT_EQ(dialog.DirectoryName(), L"子目录");
}

TEST(WqDirectoryDialog, WithoutDefaultPathItIsRootedAndTheOtherWindowsWait) {
    TestFolder root(L"WqPick Root");
    Probe owner, other;
    ScriptedBrowser browser;
    browser.answers = {L"C:\\", std::nullopt};
    browser.watched = other.hwnd;
    TWqDirectoryDialog dialog(browser);
    dialog.HOwner = owner.hwnd;
    dialog.DefaultPath = root.path + L"\\missing";
    dialog.Root = root.path;
    int closes = 0;
    dialog.OnClose = [&] { ++closes; };

    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(browser.requests[0].selection, L"");
    EXPECT_EQ(browser.requests[0].root, root.path);
    EXPECT_FALSE(browser.watchedEnabledDuringBrowse);
    EXPECT_TRUE(browser.ownerEnabledDuringBrowse) << "the browser disables its owner itself";
    EXPECT_TRUE(IsWindowEnabled(other.hwnd));
    EXPECT_EQ(dialog.DirectoryPath(), L"C:\\");
    EXPECT_EQ(dialog.DirectoryName(), VolumeLabel(L"C:\\"));

    // A cancel keeps the last choice; a missing root is not passed on.
    dialog.Root = root.path + L"\\missing";
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(browser.requests[1].root, L"");
    EXPECT_EQ(dialog.DirectoryPath(), L"C:\\");
    EXPECT_EQ(dialog.DirectoryName(), VolumeLabel(L"C:\\"));
    EXPECT_EQ(closes, 2);
}

// The shell's own browser, answered from a second thread.
std::optional<std::wstring> BrowseAndAnswer(TWqDirectoryDialog& dialog, int button) {
    std::optional<std::wstring> result;
    DialogAnswerer answerer([button](HWND browser) {
        Sleep(300);  // the selection is set once the browser has initialised
        PressButton(browser, button);
    });
    bool chosen = dialog.Execute();
    if (!answerer.Join()) ADD_FAILURE() << "no folder browser appeared";
    if (chosen) result = dialog.DirectoryPath();
    return result;
}

TEST(WqDirectoryDialog, ShellBrowserOpensOnTheDefaultPath) {
    TestFolder folder(L"WqPick 浏览");
    TWqDirectoryDialog dialog;
    dialog.DefaultPath = folder.path;
    EXPECT_EQ(BrowseAndAnswer(dialog, IDOK), folder.path);
    EXPECT_EQ(dialog.DirectoryName(), L"WqPick 浏览");

    dialog.DefaultPath = L"C:\\";
    EXPECT_EQ(BrowseAndAnswer(dialog, IDOK), L"C:\\");
    EXPECT_EQ(dialog.DirectoryName(), VolumeLabel(L"C:\\"));
}

TEST(WqDirectoryDialog, ShellBrowserCancelledLeavesTheChoice) {
    TestFolder folder(L"WqPick Cancel");
    TWqDirectoryDialog dialog;
    dialog.DefaultPath = folder.path;
    ASSERT_EQ(BrowseAndAnswer(dialog, IDOK), folder.path);

    dialog.DefaultPath = folder.path + L"\\missing";
    dialog.BIF = TBrowseFlag::NEWDIALOGSTYLE;
    EXPECT_EQ(BrowseAndAnswer(dialog, IDCANCEL), std::nullopt);
    EXPECT_EQ(dialog.DirectoryPath(), folder.path);
    EXPECT_EQ(dialog.DirectoryName(), L"WqPick Cancel");
}

}  // namespace
}  // namespace wq
