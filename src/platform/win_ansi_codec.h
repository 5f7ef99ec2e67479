// The ANSI code page of the running system.
#pragma once

#include "core/text/encoding.h"

namespace wq {

class WinAnsiCodec final : public AnsiCodec {
  public:
    std::wstring Decode(std::string_view bytes) const override;
    bool Encode(std::wstring_view text, std::string& bytes) const override;
};

}  // namespace wq
