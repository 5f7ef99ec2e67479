/*
 * Decides, for each dropped or handed path, which item it makes, asking the machine only through
 * DropProbes so the rules run without a shell. PlanShellPath names the item from a file's base
 * name or a folder's display name, and lets PlanDroppedFile replace the target for shortcuts. It
 * then trims the name and skips names the store refuses. PlanDroppedPath files the result under
 * the shown list.
 */
#include "core/views/file_drop.h"

#include "core/store/store_names.h"
#include "core/text/unicode.h"

namespace wq {
namespace {

std::wstring ExtensionOf(const std::wstring& path) {
    std::wstring_view name = FileNameOf(path);
    // The extension keeps its dot ("a.lnk" gives ".lnk"), and a name with no dot has none.
    size_t dot = name.rfind(L'.');
    return dot == std::wstring_view::npos ? std::wstring() : std::wstring(name.substr(dot));
}

DroppedPath PlanDroppedFile(const std::wstring& path, TIniInfo item, const DropProbes& probes) {
    switch (GetFileKind(ExtensionOf(path))) {
        case FileKind::Shortcut: {
            std::optional<ShortcutTarget> target = probes.readShortcut(path);
            // A shortcut to a folder counts as broken too: only files are taken.
            if (!target || probes.kindOf(target->Path) != PathKind::File)
                return {DropStep::StopBadShortcut, {}};
            // The item runs what the shortcut points to, with its arguments, instead of the link
            // file itself.
            item.Target = target->Path;
            item.Arguments = target->Arguments;
            break;
        }
        case FileKind::InternetShortcut:
            // An internet shortcut's target becomes its URL; whatever readUrl returns is taken,
            // empty included.
            item.Target = probes.readUrl(path);
            break;
        default:
            break;
    }
    return {DropStep::Add, std::move(item)};
}

// The item a path makes, without its list.
DroppedPath PlanShellPath(const std::wstring& path, const DropProbes& probes) {
    TIniInfo item{{}, {}, {}, {}, path};
    DroppedPath planned;
    switch (probes.kindOf(path)) {
        case PathKind::File:
            item.Name = PathWithoutExt(FileNameOf(path));
            planned = PlanDroppedFile(path, std::move(item), probes);
            break;
        case PathKind::Folder:
            item.Name = probes.folderName(path);
            planned = {DropStep::Add, std::move(item)};
            break;
        case PathKind::Missing:
            return {DropStep::Skip, {}};
    }
    // Only an added item goes on to be trimmed and checked; a stop passes through unchanged.
    if (planned.step != DropStep::Add) return planned;
    planned.item.Name = std::wstring(TrimBlanks(planned.item.Name));
    // A name the store cannot hold, as the add dialog would refuse it.
    if (CheckItemName(planned.item.Name)) return {DropStep::Skip, {}};
    return planned;
}

}  // namespace

DroppedPath PlanDroppedPath(const std::wstring& path, const TPList& current,
                            const DropProbes& probes) {
    // Without a shown list there is nowhere to file the item, so no probe runs.
    if (current.Name.empty()) return {DropStep::StopNoList, {}};
    DroppedPath planned = PlanShellPath(path, probes);
    if (planned.step == DropStep::Add) {
        planned.item.FileName = current.FileName;
        planned.item.Section = current.Name;
    }
    return planned;
}

std::vector<ItemRow> HandedRows(const std::vector<std::wstring>& paths, const DropProbes& probes) {
    std::vector<ItemRow> rows;
    for (const std::wstring& path : paths) {
        DroppedPath planned = PlanShellPath(path, probes);
        // Skipped and stopping paths alike are left out, so a bad shortcut only drops itself here.
        if (planned.step != DropStep::Add) continue;
        TIniInfo& item = planned.item;
        rows.push_back(
            {std::move(item.Name), std::move(item.Target), std::move(item.Arguments), {}});
    }
    return rows;
}

bool LooksLikeWebTarget(const std::wstring& target) {
    std::wstring upper(target);
    for (wchar_t& c : upper)
        if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - 32);
    return upper.find(L"HTTP") != std::wstring::npos;
}

}  // namespace wq
