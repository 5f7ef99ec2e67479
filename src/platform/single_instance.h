// Finding another running copy of the program.
#pragma once

#include <cstdint>

namespace wq {

// A named mutex held for the life of the process. Together with a look for the
// main window it also catches a copy that has not created its window yet.
class InstanceMutex {
  public:
    explicit InstanceMutex(const wchar_t* name);
    ~InstanceMutex();
    InstanceMutex(const InstanceMutex&) = delete;
    InstanceMutex& operator=(const InstanceMutex&) = delete;

    bool HeldElsewhere() const { return heldElsewhere_; }

  private:
    void* handle_ = nullptr;
    bool heldElsewhere_ = false;
};

bool TopLevelWindowExists(const wchar_t* className);

// Restores and activates the top-level window of that class, if there is one,
// then sends it the message and waits for the answer.
void WakeTopLevelWindow(const wchar_t* className, unsigned message, uintptr_t wParam,
                        intptr_t lParam);

}  // namespace wq
