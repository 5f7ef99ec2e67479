// A long text split once into the lines a view draws, so that the view
// handles only the lines it shows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace wq {

class TextLines {
  public:
    // A longer line comes in pieces of this length, so that no line fills
    // more than a screen when a view wraps it.
    static constexpr size_t kMaxLength = 512;

    TextLines() = default;
    // Lines end at CR LF, CR or LF; a text that ends with a line end has an
    // empty last line, and an empty text has none.
    explicit TextLines(std::wstring text);

    const std::wstring& Text() const { return text_; }
    size_t Count() const { return lines_.size(); }
    std::wstring_view Line(size_t index) const;
    // Lines first to last, with the line ends between them as the text has them.
    std::wstring_view Range(size_t first, size_t last) const;

  private:
    struct Span {
        size_t begin, size;
    };
    void AddPieces(size_t begin, size_t end);

    std::wstring text_;
    std::vector<Span> lines_;
};

}  // namespace wq
