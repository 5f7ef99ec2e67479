// COM on the calling thread for as long as the object lives. A thread that
// already has COM keeps it as it is (the call then only balances its count);
// one in the multithreaded apartment stays there.
#pragma once

#include <objbase.h>

namespace wq {

class ComApartment {
  public:
    ComApartment() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~ComApartment() {
        if (SUCCEEDED(result_)) CoUninitialize();
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

  private:
    HRESULT result_;
};

}  // namespace wq
