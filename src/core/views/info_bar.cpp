/*
 * Turns a list row into the info bar texts and the path button into a shell request. Stored paths
 * are resolved against the program folder through InProgramFolder.
 */
#include "core/views/info_bar.h"

#include "core/store/path_helpers.h"

namespace wq {
namespace {

PathKind KindOf(std::wstring_view stored, const LaunchContext& context) {
    std::wstring path = InProgramFolder(stored, context.programFolder);
    if (path.empty()) return PathKind::Missing;
    if (context.isFile(path)) return PathKind::File;
    return context.isFolder(path) ? PathKind::Folder : PathKind::Missing;
}

}  // namespace

InfoBarTexts InfoBarTextsOf(const ItemRow& row, const LaunchContext& context) {
    InfoBarTexts texts;
    texts.NamePanel = row.Name;
    std::wstring inProgramFolder = context.programFolder + row.Target;
    // The shown path is the program folder joined to the target only when that joined path is an
    // existing file; otherwise it is the stored text.
    texts.PathEdit = context.isFile(inProgramFolder) ? inProgramFolder : row.Target;
    texts.ArgPanel = row.Arguments.empty() ? L"......" : row.Arguments;
    // Anything that is neither an existing file nor an existing folder is labelled as a web
    // address.
    texts.Panel2 = KindOf(row.Target, context) == PathKind::Missing ? L"  网址 → " : L"  路径 → ";
    return texts;
}

std::optional<ShellOpen> PlanPathEditOpen(std::wstring_view pathEdit,
                                          const LaunchContext& context) {
    if (pathEdit.empty()) return std::nullopt;
    std::wstring path = InProgramFolder(pathEdit, context.programFolder);
    switch (KindOf(pathEdit, context)) {
        case PathKind::File:
            return ShellOpen{path, L"", L""};
        case PathKind::Folder:
            return ShellOpen{context.explorerPath, QuoteArgument(path), L""};
        case PathKind::Missing:
            break;
    }
    // The browser gets the text as typed, not the resolved path.
    return ShellOpen{context.browserPath, QuoteArgument(pathEdit), L""};
}

}  // namespace wq
