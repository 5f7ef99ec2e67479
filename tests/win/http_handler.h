// The handler of http addresses in the shared Wine prefix, replaced for a
// test: a recorder stands in for the browser.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace wq {

// Puts `command` in place of the handler of `scheme` addresses ("http",
// "https"), and the old one back when it goes (the prefix is shared by the tests).
class HttpHandler {
  public:
    explicit HttpHandler(const std::wstring& command, const std::wstring& scheme = L"http") {
        const std::wstring key = scheme + L"\\shell\\open\\command";
        if (RegOpenKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_QUERY_VALUE | KEY_SET_VALUE,
                          &key_) != ERROR_SUCCESS)
            return;
        old_ = Value();
        set_ = old_ && Put(command);
    }
    ~HttpHandler() {
        if (!key_) return;
        if (old_) Put(*old_);
        RegCloseKey(key_);
    }
    HttpHandler(const HttpHandler&) = delete;
    HttpHandler& operator=(const HttpHandler&) = delete;
    bool Set() const { return set_; }

  private:
    std::optional<std::wstring> Value() const {
        wchar_t text[1024] = {};
        DWORD bytes = sizeof(text) - sizeof(wchar_t);
        if (RegQueryValueExW(key_, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(text),
                             &bytes) != ERROR_SUCCESS)
            return std::nullopt;
        return text;
    }
    bool Put(const std::wstring& command) const {
        return RegSetValueExW(
                   key_, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                   static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
    }

    HKEY key_ = nullptr;
    std::optional<std::wstring> old_;
    bool set_ = false;
};

}  // namespace wq
