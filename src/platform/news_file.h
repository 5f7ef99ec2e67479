// Reads the maker's news file with the system's XML reader (XmlLite), with
// document type definitions prohibited: no entity of the file's own making
// is ever expanded and nothing outside the file is fetched.
#pragma once

#include <string>
#include <string_view>

#include "core/news/news_entry.h"

namespace wq {

NewsFault ReadNewsXml(std::string_view bytes, NewsEntry& entry);
// A missing, unreadable or too large file is NewsFault::NotXml.
NewsFault ReadNewsFile(const std::wstring& path, NewsEntry& entry);

}  // namespace wq
