// The batch that batch_writer writes in a round, shared with the test that
// checks what a killed writer left behind.
#pragma once

#include <string>
#include <vector>

#include "core/launch/run_item.h"

namespace wq {

inline std::wstring BatchItemName(int item) {
    return L"项" + std::to_wstring(item);
}

inline std::vector<ItemRow> BatchRows(int items, int round) {
    std::vector<ItemRow> rows;
    const std::wstring folder = L"C:\\r" + std::to_wstring(round) + L"\\";
    for (int i = 0; i < items; ++i)
        rows.push_back({BatchItemName(i), folder + std::to_wstring(i) + L".exe",
                        L"-r" + std::to_wstring(round), L""});
    return rows;
}

}  // namespace wq
