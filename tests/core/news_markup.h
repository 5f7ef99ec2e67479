// Test input for the news builder: a markup of tags and text only ("<a>",
// "</a>", "<a/>", character data), handed over as the XML reader would.
// Anything else between "<" and ">" is skipped, as a reader skips comments.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/news/news_entry.h"
#include "core/text/base64.h"

namespace wq::test {

inline void FeedMarkup(std::wstring_view markup, NewsBuilder& builder) {
    size_t at = 0;
    while (at < markup.size()) {
        size_t open = markup.find(L'<', at);
        if (open != at) {
            builder.Text(markup.substr(at, open - at));
            if (open == std::wstring_view::npos) return;
        }
        size_t close = markup.find(L'>', open);
        if (close == std::wstring_view::npos) return;
        std::wstring_view tag = markup.substr(open + 1, close - open - 1);
        if (tag.starts_with(L'/')) {
            builder.EndElement();
        } else if (!tag.starts_with(L'!') && !tag.starts_with(L'?')) {
            builder.StartElement();
            if (tag.ends_with(L'/')) builder.EndElement();
        }
        at = close + 1;
    }
}

// A 24-bit bitmap file of one colour.
inline std::string MakeBmp(int width, int height) {
    auto put32 = [](std::string& bytes, uint32_t value) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>(value >> (8 * i)));
    };
    auto put16 = [](std::string& bytes, uint32_t value) {
        bytes.push_back(static_cast<char>(value));
        bytes.push_back(static_cast<char>(value >> 8));
    };
    uint32_t stride = (width * 3 + 3) / 4 * 4;
    uint32_t pixels = stride * height;
    std::string bytes = "BM";
    put32(bytes, 54 + pixels);
    put32(bytes, 0);
    put32(bytes, 54);
    put32(bytes, 40);
    put32(bytes, width);
    put32(bytes, height);
    put16(bytes, 1);
    put16(bytes, 24);
    for (int i = 0; i < 6; ++i) put32(bytes, 0);
    bytes.append(pixels, '\x60');
    return bytes;
}

inline std::wstring Base64Text(std::string_view bytes) {
    std::string text = EncodeBase64(bytes);
    return std::wstring(text.begin(), text.end());
}

}  // namespace wq::test
