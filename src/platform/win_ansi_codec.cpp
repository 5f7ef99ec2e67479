/*
 * Converts between wide text and bytes in the system ANSI code page.
 */
#include "platform/win_ansi_codec.h"

#include <windows.h>

#include "core/text/unicode.h"

namespace wq {

std::wstring WinAnsiCodec::Decode(std::string_view bytes) const {
    if (bytes.empty()) return {};
    int size = static_cast<int>(bytes.size());
    // The first call measures the wide length; the second call fills the string.
    int length = MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, nullptr, 0);
    std::wstring text(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, text.data(), length);
    return text;
}

bool WinAnsiCodec::Encode(std::wstring_view text, std::string& bytes) const {
    bytes.clear();
    if (text.empty()) return true;
    // On a UTF-8 code page the text is converted directly, and only an unpaired surrogate makes
    // the conversion fail.
    if (GetACP() == CP_UTF8) {
        bytes = WideToUtf8(text);
        return !HasUnpairedSurrogate(text);
    }
    int size = static_cast<int>(text.size());
    BOOL lossy = FALSE;
    // WC_NO_BEST_FIT_CHARS stops look-alike substitution, so a character the code page lacks sets
    // lossy instead.
    int length = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), size, nullptr, 0,
                                     nullptr, &lossy);
    if (length <= 0 || lossy) return false;
    bytes.resize(static_cast<size_t>(length));
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), size, bytes.data(), length,
                        nullptr, &lossy);
    // The bytes must decode back to the same text, which rejects anything the lossy flag did not
    // catch.
    return !lossy && Decode(bytes) == text;
}

}  // namespace wq
