// The commands of the main window as data: one entry per command id with its
// tool bar hint and picture and the rule that enables it. The main menu, the
// tool bar, the tray menu and the pop-up menus all take their states from
// here; captions are the menus' own (resource script).
#pragma once

#include <windows.h>

#include <optional>
#include <span>

namespace wq::ui {

enum class CommandRule {
    Always,
    NeedsSelection,         // a row of the item list view is selected
    NeedsList,              // the view shows a list (not search results, not nothing)
    NeedsListAndSelection,  // both
};

// What the rules look at.
struct CommandState {
    size_t selectedRows = 0;
    bool listShown = false;
};

bool IsCommandEnabled(CommandRule rule, const CommandState& state);

struct MainCommand {
    UINT id;
    CommandRule rule;
    const wchar_t* hint = nullptr;  // tool bar hint
    int picture = -1;               // place in the tool bar's picture strips; -1: none
};

std::span<const MainCommand> MainCommands();
const MainCommand* FindMainCommand(UINT id);

// The entries of the two list menus have ids of their own, one per list, in
// side-bar order: "转移..." of the item menu, and AddSysItemPop.
inline constexpr UINT kShiftMenuFirstId = 2000;
inline constexpr UINT kAddSysItemFirstId = 12000;
inline constexpr UINT kListMenuIdCount = 10000;
// The rule of an id of either menu or of the table; none for other ids.
std::optional<CommandRule> RuleOf(UINT id);

// Enables the entries of a menu and its submenus by their rules; a submenu
// with no usable entry is greyed as a whole.
void EnableCommands(HMENU menu, const CommandState& state);

// The tool bar from left to right; 0 stands for a separator.
std::span<const UINT> ToolBarLayout();

}  // namespace wq::ui
