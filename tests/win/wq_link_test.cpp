/*
 * Exercises TWqLink against real files in a temporary program folder. Shortcuts that it creates,
 * or that the shell's own IShellLinkW object writes, are read back field by field; files that are
 * no shortcuts must leave the caller's record unchanged; advertised shortcuts resolve to the
 * program named in their working folder; CreateLink reports each refusal with its own result code;
 * and .url files are read and written with and without icon data. SaveShellLink is a second,
 * independent writer, so the reader is not tested only against its own output.
 */
#include "components/wq_link.h"

#include <windows.h>

#include <shlobj.h>
#include <wrl/client.h>

#include <gtest/gtest.h>

#include "platform/com_apartment.h"
#include "temp_program_folder.h"

namespace wq {
namespace {

using Microsoft::WRL::ComPtr;

// Fields passed to SaveShellLink; by default the icon index is 0, the show state is normal and
// there is no hotkey.
struct LinkFields {
    std::wstring path, arguments, workingFolder, description, iconFile;
    int iconIndex = 0, showCmd = SW_SHOWNORMAL;
    WORD hotKey = 0;
};

// A shortcut written by the shell's own object, not by the component.
void SaveShellLink(const std::wstring& file, const LinkFields& fields) {
    ComApartment com;
    ComPtr<IShellLinkW> link;
    // A fatal assertion here returns only from this helper, so the calling test goes on running
    // after it.
    ASSERT_HRESULT_SUCCEEDED(
        CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&link)));
    link->SetPath(fields.path.c_str());
    link->SetArguments(fields.arguments.c_str());
    link->SetWorkingDirectory(fields.workingFolder.c_str());
    link->SetDescription(fields.description.c_str());
    link->SetIconLocation(fields.iconFile.c_str(), fields.iconIndex);
    link->SetShowCmd(fields.showCmd);
    link->SetHotkey(fields.hotKey);
    ComPtr<IPersistFile> persist;
    ASSERT_HRESULT_SUCCEEDED(link.As(&persist));
    ASSERT_HRESULT_SUCCEEDED(persist->Save(file.c_str(), TRUE));
}

// Any attributes count, so a folder of that name exists too.
bool Exists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

class WqLink : public TempProgramFolder {
  protected:
    // The target is a two-byte file beginning "MZ"; desk_ ends in a backslash so file names can be
    // appended directly.
    void SetUp() override {
        TempProgramFolder::SetUp();
        target_ = Put(L"Tools\\edit.exe", "MZ");
        desk_ = folder_ + L"Desk\\";
        CreateDirectoryW(desk_.c_str(), nullptr);
    }
    std::wstring target_, desk_;
    TWqLink link_;
};

TEST_F(WqLink, CreatedLinksReadBack) {
    std::wstring icon = Put(L"Images\\Icons\\Edit.ico", "icon");
    // The arguments hold quotes and a space, so they must survive exactly as written; the icon
    // index is 2.
    TLnKInfo written{target_, L"编辑器", L"-n \"a b.txt\"", icon, desk_, 2};
    ASSERT_EQ(link_.CreateLink(written), CreateLinkResult::Written);
    ASSERT_TRUE(Exists(desk_ + L"编辑器.lnk"));

    TLnKInfo read;
    link_.GetLinkInfo(desk_ + L"编辑器.lnk", read);
    EXPECT_EQ(read.Path, target_);
    // The name read back is the target's base name without its extension, "edit", not the name the
    // shortcut file was saved under.
    EXPECT_EQ(read.Name, L"edit");
    EXPECT_EQ(read.Arguments, written.Arguments);
    EXPECT_EQ(read.IconFile, icon);
    EXPECT_EQ(read.IconIndex, 2);
    EXPECT_EQ(read.WorkingDirectory, desk_);
    EXPECT_EQ(link_.ShellLink().Path, target_);
}

