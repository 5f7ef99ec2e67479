// What starting an item means: which program the shell opens with which
// parameters, decided from the item row alone so it can be tested anywhere.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace wq {

enum class RunKind : uint8_t {
    NotStarted = 0,
    ProgramWithArguments = 1,
    ProgramWithoutArguments = 2,
    WebAddress = 3,
    Folder = 4,
    Document = 5,
};

// What RunItem started.
struct TRunInfo {
    std::wstring Target;
    std::wstring Name;
    std::wstring Arguments;
    RunKind Kind = RunKind::NotStarted;
};

// An item as a list view shows it.
struct ItemRow {
    std::wstring Name;
    std::wstring Target;
    std::wstring Arguments;  // a web item's own browser
    std::wstring IconFile;
    bool operator==(const ItemRow&) const = default;
};

// One "open" through the shell.
struct ShellOpen {
    std::wstring File;
    std::wstring Parameters;
    std::wstring WorkingFolder;
    bool operator==(const ShellOpen&) const = default;
};

struct LaunchContext {
    std::wstring programFolder;  // with its trailing backslash
    std::wstring browserPath;
    std::wstring explorerPath;  // %WINDIR%\explorer.exe
    std::function<bool(const std::wstring&)> isFile;
    std::function<bool(const std::wstring&)> isFolder;
};

struct LaunchPlan {
    TRunInfo info;
    std::optional<ShellOpen> open;
};

bool IsWebAddress(std::wstring_view text);

// Where the program looks for a path an item names: a relative path lies under
// the program folder, never under the current directory. Empty stays empty.
std::wstring InProgramFolder(std::wstring_view path, std::wstring_view programFolder);

// Quotes a command-line argument when blanks or quotes in it would split it.
std::wstring QuoteArgument(std::wstring_view argument);

LaunchPlan PlanRunItem(const ItemRow& row, const LaunchContext& context);

}  // namespace wq
