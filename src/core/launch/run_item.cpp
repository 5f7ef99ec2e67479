/*
 * Turns an item row into a launch plan: a target ending in ".EXE" is planned as a program and must
 * exist as a file; any other target is tried as a folder, then as a web address, and is otherwise
 * opened as a document. Relative paths are resolved against the program folder by InProgramFolder.
 * The file and folder tests come from the LaunchContext, so planning touches no disk itself. A
 * plan whose `open` stays empty means nothing is started, and its Kind stays NotStarted.
 */
#include "core/launch/run_item.h"

#include "core/store/path_helpers.h"
#include "core/text/unicode.h"

namespace wq {
namespace {

// The dot is kept: "tool.exe" gives ".exe". The search covers only the name FileNameOf returns,
// and a name without a dot gives an empty string.
std::wstring ExtensionOf(std::wstring_view path) {
    std::wstring_view name = FileNameOf(path);
    size_t dot = name.rfind(L'.');
    return dot == std::wstring_view::npos ? std::wstring() : std::wstring(name.substr(dot));
}

// The trailing separator is kept, so "C:\a\b.exe" gives "C:\a\". A path with no separator gives an
// empty string.
std::wstring FolderOf(const std::wstring& path) {
    size_t separator = path.find_last_of(L"\\/");
    return separator == std::wstring::npos ? std::wstring() : path.substr(0, separator + 1);
}

// Only a UNC start ("\\") or a drive letter, colon and separator count. "C:foo" is relative to a
// drive, so it gets the program folder put in front of it.
bool IsFullyQualified(std::wstring_view path) {
    auto isSeparator = [](wchar_t c) { return c == L'\\' || c == L'/'; };
    if (path.size() >= 2 && isSeparator(path[0]) && isSeparator(path[1])) return true;
    bool driveLetter = path.size() >= 3 && ((path[0] >= L'A' && path[0] <= L'Z') ||
                                            (path[0] >= L'a' && path[0] <= L'z'));
    return driveLetter && path[1] == L':' && isSeparator(path[2]);
}

// An empty path returns false without calling isFile.
bool NamesFile(const LaunchContext& context, std::wstring_view path) {
    std::wstring located = InProgramFolder(path, context.programFolder);
    return !located.empty() && context.isFile(located);
}

// When the program file is missing, the plan is left unstarted. An Arguments field that names an
// existing file is not passed on, and the program starts as ProgramWithoutArguments.
void PlanProgram(const ItemRow& row, const LaunchContext& context, LaunchPlan& plan) {
    std::wstring path = InProgramFolder(TrimBlanks(row.Target), context.programFolder);
    if (path.empty() || !context.isFile(path)) return;
    bool withArguments = !row.Arguments.empty() && !NamesFile(context, row.Arguments);
    plan.info.Kind =
        withArguments ? RunKind::ProgramWithArguments : RunKind::ProgramWithoutArguments;
    // The working folder is the program's own folder. The arguments are passed as written, without
    // quoting.
    plan.open = ShellOpen{path, withArguments ? row.Arguments : L"", FolderOf(path)};
}

}  // namespace

bool IsWebAddress(std::wstring_view text) {
    std::wstring upper = AsciiUpper(text);
    return upper.find(L"HTTP") != std::wstring::npos || upper.find(L"W.") != std::wstring::npos;
}

// Plain concatenation, which relies on programFolder ending in a backslash.
std::wstring InProgramFolder(std::wstring_view path, std::wstring_view programFolder) {
    if (path.empty() || IsFullyQualified(path)) return std::wstring(path);
    return std::wstring(programFolder).append(path);
}

std::wstring QuoteArgument(std::wstring_view argument) {
    if (!argument.empty() && argument.find_first_of(L" \t\"") == std::wstring_view::npos)
        return std::wstring(argument);
    // Backslashes are literal except before a quote, where they double.
    std::wstring quoted = L"\"";
    size_t backslashes = 0;
    for (wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Before a quote, n backslashes become 2n+1, so the quote itself is literal.
        quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    // Trailing backslashes are doubled so that they do not escape the closing quote.
    quoted.append(backslashes * 2, L'\\');
    return quoted + L'"';
}

// `info` keeps the row's untrimmed fields, and only its Kind is set by the planning.
LaunchPlan PlanRunItem(const ItemRow& row, const LaunchContext& context) {
    LaunchPlan plan;
    plan.info = {row.Target, row.Name, row.Arguments, RunKind::NotStarted};
    if (AsciiUpper(ExtensionOf(row.Target)) == L".EXE") {
        PlanProgram(row, context, plan);
        return plan;
    }
    std::wstring text(TrimBlanks(row.Target));
    std::wstring folder = InProgramFolder(text, context.programFolder);
    // The folder test comes before the web test, so an existing folder whose name contains "W."
    // still opens in Explorer.
    if (!folder.empty() && context.isFolder(folder)) {
        plan.info.Kind = RunKind::Folder;
        plan.open = ShellOpen{context.explorerPath, QuoteArgument(folder), L""};
    } else if (IsWebAddress(text)) {
        // A web item's Arguments are used as its browser only when they name an existing file;
        // otherwise the context's browser is used.
        std::wstring browser = NamesFile(context, row.Arguments)
                                   ? InProgramFolder(row.Arguments, context.programFolder)
                                   : context.browserPath;
        plan.info.Kind = RunKind::WebAddress;
        plan.open = ShellOpen{browser, QuoteArgument(text), L""};
    } else {
        plan.info.Kind = RunKind::Document;
        // The trimmed target goes to the shell as it is, not resolved against the program folder.
        plan.open = ShellOpen{text, L"", L""};
    }
    return plan;
}

}  // namespace wq