TEST_F(WqLink, ReadsEveryFieldOfALinkTheShellWrote) {
    // The arguments run to 604 characters, well past MAX_PATH. The hotkey keeps the key in its low
    // byte and Ctrl and Alt in its high byte.
    LinkFields fields{target_,
                      std::wstring(600, L'x') + L" end",
                      L"C:\\windows",
                      L"说明 text",
                      L"C:\\windows\\notepad.exe",
                      3,
                      SW_SHOWNORMAL,
                      MAKEWORD('Z', HOTKEYF_CONTROL | HOTKEYF_ALT)};
    std::wstring file = folder_ + L"Shell made.lnk";
    SaveShellLink(file, fields);

    TShellLink link;
    link_.ReadShellLink(file, link);
    EXPECT_EQ(link.Path, target_);
    EXPECT_EQ(link.Arguments, fields.arguments);  // longer than a path, kept whole
    EXPECT_EQ(link.Description, fields.description);
    EXPECT_EQ(link.WorkingDirectory, fields.workingFolder);
    EXPECT_EQ(link.IconLocation, fields.iconFile);
    EXPECT_EQ(link.IconIndex, 3);
    // Wine 8 loads every show state back as SW_SHOWNORMAL, so only that one is asked.
    EXPECT_EQ(link.ShowCmd, SW_SHOWNORMAL);
    EXPECT_EQ(link.HotKey, fields.hotKey);

    TLnKInfo info;
    link_.GetLinkInfo(L"  " + file + L" ", info);  // blanks around the name are trimmed
    EXPECT_EQ(info.Name, L"edit");
    EXPECT_EQ(info.Arguments, fields.arguments);
    // The folder comes back exactly as stored, with no trailing backslash added.
    EXPECT_EQ(info.WorkingDirectory, L"C:\\windows");
}

TEST_F(WqLink, FilesThatAreNoShortcutsLeaveTheRecordAlone) {
    std::wstring fake = Put(L"fake.lnk", "[InternetShortcut]\r\nURL=http://a\r\n");
    const TLnKInfo before{L"p", L"n", L"a", L"i", L"w", 9};
    // Three inputs to check: a text file named .lnk that is no shell link, a file that does not
    // exist, and an empty path.
    for (const std::wstring& file : {fake, folder_ + L"missing.lnk", std::wstring()}) {
        TLnKInfo info = before;
        link_.GetLinkInfo(file, info);
        EXPECT_EQ(info.Path, L"p");
        EXPECT_EQ(info.Name, L"n");
        EXPECT_EQ(info.WorkingDirectory, L"w");
        EXPECT_EQ(info.IconIndex, 9);
    }
    TShellLink untouched;
    untouched.Path = L"kept";
    // Unlike GetLinkInfo, ReadShellLink reports the failure as a ShellLinkError that carries a
    // failing HRESULT.
    try {
        link_.ReadShellLink(fake, untouched);
        FAIL() << "no error";
    } catch (const ShellLinkError& error) {
        EXPECT_TRUE(FAILED(error.Result()));
    }
    EXPECT_EQ(untouched.Path, L"kept");
}

// Each shortcut reports an icon file under the Installer folder as its path. GetLinkInfo instead
// joins the working folder, the link's own file name and the reported extension: "wordicon.py"
// with "C:\Office" and Word.lnk gives "C:\Office\Word.py", with a backslash added. The folder name
// matches in either case.
TEST_F(WqLink, AdvertisedShortcutsNameTheProgramInTheirWorkingFolder) {
    struct Case {
        const wchar_t *reported, *workingFolder, *path;
    } cases[] = {
        {L"C:\\windows\\Installer\\{90120000-0011-0000-0000-0000000FF1CE}\\icon.exe",
         L"C:\\Office\\", L"C:\\Office\\Word.exe"},
        // Extensions of another length, a folder without its backslash.
        {L"C:\\WINDOWS\\INSTALLER\\{5A1B2C3D-0000-4000-8000-000000000001}\\wordicon.py",
         L"C:\\Office", L"C:\\Office\\Word.py"},
    };
    for (const Case& c : cases) {
        std::wstring file = folder_ + L"Word.lnk";
        // Path and icon file are both the reported file, the arguments are /safe, the description
        // is empty and the icon index is 1.
        SaveShellLink(file, {c.reported, L"/safe", c.workingFolder, L"", c.reported, 1});
        TLnKInfo info;
        link_.GetLinkInfo(file, info);
        EXPECT_EQ(info.Name, L"Word") << c.reported;
        EXPECT_EQ(info.Path, c.path);
        EXPECT_EQ(info.Arguments, L"/safe");
        EXPECT_EQ(info.IconFile, c.reported);
        EXPECT_EQ(info.IconIndex, 1);
    }
}

