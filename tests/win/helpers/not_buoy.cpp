// A library that is no buoy module: it exports none of the buoy functions.
#include <windows.h>

extern "C" __declspec(dllexport) int __stdcall NotABuoy() {
    return 1;
}
