/*
 * Forks a child that asks to be traced, then resumes it from one system call stop to the next in a
 * single loop in the parent. Each call normally stops twice, on entry and on return: calls are
 * counted and the fault is chosen on entry, but a failure's result can be put in only on return,
 * so the loop carries that state between stops. Signals stop the child too and are passed on
 * uncounted. Off x86-64, Run answers a default outcome.
 */
#include "support/posix/TracedChild.h"

#include <signal.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>
#include <string>
#include <string_view>

namespace tovrel {

namespace {

#if defined(__x86_64__)

// At a call's entry rax no longer holds the number, so it is read from orig_rax.
long CallNumber(const user_regs_struct& registers) {
    return static_cast<long>(registers.orig_rax);
}

void SkipCall(user_regs_struct* registers) {
    registers->orig_rax = static_cast<unsigned long long>(-1);  // no such call: not made
}

// Linux reports a failed call as a negated error: with -5 in rax, the C library's wrapper returns
// -1 and sets errno to 5.
void SetResult(user_regs_struct* registers, long result) {
    registers->rax = static_cast<unsigned long long>(result);
}

// True when the call's first argument is a descriptor of the child's that is a pipe, a socket
// or another object without a file behind it: a sanitizer runtime probes memory by writing to
// a pipe of its own, which is no call on files. Paths and AT_FDCWD name no such descriptor.
bool OnDescriptorWithoutFile(pid_t child, const user_regs_struct& registers) {
    const unsigned long long descriptor = registers.rdi;
    // AT_FDCWD (-100) becomes a huge value once unsigned, and a path's address lies above this
    // bound as well.
    if (descriptor > 1000000) return false;
    const std::string link = "/proc/" + std::to_string(child) + "/fd/" + std::to_string(descriptor);
    char target[64] = {};
    const ssize_t length = readlink(link.c_str(), target, sizeof target - 1);
    if (length <= 0) return false;
    // readlink writes no terminating null, so the length bounds the name; a cut-off target does no
    // harm, as only its start is compared.
    const std::string_view name(target, static_cast<size_t>(length));
    return name.starts_with("pipe:") || name.starts_with("socket:") ||
           name.starts_with("anon_inode:");
}

#endif

// Waits for the child's next stop or end.
int Wait(pid_t child) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

}  // namespace

bool CTracedChild::Supported() {
#if defined(__x86_64__)
    return true;
#else
    return false;
#endif
}

bool CTracedChild::IsFileCall(long number) {
#if defined(__x86_64__)
    for (long call : {SYS_open,
                      SYS_openat,
                      SYS_openat2,
                      SYS_read,
                      SYS_pread64,
                      SYS_readv,
                      SYS_write,
                      SYS_pwrite64,
                      SYS_writev,
                      SYS_close,
                      SYS_stat,
                      SYS_fstat,
                      SYS_lstat,
                      SYS_newfstatat,
                      SYS_statx,
                      SYS_lseek,
                      SYS_fsync,
                      SYS_fdatasync,
                      SYS_sync_file_range,
                      SYS_rename,
                      SYS_renameat,
                      SYS_renameat2,
                      SYS_unlink,
                      SYS_unlinkat,
                      SYS_mkdir,
                      SYS_mkdirat,
                      SYS_rmdir,
                      SYS_fchmod,
                      SYS_fchmodat,
                      SYS_fchown,
                      SYS_fchownat,
                      SYS_ftruncate,
                      SYS_fallocate,
                      SYS_getdents64,
                      SYS_readlink,
                      SYS_readlinkat,
                      SYS_access,
                      SYS_faccessat,
                      SYS_faccessat2,
                      SYS_link,
                      SYS_linkat,
                      SYS_symlink,
                      SYS_symlinkat}) {
        if (call == number) return true;
    }
#else
    (void)number;
#endif
    return false;
}

TracedOutcome CTracedChild::Run(const std::function<int()>& function, Fault fault) {
    TracedOutcome outcome;
#if defined(__x86_64__)
    const pid_t child = fork();
    if (child < 0) return outcome;
    if (child == 0) {
        ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        raise(SIGSTOP);
        // Only the low 8 bits of the answer reach the parent: 256 arrives as exit code 0.
        _exit(function());
    }
    Wait(child);  // stopped by its own SIGSTOP, before the function
    // TRACESYSGOOD sets bit 0x80 in system call stops, which tells them from a real SIGTRAP;
    // EXITKILL ends the child if the tracing process dies.
    ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
    bool entering = true;
    bool failing = false;
    int signal = 0;
    for (;;) {
        // The first resume passes signal 0, which drops the child's own SIGSTOP; later ones hand
        // over a signal noted in the previous round.
        ptrace(PTRACE_SYSCALL, child, nullptr, signal);
        signal = 0;
        const int status = Wait(child);
        if (WIFEXITED(status)) {
            outcome.exitCode = WEXITSTATUS(status);
            return outcome;
        }
        if (WIFSIGNALED(status)) return outcome;  // died of a signal of its own
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            signal = WSTOPSIG(status);  // a signal for the child: deliver it
            continue;
        }
        user_regs_struct registers{};
        ptrace(PTRACE_GETREGS, child, nullptr, &registers);
        // This is the return from a call, already counted on entry. A skipped call gets its error
        // here, since the kernel fills in a result of its own after the entry stop.
        if (!entering) {
            entering = true;
            if (failing) {
                SetResult(&registers, -fault.error);
                ptrace(PTRACE_SETREGS, child, nullptr, &registers);
                failing = false;
            }
            continue;
        }
        entering = false;
        ++outcome.calls;
        const long number = CallNumber(registers);
        const bool onFiles = IsFileCall(number) && !OnDescriptorWithoutFile(child, registers);
        if (onFiles) ++outcome.fileCalls;
        // With atCall 3 and the calls open, mmap, write, write, a kill comes at the first write
        // (third call), a failure at the second write (third file call). Both counts are at least
        // 1 when compared, so atCall 0 matches nothing.
        const uint64_t counted = fault.error == 0 ? outcome.calls : outcome.fileCalls;
        if ((fault.error == 0 || onFiles) && counted == fault.atCall) {
            outcome.faultedCall = number;
            if (fault.error == 0) {
                kill(child, SIGKILL);
                // Reaps the killed child, so that it does not stay behind as a zombie.
                Wait(child);
                outcome.killed = true;
                return outcome;
            }
            SkipCall(&registers);
            ptrace(PTRACE_SETREGS, child, nullptr, &registers);
            failing = true;
        }
    }
#else
    (void)function;
    (void)fault;
    return outcome;
#endif
}

}  // namespace tovrel
