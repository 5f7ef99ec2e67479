// The settings dialog's simple options: a control that shows one key of the
// configuration file and, where the running program keeps one, the option's
// process-wide copy. A check box shows a Boolean key, an edit a text key; the
// dialog's table of them is in its pages' layer, the rules are here.
#pragma once

#include <string>
#include <variant>

#include "core/config/config_keys.h"
#include "core/config/main_form_settings.h"

namespace wq {

// The process-wide copies of options that the settings dialog changes
// together with their keys.
struct OptionCopies {
    bool& RememberPosition;
    MainFormSettings& Options;
};

// Where an option's copy lives; a null pointer: the key is the only copy.
using BoolCopy = bool& (*)(OptionCopies& copies);
using TextCopy = std::wstring& (*)(OptionCopies& copies);

struct SettingsOption {
    int control;
    std::variant<BoolKey, StringKey> key;
    std::variant<std::monostate, BoolCopy, TextCopy> copy = std::monostate{};
    // A check box is checked when its key holds this value.
    bool checkedWhen = true;
};

// What the control shows when its page is filled: the copy when there is
// one, else the key (its default when absent).
bool CheckedAtFill(const SettingsOption& option, TMyIni& config, OptionCopies& copies);
std::wstring TextAtFill(const SettingsOption& option, TMyIni& config, OptionCopies& copies);

// The control changed: its key is written and its copy set.
void StoreChecked(const SettingsOption& option, bool checked, TMyIni& config, OptionCopies& copies);
void StoreText(const SettingsOption& option, const std::wstring& text, TMyIni& config,
               OptionCopies& copies);

// Whether the row's key and copy are of one type: a Boolean key with a
// Boolean copy or none, a text key with a text copy or none.
bool IsWellFormed(const SettingsOption& option);

}  // namespace wq
