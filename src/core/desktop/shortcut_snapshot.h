// The shortcut files of a watched folder as last listed, to tell which ones
// are new at the next listing.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace wq {

// A ".lnk" file name, in any letter case.
bool IsShortcutFileName(std::wstring_view fileName);

class ShortcutSnapshot {
  public:
    // The folder's file names when watching starts: none of them counts as new.
    explicit ShortcutSnapshot(const std::vector<std::wstring>& fileNames);

    // The shortcut names among `fileNames` that the last listing did not hold,
    // in the order given; `fileNames` becomes the last listing.
    std::vector<std::wstring> TakeNew(const std::vector<std::wstring>& fileNames);

  private:
    std::set<std::wstring> known_;  // case-folded shortcut names
};

}  // namespace wq
