/*
 * Keeps the text and splits it once into spans of offset and length over it. Line and Range return
 * views into text_, valid while the object lives unchanged, and a line longer than kMaxLength
 * yields several spans.
 */
#include "core/views/text_lines.h"

#include <algorithm>

namespace wq {
namespace {

bool IsHighSurrogate(wchar_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

}  // namespace

TextLines::TextLines(std::wstring text) : text_(std::move(text)) {
    if (text_.empty()) return;
    size_t begin = 0;
    for (;;) {
        size_t end = text_.find_first_of(L"\r\n", begin);
        if (end == std::wstring::npos) {
            AddPieces(begin, text_.size());
            return;
        }
        AddPieces(begin, end);
        // CR LF counts as one line end, and a lone CR or LF as one each: "a\r\nb\n" gives "a", "b"
        // and an empty last line at offset 5.
        begin = end + (text_.compare(end, 2, L"\r\n") == 0 ? 2 : 1);
    }
}

void TextLines::AddPieces(size_t begin, size_t end) {
    // A do-while, so an empty line still yields one span of length zero.
    do {
        size_t size = std::min(end - begin, kMaxLength);
        // A character in two halves stays whole.
        if (size == kMaxLength && begin + size < end && IsHighSurrogate(text_[begin + size - 1]))
            --size;
        lines_.push_back({begin, size});
        begin += size;
    } while (begin < end);
}

std::wstring_view TextLines::Line(size_t index) const {
    const Span& line = lines_.at(index);
    return std::wstring_view(text_).substr(line.begin, line.size);
}

std::wstring_view TextLines::Range(size_t first, size_t last) const {
    const Span& from = lines_.at(first);
    const Span& to = lines_.at(last);
    // The view runs from the first span's start to the last span's end, so it includes the line
    // ends in between; first must not come after last.
    return std::wstring_view(text_).substr(from.begin, to.begin + to.size - from.begin);
}

}  // namespace wq
