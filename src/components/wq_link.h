// TWqLink: reads and writes shortcut files, shell links (.lnk) and Internet
// shortcuts (.url). Each call brings up COM on the calling thread for its own
// duration when the thread has none, so any thread may use it.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace wq {

// Everything read from one .lnk file.
struct TShellLink {
    std::wstring Path;
    std::wstring Arguments;
    std::wstring Description;
    std::wstring WorkingDirectory;
    std::wstring IconLocation;
    int IconIndex = 0;
    int ShowCmd = 0;
    uint16_t HotKey = 0;
};

// A shortcut as an item sees it.
struct TLnKInfo {
    std::wstring Path;
    std::wstring Name;
    std::wstring Arguments;
    std::wstring IconFile;
    std::wstring WorkingDirectory;  // when creating: also the folder the link is saved in
    int IconIndex = 0;
};

struct TURLInfo {
    std::wstring URL;
    std::wstring IconFile;
    int IconIndex = 0;
};

// A shell-link step that failed, with the shell's result code.
class ShellLinkError : public std::runtime_error {
  public:
    ShellLinkError(const char* step, long result);
    long Result() const { return result_; }

  private:
    long result_;
};

enum class CreateLinkResult {
    Written = 0,
    TargetMissing = 1,
    FolderMissing = 2,
    NameEmpty = 3,
    SaveFailed = 4
};
enum class WriteUrlResult { Written = 0, UrlEmpty = 1, IconFileMissing = 2 };

class TWqLink {
  public:
    // Throws ShellLinkError when the file is no shell link or a field cannot be read.
    void ReadShellLink(const std::wstring& fileName, TShellLink& link) const;
    // Never throws; `info` is left as it was when the file cannot be read.
    // Keeps what was read as ShellLink().
    void GetLinkInfo(std::wstring_view fileName, TLnKInfo& info);
    const TShellLink& ShellLink() const { return shellLink_; }

    // Saves under linkName when it ends exactly in ".lnk", else as
    // folder\linkName.lnk. False when any step fails.
    bool CreateShellLink(const std::wstring& target, const std::wstring& arguments,
                         const std::wstring& folder, const std::wstring& linkName,
                         const std::wstring& iconFile, int iconIndex) const;
    CreateLinkResult CreateLink(const TLnKInfo& info) const;

    void ReadUrlFile(const std::wstring& fileName, TURLInfo& info) const;
    // A new file is written in the ANSI code page when its text fits, so that
    // every program can read it.
    WriteUrlResult WriteUrlFile(const std::wstring& fileName, const TURLInfo& info) const;

  private:
    TShellLink shellLink_;
};

}  // namespace wq
