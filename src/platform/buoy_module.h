// The buoy module: a library loaded at run time that shows the floating buoy
// window. One object, owned by the application, holds the module's file and
// handle for the life of the process.
#pragma once

#include <windows.h>

#include <string>

#include "platform/message_sink.h"

namespace wq {

// Whether a top-level buoy window ("TZR_BuoyForm") exists.
bool BuoyWindowExists();

class BuoyModule {
  public:
    BuoyModule(std::wstring programFolder, MessageSink& messages);
    BuoyModule(const BuoyModule&) = delete;
    BuoyModule& operator=(const BuoyModule&) = delete;

    // The module's file; a relative path lies in the program folder.
    const std::wstring& BuoyModulePath() const { return modulePath_; }
    void SetBuoyModulePath(std::wstring path) { modulePath_ = std::move(path); }
    // Null until a load succeeds; a loaded module is never unloaded.
    HMODULE BuoyModuleHandle() const { return moduleHandle_; }

    // Loads the module by its full path and shows the buoy. False when the
    // file is missing or no module loads; false with a message when the module
    // has no "ShowBuoyForm" (it stays loaded).
    bool LoadBuoyModule();
    // Closes the buoy window; the module stays loaded.
    void FreeBuoyModule();
    void SetBuoyImage(const std::wstring& fileName);
    void SetBuoyAlpha(int value);

  private:
    std::wstring programFolder_;
    MessageSink& messages_;
    std::wstring modulePath_ = L"Buoy.dll";
    HMODULE moduleHandle_ = nullptr;
};

}  // namespace wq
