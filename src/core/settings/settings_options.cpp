/*
 * Links each simple settings option to its configuration key and, optionally, to a process-wide
 * copy reached through a function pointer. Filling prefers the copy over the key. Storing writes
 * the key first and then updates the copy, so both hold the same value afterwards.
 */
#include "core/settings/settings_options.h"

namespace wq {
namespace {

const BoolKey& BoolKeyOf(const SettingsOption& option) {
    // std::get throws std::bad_variant_access when the key is a StringKey, so check-box functions
    // need a row with a BoolKey, and the text functions need a StringKey.
    return std::get<BoolKey>(option.key);
}

const StringKey& TextKeyOf(const SettingsOption& option) {
    return std::get<StringKey>(option.key);
}

bool* BoolCopyOf(const SettingsOption& option, OptionCopies& copies) {
    const BoolCopy* copy = std::get_if<BoolCopy>(&option.copy);
    return copy ? &(*copy)(copies) : nullptr;
}

std::wstring* TextCopyOf(const SettingsOption& option, OptionCopies& copies) {
    const TextCopy* copy = std::get_if<TextCopy>(&option.copy);
    return copy ? &(*copy)(copies) : nullptr;
}

}  // namespace

bool CheckedAtFill(const SettingsOption& option, TMyIni& config, OptionCopies& copies) {
    const bool* copy = BoolCopyOf(option, copies);
    bool value = copy ? *copy : Read(config, BoolKeyOf(option));
    // checkedWhen can invert the box: with checkedWhen false, a key holding true shows unchecked.
    return value == option.checkedWhen;
}

std::wstring TextAtFill(const SettingsOption& option, TMyIni& config, OptionCopies& copies) {
    const std::wstring* copy = TextCopyOf(option, copies);
    return copy ? *copy : Read(config, TextKeyOf(option));
}

void StoreChecked(const SettingsOption& option, bool checked, TMyIni& config,
                  OptionCopies& copies) {
    // This is the inverse of CheckedAtFill: with checkedWhen false, checking the box writes false.
    bool value = checked == option.checkedWhen;
    Write(config, BoolKeyOf(option), value);
    if (bool* copy = BoolCopyOf(option, copies)) *copy = value;
}

void StoreText(const SettingsOption& option, const std::wstring& text, TMyIni& config,
               OptionCopies& copies) {
    Write(config, TextKeyOf(option), text);
    if (std::wstring* copy = TextCopyOf(option, copies)) *copy = text;
}

bool IsWellFormed(const SettingsOption& option) {
    bool boolKey = std::holds_alternative<BoolKey>(option.key);
    if (const BoolCopy* copy = std::get_if<BoolCopy>(&option.copy))
        return boolKey && *copy != nullptr;
    if (const TextCopy* copy = std::get_if<TextCopy>(&option.copy))
        return !boolKey && *copy != nullptr;
    return true;
}

}  // namespace wq