TEST_F(WqLink, CreateLinkChecksAndNames) {
    struct Case {
        std::wstring path, folder, name;
        CreateLinkResult result;
        std::wstring savedAs;  // empty: nothing is saved
    } cases[] = {
        {folder_ + L"gone.exe", desk_, L"A", CreateLinkResult::TargetMissing, L""},
        {target_, folder_ + L"No desk\\", L"A", CreateLinkResult::FolderMissing, L""},
        {target_, desk_, L"", CreateLinkResult::NameEmpty, L""},
        {target_, desk_, folder_ + L"Else.lnk", CreateLinkResult::Written, folder_ + L"Else.lnk"},
        {target_, desk_, L"Upper.LNK", CreateLinkResult::Written, desk_ + L"Upper.LNK.lnk"},
        {target_, folder_ + L"Desk", L"NoSlash", CreateLinkResult::Written, desk_ + L"NoSlash.lnk"},
        {target_, desk_, L"no such sub\\x", CreateLinkResult::SaveFailed, L""},
    };
    // The cases show how names are formed: a full path ending in .lnk is used as it stands;
    // "Upper.LNK" still gains ".lnk"; a folder without its backslash gets one; a name in a
    // subfolder that does not exist fails when saving.
    for (const Case& c : cases) {
        EXPECT_EQ(link_.CreateLink({c.path, c.name, L"", L"", c.folder, 0}), c.result) << c.name;
        if (!c.savedAs.empty()) {
            EXPECT_TRUE(Exists(c.savedAs)) << c.savedAs;
        }
    }
    // Refused cases write nothing, so an empty name leaves no bare ".lnk" behind.
    EXPECT_FALSE(Exists(desk_ + L"A.lnk"));
    EXPECT_FALSE(Exists(desk_ + L".lnk"));
}

TEST_F(WqLink, UrlFilesReadWithAndWithoutIconIndex) {
    std::wstring full = Put(L"full.url",
                            "[InternetShortcut]\r\nURL=http://a.cn/\r\nIconFile=C:\\i.ico\r\n"
                            "IconIndex=4\r\n");
    std::wstring bare = Put(L"bare.url", "[InternetShortcut]\r\nURL=http://b.cn/\r\n");
    TURLInfo info;
    link_.ReadUrlFile(full, info);
    EXPECT_EQ(info.URL, L"http://a.cn/");
    EXPECT_EQ(info.IconFile, L"C:\\i.ico");
    EXPECT_EQ(info.IconIndex, 4);
    // The same record is read again, so the IconFile and IconIndex left over from the first file
    // must be replaced by an empty file and -1.
    link_.ReadUrlFile(bare, info);
    EXPECT_EQ(info.URL, L"http://b.cn/");
    EXPECT_EQ(info.IconFile, L"");
    EXPECT_EQ(info.IconIndex, -1);
}

TEST_F(WqLink, WriteUrlFileCodesAndEncoding) {
    std::wstring icon = Put(L"web.ico", "icon");
    std::wstring file = folder_ + L"网页.url";
    EXPECT_EQ(link_.WriteUrlFile(file, {L"", icon, 1}), WriteUrlResult::UrlEmpty);
    EXPECT_EQ(link_.WriteUrlFile(file, {L"http://a", folder_ + L"gone.ico", 1}),
              WriteUrlResult::IconFileMissing);
    // Neither refusal creates the file.
    EXPECT_FALSE(Exists(file));

    // Text the ANSI code page holds is written as ANSI, readable by any program.
    ASSERT_EQ(link_.WriteUrlFile(file, {L"http://例子.cn/页", icon, 5}), WriteUrlResult::Written);
    std::string bytes = Get(file);
    // FF FE is the UTF-16 little-endian byte order mark, which must be absent from an ANSI file.
    EXPECT_NE(bytes.substr(0, 2), "\xFF\xFE");
    wchar_t url[256] = {};
    GetPrivateProfileStringW(L"InternetShortcut", L"URL", L"", url, 256, file.c_str());
    EXPECT_STREQ(url, L"http://例子.cn/页");
    EXPECT_EQ(GetPrivateProfileIntW(L"InternetShortcut", L"IconIndex", -1, file.c_str()), 5);

    // Without an icon file only the address is left.
    ASSERT_EQ(link_.WriteUrlFile(file, {L"http://b", L"", 0}), WriteUrlResult::Written);
    // The whole file is compared byte for byte: no IconFile or IconIndex keys are written, and
    // lines end in CRLF.
    EXPECT_EQ(Get(file), "[InternetShortcut]\r\nURL=http://b\r\n");

    std::wstring wide = folder_ + L"wide.url";
    // The emoji fits no ANSI code page, so the file is written as UTF-16 with a byte order mark,
    // and it reads back unchanged.
    ASSERT_EQ(link_.WriteUrlFile(wide, {L"http://a/\U0001F600", L"", 0}), WriteUrlResult::Written);
    EXPECT_EQ(Get(wide).substr(0, 2), "\xFF\xFE");
    TURLInfo back;
    link_.ReadUrlFile(wide, back);
    EXPECT_EQ(back.URL, L"http://a/\U0001F600");
}

}  // namespace
}  // namespace wq
