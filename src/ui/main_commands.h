// The commands of the main window as data: one entry per command id with its
// tool bar hint and picture and the rule that enables it. The main menu, the
// tool bar, the tray menu and the pop-up menus all take their states from
// here; captions are the menus' own (resource script).
#pragma once

#include <windows.h>

#include <span>

namespace wq::ui {

enum class CommandRule {
    Always,
    NeedsSelection,  // a row of the item list view is selected
    NotYet,          // its part of the program does not exist yet
};

// What the rules look at.
struct CommandState {
    size_t selectedRows = 0;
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

// The tool bar from left to right; 0 stands for a separator.
std::span<const UINT> ToolBarLayout();

}  // namespace wq::ui
