#include "support/win32/TestMutex.h"

namespace tovrel {

CTestMutex::CTestMutex(const wchar_t* name) : mutex_(CreateMutexW(nullptr, FALSE, name)) {
    // An abandoned lock (a test that crashed) is taken over.
    if (mutex_ != nullptr) WaitForSingleObject(mutex_, INFINITE);
}

CTestMutex::~CTestMutex() {
    if (mutex_ == nullptr) return;
    ReleaseMutex(mutex_);
    CloseHandle(mutex_);
}

}  // namespace tovrel
