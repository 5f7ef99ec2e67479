/*
 * Keeps the command table and the tool bar order as compile-time arrays and answers questions
 * about them. FindMainCommand scans the table by id, and RuleOf checks the two ranges of list-menu
 * ids before it falls back to the table. IsCommandEnabled turns a rule and the current
 * CommandState into enabled or greyed. EnableCommands walks a whole menu tree with these, so the
 * menus and the tool bar take their states from the same rules.
 */
#include "ui/main_commands.h"

#include <algorithm>
#include <array>

#include "ui/zr_form_ids.h"

namespace wq::ui {
namespace {

constexpr CommandRule kAlways = CommandRule::Always;
constexpr CommandRule kSelection = CommandRule::NeedsSelection;
constexpr CommandRule kList = CommandRule::NeedsList;
constexpr CommandRule kListAndSelection = CommandRule::NeedsListAndSelection;

// Lookups scan this array from the front, so if an id appeared twice only its first entry would
// count. Only the first ten entries carry a hint and a picture. Their pictures 0 to 9 are places
// in the strips that MainToolBar loads, and these are exactly the ids placed on the tool bar.
constexpr std::array kCommands{
    MainCommand{IDM_NEW_LIST, kAlways, L"添加新的列表, 大项, 小项,列表名称依次输入!", 0},
    MainCommand{IDM_QUICK_ADD, kAlways, L"快速导入.", 1},
    MainCommand{IDM_ADD_LINKS, kAlways, L"批量添加Lunquo.", 2},
    MainCommand{IDM_ADD_APP, kAlways, L"添加应用Lunquo.", 3},
    MainCommand{IDM_ADD_WEB, kAlways, L"添加网页Lunquo.", 4},
    MainCommand{IDM_ADD_DIR, kAlways, L"添加目录Lunquo.", 5},
    MainCommand{IDM_RUN_RECORD, kAlways, L"Lunquo运行记录.", 6},
    MainCommand{IDM_EDIT_BAR, kAlways, L"编辑大项/列表.", 7},
    MainCommand{IDM_RECYCLE_BIN, kAlways, L"Lunquo回收站.", 8},
    MainCommand{IDM_ABOUT, kAlways, L"关于...", 9},
    MainCommand{IDM_BATCH_FILE, kAlways},
    MainCommand{IDM_BATCH_WEB, kAlways},
    MainCommand{IDM_BATCH_DIR, kAlways},
    MainCommand{IDM_SHIFT_ALL, kList},
    MainCommand{IDM_MV_BAR, kAlways},
    MainCommand{IDM_MV_TOOLBAR, kAlways},
    MainCommand{IDM_MV_FASTBAR, kAlways},
    MainCommand{IDM_MV_SEARCHBAR, kAlways},
    MainCommand{IDM_MV_BUTTONTRAY, kAlways},
    MainCommand{IDM_MV_BUTTONROLLUP, kAlways},
    MainCommand{IDM_MV_INFOBAR, kAlways},
    MainCommand{IDM_MV_ICON, kAlways},
    MainCommand{IDM_MV_SMALLICON, kAlways},
    MainCommand{IDM_MV_REPORT, kAlways},
    MainCommand{IDM_MV_IATOP, kAlways},
    MainCommand{IDM_MV_IALEFT, kAlways},
    MainCommand{IDM_SETTINGS, kAlways},
    MainCommand{IDM_FIND, kAlways},
    MainCommand{IDM_DEMO, kAlways},
    MainCommand{IDM_HELP_DOC, kAlways},
    MainCommand{IDM_CHECK_UPDATE, kAlways},
    MainCommand{IDM_GUESTBOOK, kAlways},
    MainCommand{IDM_HIDE_OR_SHOW, kAlways},
    MainCommand{IDM_EXIT, kAlways},
    MainCommand{IDM_BACKUP_INI, kAlways},
    MainCommand{IDM_LOAD_INI, kAlways},
    MainCommand{IDM_CLOSE_CURRENT, kAlways},
    MainCommand{IDM_CLOSE_ALL, kAlways},
    MainCommand{IDM_RUN_ITEM, kSelection},
    MainCommand{IDM_OPEN_LNK_DIR, kSelection},
    MainCommand{IDM_DELETE, kListAndSelection},
    MainCommand{IDM_DELETE_ALL, kList},
    MainCommand{IDM_RENAME, kListAndSelection},
    MainCommand{IDM_MOVE_LEFT, kListAndSelection},
    MainCommand{IDM_MOVE_RIGHT, kListAndSelection},
    MainCommand{IDM_ICON_REPLACE, kListAndSelection},
    MainCommand{IDM_ICON_RESTORE, kListAndSelection},
    MainCommand{IDM_WEB_BROWSER, kListAndSelection},
    MainCommand{IDM_FILE_INFO, kSelection},
    MainCommand{IDM_TO_DESKTOP, kSelection},
    MainCommand{IDM_TO_SENDTO, kSelection},
    MainCommand{IDM_GET_ICONS, kSelection},
};

// Holds ten command ids and three separators, 13 entries in all. Every nonzero id here has a table
// entry with a hint and a picture.
constexpr std::array<UINT, 13> kToolBar{
    IDM_NEW_LIST,   IDM_QUICK_ADD, IDM_ADD_LINKS,   0, IDM_ADD_APP, IDM_ADD_WEB, IDM_ADD_DIR, 0,
    IDM_RUN_RECORD, IDM_EDIT_BAR,  IDM_RECYCLE_BIN, 0, IDM_ABOUT,
};

}  // namespace

bool IsCommandEnabled(CommandRule rule, const CommandState& state) {
    switch (rule) {
        case CommandRule::Always:
            return true;
        case CommandRule::NeedsSelection:
            return state.selectedRows > 0;
        case CommandRule::NeedsList:
            return state.listShown;
        case CommandRule::NeedsListAndSelection:
            return state.listShown && state.selectedRows > 0;
    }
    // Reached only when rule holds a value outside the enum, for example one made by a cast; such
    // a command stays greyed.
    return false;
}

std::span<const MainCommand> MainCommands() {
    return kCommands;
}

const MainCommand* FindMainCommand(UINT id) {
    auto found = std::find_if(kCommands.begin(), kCommands.end(),
                              [id](const MainCommand& command) { return command.id == id; });
    return found == kCommands.end() ? nullptr : &*found;
}

// The list-menu ranges are checked before the table, so they win for any id inside them. Ids in
// [2000, 12000) are shift-menu entries and need a list and a selection. Ids in [12000, 22000) are
// AddSysItemPop entries and are always enabled. For example, id 2005 gets NeedsListAndSelection
// without a table scan. Any other id takes its table rule, or none.
std::optional<CommandRule> RuleOf(UINT id) {
    if (id >= kShiftMenuFirstId && id < kShiftMenuFirstId + kListMenuIdCount)
        return kListAndSelection;
    if (id >= kAddSysItemFirstId && id < kAddSysItemFirstId + kListMenuIdCount) return kAlways;
    if (const MainCommand* command = FindMainCommand(id)) return command->rule;
    return std::nullopt;
}

void EnableCommands(HMENU menu, const CommandState& state) {
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        // A submenu is handled depth first and then judged by the states its entries have after
        // that pass. An entry counts as usable unless it carries MF_GRAYED, so an entry without a
        // rule keeps the submenu enabled. A submenu with no entries is greyed.
        if (HMENU submenu = GetSubMenu(menu, i)) {
            EnableCommands(submenu, state);
            bool usable = false;
            for (int j = 0; j < GetMenuItemCount(submenu); ++j)
                usable |= !(GetMenuState(submenu, j, MF_BYPOSITION) & MF_GRAYED);
            EnableMenuItem(menu, i, MF_BYPOSITION | (usable ? MF_ENABLED : MF_GRAYED));
            continue;
        }
        UINT id = GetMenuItemID(menu, i);
        // An id without a rule keeps whatever state it had. The flag value carries no
        // MF_BYPOSITION, so the entry is found by its command id, not by its position i.
        if (std::optional<CommandRule> rule = RuleOf(id))
            EnableMenuItem(menu, id, IsCommandEnabled(*rule, state) ? MF_ENABLED : MF_GRAYED);
    }
}

std::span<const UINT> ToolBarLayout() {
    return kToolBar;
}

}  // namespace wq::ui
