/*
 * Maps the program file as data, lists its icon group resources, rebuilds each group into a
 * standalone .ico image with AssembleIconFile and writes it into the destination folder.
 * ExtractIconsToFolder drives the path: it resolves both paths, asks the shell for the icon count,
 * opens ProgramResources, and creates the folder only after finding groups, so an iconless file
 * leaves nothing behind. The views that Data returns point into the module ProgramResources holds,
 * so they are used only while it is alive.
 */
#include "platform/icon_extract.h"

#include <windows.h>

#include <shellapi.h>
#include <shlobj.h>

#include <optional>
#include <string_view>
#include <vector>

#include "core/icons/icon_file.h"
#include "core/launch/run_item.h"
#include "core/store/path_helpers.h"
#include "core/text/unicode.h"
#include "platform/process.h"

namespace wq {
namespace {

// A resource is named by a number or by a string.
struct ResourceName {
    WORD id = 0;
    std::wstring text;
    // MAKEINTRESOURCEW turns the number into the pointer form resource functions take; a returned
    // string pointer is valid only while this entry lives.
    LPCWSTR Get() const { return text.empty() ? MAKEINTRESOURCEW(id) : text.c_str(); }
};

// The program file mapped for its resources only; none of its code runs.
class ProgramResources {
  public:
    // module_ stays null when the file cannot be loaded, which Loaded reports.
    explicit ProgramResources(const std::wstring& path)
        : module_(LoadLibraryExW(path.c_str(), nullptr,
                                 LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)) {}
    ~ProgramResources() {
        if (module_) FreeLibrary(module_);
    }
    ProgramResources(const ProgramResources&) = delete;
    ProgramResources& operator=(const ProgramResources&) = delete;

    bool Loaded() const { return module_ != nullptr; }

    // Names come in the order EnumResourceNamesW reports them; the list is empty when the module
    // has no icon groups.
    std::vector<ResourceName> IconGroups() const {
        std::vector<ResourceName> names;
        EnumResourceNamesW(module_, RT_GROUP_ICON, CollectName, reinterpret_cast<LONG_PTR>(&names));
        return names;
    }

    // Any failed step gives nullopt; the view points into the loaded module, not a copy, so it
    // must not outlive this object.
    std::optional<std::string_view> Data(LPCWSTR name, LPCWSTR type) const {
        HRSRC found = FindResourceW(module_, name, type);
        HGLOBAL loaded = found ? LoadResource(module_, found) : nullptr;
        const void* bytes = loaded ? LockResource(loaded) : nullptr;
        if (!bytes) return std::nullopt;
        return std::string_view(static_cast<const char*>(bytes), SizeofResource(module_, found));
    }

  private:
    // Numeric names arrive as small integers in pointer form (IS_INTRESOURCE); string names are
    // copied into the entry. Returning TRUE keeps the enumeration going.
    static BOOL CALLBACK CollectName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR names) {
        ResourceName entry;
        if (IS_INTRESOURCE(name))
            entry.id = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name));
        else
            entry.text = name;
        reinterpret_cast<std::vector<ResourceName>*>(names)->push_back(std::move(entry));
        return TRUE;
    }

    HMODULE module_;
};

UINT CountIcons(const std::wstring& programFile) {
    // With index UINT(-1) ExtractIconW returns the number of icons in place of an icon handle, so
    // nothing needs freeing; 0 means none or unreadable.
    HICON count = ExtractIconW(GetModuleHandleW(nullptr), programFile.c_str(), UINT(-1));
    return static_cast<UINT>(reinterpret_cast<UINT_PTR>(count));
}

// The group directory lists its images by RT_ICON id; the lambda lets AssembleIconFile fetch each
// image from the same module.
std::optional<std::string> IconFileOf(const ProgramResources& program, const ResourceName& group) {
    std::optional<std::string_view> directory = program.Data(group.Get(), RT_GROUP_ICON);
    if (!directory) return std::nullopt;
    return AssembleIconFile(
        *directory, [&](uint16_t id) { return program.Data(MAKEINTRESOURCEW(id), RT_ICON); });
}

void EnsureFolder(const std::wstring& folder) {
    if (GetPathKind(folder) == PathKind::Folder) return;
    // The result is not checked; the folder is looked at again instead, so a folder that exists
    // afterwards for any reason counts as success.
    SHCreateDirectoryExW(nullptr, folder.c_str(), nullptr);
    if (GetPathKind(folder) != PathKind::Folder)
        throw IconFileError("Unable to create folder " + WideToUtf8(folder));
}

// A file that could not be written whole is removed rather than left cut short.
void WriteWholeFile(const std::wstring& path, std::string_view bytes) {
    // CREATE_ALWAYS truncates an existing file of that name; share mode 0 keeps other openers out
    // while writing.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) throw IconFileError("Unable to write to " + WideToUtf8(path));
    DWORD written = 0;
    bool complete =
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
        written == bytes.size();
    // The handle is closed first, since a file opened without sharing could not be deleted while
    // open.
    CloseHandle(file);
    if (complete) return;
    DeleteFileW(path.c_str());
    throw IconFileError("Unable to write to " + WideToUtf8(path));
}

}  // namespace

int ExtractIconsToFolder(const std::wstring& programFile, const std::wstring& destinationFolder) {
    std::wstring program = InProgramFolder(programFile, ProgramFolder());
    std::wstring folder = InProgramFolder(destinationFolder, ProgramFolder());
    UINT count = CountIcons(program);
    // Returning here, before EnsureFolder, means an iconless file creates no folder.
    if (count == 0) return 0;
    ProgramResources resources(program);
    if (!resources.Loaded()) return 0;
    std::vector<ResourceName> groups = resources.IconGroups();
    if (groups.empty()) return 0;
    EnsureFolder(folder);
    int written = 0;
    // Files are numbered by position from 1, bounded by both the shell's count and the groups
    // found: a count of 3 with 5 groups writes at most numbers 1 to 3. A skipped group keeps its
    // number, leaving a gap.
    for (size_t n = 1; n <= count && n <= groups.size(); ++n) {
        std::optional<std::string> icon = IconFileOf(resources, groups[n - 1]);
        if (!icon) continue;
        // A write failure throws out of the loop, and files already written stay.
        WriteWholeFile(ExtractedIconPath(folder, program, static_cast<int>(n)), *icon);
        ++written;
    }
    return written;
}

}  // namespace wq
