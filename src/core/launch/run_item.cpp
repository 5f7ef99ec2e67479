#include "core/launch/run_item.h"

#include "core/store/path_helpers.h"
#include "core/text/unicode.h"

namespace wq {
namespace {

std::wstring Upper(std::wstring_view text) {
    std::wstring upper(text);
    for (wchar_t& c : upper) {
        if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - 32);
    }
    return upper;
}

std::wstring ExtensionOf(std::wstring_view path) {
    std::wstring_view name = FileNameOf(path);
    size_t dot = name.rfind(L'.');
    return dot == std::wstring_view::npos ? std::wstring() : std::wstring(name.substr(dot));
}

std::wstring FolderOf(const std::wstring& path) {
    size_t separator = path.find_last_of(L"\\/");
    return separator == std::wstring::npos ? std::wstring() : path.substr(0, separator + 1);
}

void PlanProgram(const ItemRow& row, const LaunchContext& context, LaunchPlan& plan) {
    std::wstring target(TrimBlanks(row.Target));
    // A target relative to the program folder is found there first.
    std::wstring path = context.programFolder + target;
    if (!context.isFile(path)) path = target;
    if (!context.isFile(path)) return;
    bool withArguments = !row.Arguments.empty() && !context.isFile(row.Arguments);
    plan.info.Kind = withArguments ? RunKind::ProgramWithArguments : RunKind::ProgramWithoutArguments;
    plan.open = ShellOpen{path, withArguments ? row.Arguments : L"", FolderOf(path)};
}

}  // namespace

bool IsWebAddress(std::wstring_view text) {
    std::wstring upper = Upper(text);
    return upper.find(L"HTTP") != std::wstring::npos || upper.find(L"W.") != std::wstring::npos;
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
        quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, L'\\');
    return quoted + L'"';
}

LaunchPlan PlanRunItem(const ItemRow& row, const LaunchContext& context) {
    LaunchPlan plan;
    plan.info = {row.Target, row.Name, row.Arguments, RunKind::NotStarted};
    if (Upper(ExtensionOf(row.Target)) == L".EXE") {
        PlanProgram(row, context, plan);
        return plan;
    }
    std::wstring text(TrimBlanks(row.Target));
    if (context.isFolder(text)) {
        plan.info.Kind = RunKind::Folder;
        plan.open = ShellOpen{context.explorerPath, QuoteArgument(text), L""};
    } else if (IsWebAddress(text)) {
        const std::wstring& browser =
            context.isFile(row.Arguments) ? row.Arguments : context.browserPath;
        plan.info.Kind = RunKind::WebAddress;
        plan.open = ShellOpen{browser, QuoteArgument(text), L""};
    } else {
        plan.info.Kind = RunKind::Document;
        plan.open = ShellOpen{text, L"", L""};
    }
    return plan;
}

}  // namespace wq
