/*
 * Reads and writes shortcut files through the shell's IShellLinkW and IPersistFile, and Internet
 * shortcuts as INI sections through TMyIni. ReadShellLink loads and resolves a link into
 * TShellLink, throwing ShellLinkError at the first failing step. GetLinkInfo turns a link into
 * TLnKInfo and swallows that error; CreateLink checks target, folder and name before
 * CreateShellLink saves, reporting problems as an enum or false rather than an exception. Each
 * call that uses COM holds a ComApartment for its own scope.
 */
#include "components/wq_link.h"

#include <windows.h>

#include <shlobj.h>
#include <wrl/client.h>

#include <cstdio>

#include "core/ini/my_ini.h"
#include "core/launch/run_item.h"
#include "core/store/path_helpers.h"
#include "core/text/unicode.h"
#include "platform/com_apartment.h"
#include "platform/process.h"

namespace wq {
namespace {

using Microsoft::WRL::ComPtr;

constexpr wchar_t kUrlSection[] = L"InternetShortcut";
constexpr int kPathChars = MAX_PATH;
// Arguments and comments may run longer than a path; the shell keeps INFOTIPSIZE.
constexpr int kTextChars = INFOTIPSIZE;

// The code prints as eight hex digits with leading zeros, so a negative HRESULT shows its unsigned
// bit pattern; text past 127 characters is cut.
std::string DescribeFailure(const char* step, long result) {
    char text[128];
    std::snprintf(text, sizeof text, "Shell link: %s failed (0x%08lX)", step,
                  static_cast<unsigned long>(result));
    return text;
}

// Only failure codes throw; success codes such as S_FALSE pass.
void Check(HRESULT result, const char* step) {
    if (FAILED(result)) throw ShellLinkError(step, result);
}

ComPtr<IShellLinkW> NewShellLink() {
    ComPtr<IShellLinkW> link;
    Check(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&link)),
          "CoCreateInstance");
    return link;
}

// One text field of the link, read into a buffer of `capacity` characters.
template <class Read>
std::wstring ReadField(int capacity, const char* step, Read read) {
    std::wstring text(capacity, L'\0');
    Check(read(text.data(), capacity), step);
    // The buffer starts zeroed and is cut at the first NUL, so an empty field reads as an empty
    // string; wcsnlen stops at capacity when no terminator came back.
    text.resize(wcsnlen(text.data(), capacity));
    return text;
}

std::wstring JoinPath(std::wstring_view folder, std::wstring_view name) {
    std::wstring path(folder);
    // A separator is added only between a non-empty folder and the name: "C:\Apps" with "x.exe"
    // gives "C:\Apps\x.exe"; an empty folder gives the bare name.
    if (!path.empty() && !path.ends_with(L'\\') && !path.ends_with(L'/')) path += L'\\';
    return path.append(name);
}

std::wstring ExtensionOf(std::wstring_view path) {
    std::wstring_view name = FileNameOf(path);
    // Searches only the file-name part, so a dot in a folder name is not taken as an extension;
    // the result keeps its dot.
    size_t dot = name.rfind(L'.');
    return dot == std::wstring_view::npos ? std::wstring() : std::wstring(name.substr(dot));
}

// An installer's advertised shortcut reports only an icon in the installer's cache.
bool IsAdvertised(const std::wstring& path) {
    // Case-folded, so any casing of the cache path matches.
    return FoldCaseCopy(path).find(L"windows\\installer\\{") != std::wstring::npos;
}

// For a link "C:\Links\Editor.lnk" whose path is "C:\Windows\Installer\{...}\icon.exe" and working
// folder "C:\Apps\Editor", Name becomes "Editor" and Path "C:\Apps\Editor\Editor.exe".
// IconLocation becomes IconFile.
TLnKInfo InfoFromLink(const TShellLink& link, const std::wstring& linkFile) {
    TLnKInfo info{link.Path,     L"", link.Arguments, link.IconLocation, link.WorkingDirectory,
                  link.IconIndex};
    if (IsAdvertised(link.Path)) {
        // The program is named after the shortcut and lies in its working folder.
        info.Name = PathWithoutExt(FileNameOf(linkFile));
        info.Path = JoinPath(link.WorkingDirectory, info.Name + ExtensionOf(link.Path));
    } else {
        info.Name = PathWithoutExt(FileNameOf(link.Path));
    }
    return info;
}

std::wstring LinkFileName(const std::wstring& folder, const std::wstring& linkName) {
    // The test is case-sensitive and a name ending in ".lnk" is not joined with the folder;
    // "x.LNK" is saved as folder\x.LNK.lnk.
    if (linkName.ends_with(L".lnk")) return linkName;
    return JoinPath(folder, linkName + L".lnk");
}

}  // namespace

ShellLinkError::ShellLinkError(const char* step, long result)
    : std::runtime_error(DescribeFailure(step, result)), result_(result) {}

