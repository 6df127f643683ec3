#pragma once
// Runs a function in a child process under ptrace, stopping it at every system call it makes,
// to kill it just before one of them or to make one of them fail: what a program leaves behind
// when it dies, or a call fails, at any step. Linux on x86-64 only (system call numbers and
// registers); elsewhere Supported() is false.

#include <cstdint>
#include <functional>

namespace tovrel {

struct TracedOutcome {
    bool killed = false;     // ended at the fault's call, before making it
    int exitCode = -1;       // what the function answered, when it was not killed
    uint64_t calls = 0;      // the system calls the child began, the one killed at included
    uint64_t fileCalls = 0;  // those of them that IsFileCall, on no pipe or socket
    long faultedCall = -1;   // the number of the system call killed at or failed, if any
};

class CTracedChild {
  public:
    // What to do at the system call numbered `atCall`, counted from 1 from the function's
    // start: every call when the child is killed, only those on files (IsFileCall) when one
    // fails. Nothing when `atCall` is 0.
    struct Fault {
        uint64_t atCall = 0;
        int error = 0;  // 0: kill the child there; else the call is not made and fails with it
    };

    static bool Supported();

    // True for the system calls that work on files, folders and descriptors of them (open,
    // read, write, stat, sync, rename, unlink, close, ...).
    static bool IsFileCall(long number);

    // Forks, runs `function` in the child (its answer is the child's exit code) and traces it
    // to its end. The child ends with _exit, running no destructor of the parent's objects.
    static TracedOutcome Run(const std::function<int()>& function, Fault fault);
};

}  // namespace tovrel
