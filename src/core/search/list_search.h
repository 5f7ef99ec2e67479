// The item search: every item of every list of every bar whose name the
// query's rule accepts, in store order. The list files are kept in a compact
// form between searches and parsed again only when their stamp has changed,
// so a repeated search costs a stat per file and a pass over the names.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/ini/ini_document.h"
#include "core/ini/ini_storage.h"
#include "core/ini/my_ini.h"
#include "core/launch/run_item.h"
#include "core/search/item_name_matcher.h"

namespace wq {

struct SearchOutput {
    std::function<void(ItemRow row)> add;
    // Asked before each list; a search told to stop returns its hits so far.
    std::function<bool()> stopRequested;
    std::function<bool(const std::wstring& path)> fileExists;
};

class ListSearch {
  public:
    explicit ListSearch(std::wstring programFolder, IniStorage& storage = SystemIniStorage());
    ListSearch(const ListSearch&) = delete;
    ListSearch& operator=(const ListSearch&) = delete;

    // The number of rows added.
    int SearchAllLists(const ItemNameMatcher& matcher, const SearchOutput& output);
    int SearchListFile(const std::wstring& path, std::wstring_view listName,
                       const ItemNameMatcher& matcher, const SearchOutput& output);

  private:
    struct Span {
        uint32_t begin = 0;
        uint32_t size = 0;
    };
    // An item with its target, arguments and icon file, as places in `chars`.
    struct Item {
        Span name, target, arguments, icon;
        std::uint64_t letters;  // ItemNameMatcher::Letters of the name
    };
    struct CachedFile {
        FileStamp stamp;
        bool read = false;
        std::wstring chars;
        IniNameMap<std::vector<Item>> lists;  // the first section of each name
        std::wstring_view View(Span span) const { return {chars.data() + span.begin, span.size}; }
    };

    const CachedFile& Cached(const std::wstring& path);
    static void Index(const IniDocument& doc, CachedFile& file);

    std::wstring programFolder_;
    IniStorage& storage_;
    TMyIni storeIni_;
    std::unordered_map<std::wstring, CachedFile> files_;
};

}  // namespace wq