void TWqLink::ReadShellLink(const std::wstring& fileName, TShellLink& link) const {
    ComApartment com;
    ComPtr<IShellLinkW> shell = NewShellLink();
    ComPtr<IPersistFile> file;
    Check(shell.As(&file), "IPersistFile");
    Check(file->Load(fileName.c_str(), STGM_READ), "Load");
    // SLR_NO_UI keeps Resolve from showing any dialog when the target has moved.
    Check(shell->Resolve(nullptr, SLR_NO_UI | SLR_ANY_MATCH), "Resolve");
    // Fields go into a local and reach link only at the end, so a throw midway leaves the caller's
    // link untouched.
    TShellLink read;
    read.Path = ReadField(kPathChars, "GetPath", [&](wchar_t* buffer, int size) {
        return shell->GetPath(buffer, size, nullptr, SLGP_UNCPRIORITY);
    });
    read.Arguments = ReadField(kTextChars, "GetArguments", [&](wchar_t* buffer, int size) {
        return shell->GetArguments(buffer, size);
    });
    read.Description = ReadField(kTextChars, "GetDescription", [&](wchar_t* buffer, int size) {
        return shell->GetDescription(buffer, size);
    });
    read.WorkingDirectory = ReadField(
        kPathChars, "GetWorkingDirectory",
        [&](wchar_t* buffer, int size) { return shell->GetWorkingDirectory(buffer, size); });
    read.IconLocation = ReadField(kPathChars, "GetIconLocation", [&](wchar_t* buffer, int size) {
        // The same call fills the icon index straight into read.
        return shell->GetIconLocation(buffer, size, &read.IconIndex);
    });
    Check(shell->GetShowCmd(&read.ShowCmd), "GetShowCmd");
    WORD hotKey = 0;
    Check(shell->GetHotkey(&hotKey), "GetHotkey");
    read.HotKey = hotKey;
    link = std::move(read);
}

void TWqLink::GetLinkInfo(std::wstring_view fileName, TLnKInfo& info) {
    // The record and shellLink_ are updated only after the link is read and converted.
    std::wstring path(TrimBlanks(fileName));
    try {
        TShellLink link;
        ReadShellLink(path, link);
        info = InfoFromLink(link, path);
        shellLink_ = std::move(link);
    } catch (const ShellLinkError&) {
        // Not a readable shortcut: the caller's record stays as it was.
    }
}

bool TWqLink::CreateShellLink(const std::wstring& target, const std::wstring& arguments,
                              const std::wstring& folder, const std::wstring& linkName,
                              const std::wstring& iconFile, int iconIndex) const {
    try {
        // The apartment lives inside the try and ends before either return; nothing is saved
        // unless every setter succeeded.
        ComApartment com;
        ComPtr<IShellLinkW> shell = NewShellLink();
        Check(shell->SetPath(target.c_str()), "SetPath");
        Check(shell->SetArguments(arguments.c_str()), "SetArguments");
        Check(shell->SetIconLocation(iconFile.c_str(), iconIndex), "SetIconLocation");
        Check(shell->SetWorkingDirectory(folder.c_str()), "SetWorkingDirectory");
        ComPtr<IPersistFile> file;
        Check(shell.As(&file), "IPersistFile");
        // The working folder is also where the link file goes.
        Check(file->Save(LinkFileName(folder, linkName).c_str(), FALSE), "Save");
        return true;
    } catch (const ShellLinkError&) {
        return false;
    }
}

CreateLinkResult TWqLink::CreateLink(const TLnKInfo& info) const {
    // Both paths go through InProgramFolder against ProgramFolder before they are checked.
    std::wstring target = InProgramFolder(info.Path, ProgramFolder());
    std::wstring folder = InProgramFolder(info.WorkingDirectory, ProgramFolder());
    // Checks run in order and the first failure is returned: a missing target with an empty name
    // gives TargetMissing.
    if (target.empty() || !FileExists(target)) return CreateLinkResult::TargetMissing;
    if (folder.empty() || GetPathKind(folder) != PathKind::Folder)
        return CreateLinkResult::FolderMissing;
    if (info.Name.empty()) return CreateLinkResult::NameEmpty;
    bool saved =
        CreateShellLink(target, info.Arguments, folder, info.Name, info.IconFile, info.IconIndex);
    return saved ? CreateLinkResult::Written : CreateLinkResult::SaveFailed;
}

void TWqLink::ReadUrlFile(const std::wstring& fileName, TURLInfo& info) const {
    TMyIni ini(fileName);
    info.URL = ini.ReadString(kUrlSection, L"URL");
    // IconIndex reads as -1 when the key is absent.
    info.IconIndex = ini.ReadInteger(kUrlSection, L"IconIndex", -1);
    info.IconFile = ini.ReadString(kUrlSection, L"IconFile");
}

WriteUrlResult TWqLink::WriteUrlFile(const std::wstring& fileName, const TURLInfo& info) const {
    // Both checks happen before the file is opened, so a rejected call never touches it.
    if (info.URL.empty()) return WriteUrlResult::UrlEmpty;
    if (!info.IconFile.empty() && !FileExists(info.IconFile))
        return WriteUrlResult::IconFileMissing;
    TMyIni ini(fileName);
    ini.SetNewFileEncoding(TextEncoding::Ansi);
    // The callback reports whether any key changed; the results are OR-ed, so one change is
    // enough.
    ini.Update([&](IniDocument& doc) {
        bool changed = doc.Write(kUrlSection, L"URL", info.URL);
        if (info.IconFile.empty()) {
            // An icon left from an earlier shortcut of this name would be wrong now.
            changed |= doc.DeleteKey(kUrlSection, L"IconFile");
            changed |= doc.DeleteKey(kUrlSection, L"IconIndex");
        } else {
            changed |= doc.Write(kUrlSection, L"IconFile", info.IconFile);
            changed |= doc.Write(kUrlSection, L"IconIndex", std::to_wstring(info.IconIndex));
        }
        return changed;
    });
    return WriteUrlResult::Written;
}

}  // namespace wq
