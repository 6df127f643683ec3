#pragma once
// Lets a 32-bit program on 64-bit Windows reach the real System folder for as long as the guard
// lives: construction switches the system's file-system redirection off, Release (or the
// destructor) switches it back, once. Where there is no such redirection (64-bit and 32-bit
// Windows without WOW64, POSIX) the guard does nothing.

namespace tovrel {

class CFsRedirectionGuard {
  public:
    CFsRedirectionGuard();
    ~CFsRedirectionGuard() { Release(); }
    CFsRedirectionGuard(const CFsRedirectionGuard&) = delete;
    CFsRedirectionGuard& operator=(const CFsRedirectionGuard&) = delete;

    // Switches redirection back on if this guard switched it off; a second call does nothing.
    void Release();

  private:
    // Set by the constructor: redirection was switched off and is to be switched back.
    bool disabled_ = false;
    // The system's value that switching back takes.
    void* oldValue_ = nullptr;
};

}  // namespace tovrel
