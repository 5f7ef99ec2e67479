// The value ini_writer gives key i in a round: the round, then padding that
// differs from key to key, so a value torn or shifted does not pass for another.
#pragma once

#include <string>

namespace wq {

inline std::wstring WriterValue(int round, int key, int padding) {
    return std::to_wstring(round) + L":" +
           std::wstring(static_cast<size_t>(padding), static_cast<wchar_t>(L'a' + key % 26));
}

}  // namespace wq
