#pragma once
// A lock that test processes running at once (CTest starts each test as a process of its own)
// take around what they share beyond their own files, such as one registry value.

#include <windows.h>

namespace tovrel {

class CTestMutex {
  public:
    // Waits until no other process holds the lock named `name`, then holds it until the object
    // goes away. The same thread may take it again meanwhile.
    explicit CTestMutex(const wchar_t* name);
    ~CTestMutex();
    CTestMutex(const CTestMutex&) = delete;
    CTestMutex& operator=(const CTestMutex&) = delete;

  private:
    HANDLE mutex_ = nullptr;
};

}  // namespace tovrel
