// A recorder in place of the browser: the program's http and https
// addresses open it, and it writes its command line into the program folder.
#pragma once

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "build_path.h"

namespace wq {

// Puts `command` in place of the handler of http addresses, and the old one
// back when it goes (the prefix is shared by the tests).
class HttpHandler {
  public:
    HttpHandler(const wchar_t* scheme, const std::wstring& command) {
        std::wstring key = std::wstring(scheme) + L"\\shell\\open\\command";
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

// The recorder of WQ_LAUNCH_RECORDER_EXE, copied into `folder`, handles
// http and https addresses while the object lives.
class BrowserRecorder {
  public:
    explicit BrowserRecorder(const std::wstring& folder)
        : exe_(folder + L"浏览器.exe"), record_(folder + L"recorder_started.txt") {}

    bool Install() {
        if (!CopyFileW(BuildPath(WQ_LAUNCH_RECORDER_EXE).c_str(), exe_.c_str(), FALSE))
            return false;
        std::wstring command = L"\"" + exe_ + L"\" \"%1\"";
        http_ = std::make_unique<HttpHandler>(L"http", command);
        https_ = std::make_unique<HttpHandler>(L"https", command);
        return http_->Set() && https_->Set();
    }
    // Once its record reads, not only once its file is seen: under load a
    // record read just after its file appeared once came back empty.
    bool Started() const { return !Recorded().empty(); }
    // The command line the recorder was started with.
    std::wstring Recorded() const {
        std::ifstream in(std::filesystem::path(record_), std::ios::binary);
        std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        return std::wstring(reinterpret_cast<const wchar_t*>(bytes.data()),
                            bytes.size() / sizeof(wchar_t));
    }
    void Forget() const { DeleteFileW(record_.c_str()); }

  private:
    std::wstring exe_, record_;
    std::unique_ptr<HttpHandler> http_, https_;
};

}  // namespace wq
