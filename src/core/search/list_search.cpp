/*
 * Searches every list of every bar named in the store file, in store order. Under the store's read
 * callback it collects each bar's list file and its list names, skipping those starting with "I-".
 * Only after the callback returns does it search each list. Each list file is parsed once into a
 * CachedFile, where all texts share one string that items address by offset. The file is parsed
 * again only when its storage stamp differs from the stamp of the bytes last read.
 */
#include "core/search/list_search.h"

#include "core/store/store.h"
#include "core/text/encoding.h"
#include "core/views/side_bar_model.h"

namespace wq {
namespace {

constexpr std::wstring_view kListFileSuffix = L"_List.ini";

// The bar a list file belongs to: its name without "_List.ini", wherever it
// stands, as list files are named after their bars.
std::wstring BarOfListFile(std::wstring_view listFile) {
    // Every "_List.ini" is cut out. Example: "Tools_List.ini" finds the suffix at 5, keeps
    // "Tools", resumes at 14 and then appends the empty rest.
    std::wstring bar;
    for (size_t at = 0;;) {
        size_t found = listFile.find(kListFileSuffix, at);
        bar += listFile.substr(at, found - at);
        if (found == std::wstring_view::npos) return bar;
        at = found + kListFileSuffix.size();
    }
}

}  // namespace

ListSearch::ListSearch(std::wstring programFolder, IniStorage& storage)
    : programFolder_(std::move(programFolder)),
      storage_(storage),
      storeIni_(programFolder_ + L"TextFile\\Lists.ini", storage) {}

int ListSearch::SearchAllLists(const ItemNameMatcher& matcher, const SearchOutput& output) {
    std::vector<std::pair<std::wstring, std::vector<std::wstring>>> bars;
    // Bars and their lists are copied out here, so the list files are read after the store file's
    // callback has finished.
    storeIni_.Read([&](const IniDocument& doc) {
        for (const std::wstring& bar : doc.Keys(store::kBarList)) {
            auto listFile = doc.Find(store::kBarList, bar);
            std::vector<std::wstring> lists;
            for (const std::wstring& list : doc.Keys(BarOfListFile(listFile.value_or(L""))))
                if (!list.starts_with(L"I-")) lists.push_back(list);
            bars.emplace_back(std::wstring(listFile.value_or(L"")), std::move(lists));
        }
    });
    int hits = 0;
    for (const auto& [listFile, lists] : bars) {
        std::wstring path = ListFilePath(programFolder_, listFile);
        for (const std::wstring& list : lists) {
            if (output.stopRequested()) return hits;
            hits += SearchListFile(path, list, matcher, output);
        }
    }
    return hits;
}

int ListSearch::SearchListFile(const std::wstring& path, std::wstring_view listName,
                               const ItemNameMatcher& matcher, const SearchOutput& output) {
    const CachedFile& file = Cached(path);
    auto list = file.lists.find(listName);
    if (list == file.lists.end()) return 0;
    int added = 0;
    for (const Item& item : list->second) {
        std::wstring_view name = file.View(item.name);
        if (!matcher.Matches(name, item.letters)) continue;
        std::wstring icon(file.View(item.icon));
        // Only a non-empty icon path is checked; one that fileExists rejects is cleared, so the
        // row carries no icon.
        if (!icon.empty() && !output.fileExists(icon)) icon.clear();
        output.add({std::wstring(name), std::wstring(file.View(item.target)),
                    std::wstring(file.View(item.arguments)), std::move(icon)});
        ++added;
    }
    return added;
}

// Read as TMyIni reads, but kept with the stamp of exactly the bytes read; a
// file that could not be read is read again next time.
const ListSearch::CachedFile& ListSearch::Cached(const std::wstring& path) {
    // The first lookup of a path inserts an unread entry, which always fails the test below.
    CachedFile& file = files_[path];
    if (file.read && storage_.Stamp(path) == file.stamp) return file;
    file = CachedFile{};
    std::string bytes;
    ReadResult result = storage_.Read(path, bytes, file.stamp);
    if (result == ReadResult::Ok && !bytes.empty())
        Index(IniDocument(DecodeText(bytes, storage_.Ansi()).text), file);
    // Any result other than Failed counts as read, so an empty file stays indexed as having no
    // lists until its stamp changes; a failed read is retried on the next search.
    file.read = result != ReadResult::Failed;
    return file;
}

void ListSearch::Index(const IniDocument& doc, CachedFile& file) {
    auto keep = [&](std::wstring_view text) {
        // Spans hold offsets rather than views, so they stay valid when appending to chars
        // reallocates it.
        Span span{static_cast<uint32_t>(file.chars.size()), static_cast<uint32_t>(text.size())};
        file.chars += text;
        return span;
    };
    for (const std::wstring& section : doc.Sections()) {
        // As TMyIni::ReadString gives them.
        auto value = [&](std::wstring_view key) {
            return doc.Find(section, key).value_or(L"").substr(0, TMyIni::kMaxValueLength);
        };
        auto [list, added] = file.lists.try_emplace(section);
        // Of sections with the same name, only the first is indexed.
        if (!added) continue;
        for (const std::wstring& key : doc.Keys(section)) {
            if (IsAuxiliaryKey(key)) continue;
            Item item;
            item.name = keep(key);
            item.target = keep(value(key));
            item.arguments = keep(value(ArgumentsKey(key)));
            item.icon = keep(value(IconKey(key)));
            // The mask is computed once per parse, not once per search.
            item.letters = ItemNameMatcher::Letters(key);
            list->second.push_back(item);
        }
    }
}

}  // namespace wq
