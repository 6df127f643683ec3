/*
 * Runs a program from the fixed system folders under a time limit and answers its exit code or its
 * standard output. Both public functions set one deadline, prepare the child's streams and call
 * StartSystemProgram, which spawns for the running user and forks to become another one. Output is
 * read to its end before the child is waited for, since a child with a full pipe could not finish.
 * A started child must go on to WaitUntil or KillAndReap, or it would stay behind as a zombie.
 */
#include "platform/SystemProgram.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <thread>
#include <vector>

#include "platform/posix/DescriptorCloser.h"

namespace tovrel {

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kProgramFolders[] = {"/usr/bin/", "/bin/", "/usr/sbin/", "/sbin/"};

std::optional<std::string> FindSystemProgram(std::string_view name) {
    // A slash would let the name lead out of the folders listed above.
    if (name.empty() || name.find('/') != std::string_view::npos) return std::nullopt;
    for (const char* folder : kProgramFolders) {
        std::string path = folder + std::string(name);
        if (access(path.c_str(), X_OK) == 0) return path;
    }
    return std::nullopt;
}

// The spawn's file actions: every standard stream on the null device, except standard output
// when `output` names a descriptor to write it to.
class CChildStreams {
  public:
    explicit CChildStreams(int output = -1) {
        posix_spawn_file_actions_init(&actions_);
        posix_spawn_file_actions_addopen(&actions_, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        if (output >= 0) {
            // A copy made by dup2 lacks the close-on-exec flag, so standard output lives on in the
            // program while the pipe's own O_CLOEXEC descriptors close.
            posix_spawn_file_actions_adddup2(&actions_, output, STDOUT_FILENO);
        } else {
            posix_spawn_file_actions_addopen(&actions_, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        }
        posix_spawn_file_actions_addopen(&actions_, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }
    ~CChildStreams() { posix_spawn_file_actions_destroy(&actions_); }
    CChildStreams(const CChildStreams&) = delete;
    CChildStreams& operator=(const CChildStreams&) = delete;

    const posix_spawn_file_actions_t* Get() const { return &actions_; }

  private:
    posix_spawn_file_actions_t actions_;
};

// The system's program folders, as the started program's search path.
constexpr const char* kProgramPath = "PATH=/usr/bin:/bin:/usr/sbin:/sbin";

// A user a program runs as, looked up before it starts.
struct ProgramUser {
    uid_t user = 0;
    gid_t group = 0;
    std::string home = "/";
    std::vector<gid_t> groups;
};

// Copies what it needs out of `buffer`, into which the found entry points. Done before any fork,
// because lookups may allocate and take locks, which a child forked from a threaded process must
// not rely on.
std::optional<ProgramUser> LookUpUser(uid_t user) {
    passwd entry{};
    passwd* found = nullptr;
    std::vector<char> buffer(1 << 16);
    if (getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) {
        return std::nullopt;
    }
    ProgramUser known{found->pw_uid,
                      found->pw_gid,
                      found->pw_dir != nullptr && *found->pw_dir != '\0' ? found->pw_dir : "/",
                      {}};
    int count = 64;
    known.groups.resize(static_cast<size_t>(count));
    // When the array is too small this fails and leaves the needed number in `count`. A user in 3
    // groups shrinks the list from 64 to 3; one in 100 fails here, grows it to 100 and is asked
    // for again.
    if (getgrouplist(found->pw_name, found->pw_gid, known.groups.data(), &count) < 0) {
        known.groups.resize(static_cast<size_t>(count));
        if (getgrouplist(found->pw_name, found->pw_gid, known.groups.data(), &count) < 0) {
            return std::nullopt;
        }
    }
    known.groups.resize(static_cast<size_t>(count));
    return known;
}

// In a child forked to run as `user`: drops every right but the user's, or ends the child.
void BecomeUser(const ProgramUser& user) {
    // The order matters: after setuid the process may no longer change its groups. The setuid(0)
    // that has to fail proves that root cannot be regained. The folder is changed last, with the
    // user's own rights, and "/" serves when the home cannot be entered.
    if (setgroups(user.groups.size(), user.groups.data()) != 0 || setgid(user.group) != 0 ||
        setuid(user.user) != 0 || (user.user != 0 && setuid(0) == 0) ||
        (chdir(user.home.c_str()) != 0 && chdir("/") != 0)) {
        _exit(127);
    }
}

// Starts the system program `name` with `arguments` and the environment of its own, as the
// running user or as `asUser`; its process id, or nothing.
std::optional<pid_t> StartSystemProgram(std::string_view name,
                                        const std::vector<std::string>& arguments,
                                        const CChildStreams& streams, int output,
                                        std::optional<uint32_t> asUser) {
    std::optional<std::string> path = FindSystemProgram(name);
    if (!path) return std::nullopt;
    // Naming the running user itself counts as no change and takes the spawn below.
    const bool otherUser = asUser && *asUser != geteuid();
    // The running user may lack a database entry and then gets "/" as home; for another user the
    // entry is required, as its groups come from there.
    const std::optional<ProgramUser> user = LookUpUser(otherUser ? *asUser : geteuid());
    if (otherUser && !user) return std::nullopt;
    std::vector<std::string> words{*path};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // These pointers lead into `words`, which must not change from here until the program has
    // started.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    std::string programPath = kProgramPath;
    std::string home = "HOME=" + (user ? user->home : std::string("/"));
    char* environment[] = {programPath.data(), home.data(), nullptr};
    pid_t child = 0;
    if (!otherUser) {
        if (posix_spawn(&child, path->c_str(), streams.Get(), nullptr, argv.data(), environment) !=
            0) {
            return std::nullopt;
        }
        return child;
    }
    // No spawn sets a process's user: fork, give up every right but the user's, then run.
    const int null = open("/dev/null", O_RDWR | O_CLOEXEC);
    if (null < 0) return std::nullopt;
    CDescriptorCloser closer(null);
    child = fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        if (dup2(null, STDIN_FILENO) < 0 || dup2(output >= 0 ? output : null, STDOUT_FILENO) < 0 ||
            dup2(null, STDERR_FILENO) < 0) {
            _exit(127);
        }
        BecomeUser(*user);
        execve(path->c_str(), argv.data(), environment);
        // Reached when execve failed. _exit leaves out the exit handlers and stream buffers copied
        // from the parent; the caller sees this as exit code 127.
        _exit(127);
    }
    return child;
}

// SIGKILL cannot be caught or ignored, so the waitpid that follows may block; it also clears the
// child's process table entry.
void KillAndReap(pid_t child) {
    int status = 0;
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
}

// Waits for `child` until `deadline`, then kills it; its status when it exited.
std::optional<int> WaitUntil(pid_t child, Clock::time_point deadline) {
    int status = 0;
    for (;;) {
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child) break;
        if (done < 0) return std::nullopt;
        // Tested after waitpid, so a child that has already ended still counts when the deadline
        // has passed.
        if (Clock::now() >= deadline) {
            KillAndReap(child);
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // A child ended by a signal has no exit code and answers nothing.
    if (!WIFEXITED(status)) return std::nullopt;
    return WEXITSTATUS(status);
}

// Reads `input` to its end, unless that takes past `deadline` or more than `maxBytes`.
std::optional<std::string> ReadUntil(int input, Clock::time_point deadline, size_t maxBytes) {
    std::string text;
    char buffer[8192];
    for (;;) {
        // Worked out anew each round, so neither interruptions nor slow output extend the limit.
        // The cast drops fractions: 0.6 ms left counts as 0 and gives up.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return std::nullopt;
        pollfd waiting{input, POLLIN, 0};
        const int ready = poll(&waiting, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return std::nullopt;
        const ssize_t count = read(input, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return std::nullopt;
        // Zero bytes mean that no process holds the writing end any more.
        if (count == 0) return text;
        // Tested before appending: with 8 bytes held and a limit of 10, 2 more are taken and 3
        // refuse the whole output.
        if (text.size() + static_cast<size_t>(count) > maxBytes) return std::nullopt;
        text.append(buffer, static_cast<size_t>(count));
    }
}

}  // namespace

std::optional<int> RunSystemProgram(std::string_view name,
                                    const std::vector<std::string>& arguments,
                                    std::chrono::milliseconds limit,
                                    std::optional<uint32_t> asUser) {
    // Taken before the start, so that finding and starting the program uses up part of the limit.
    const Clock::time_point deadline = Clock::now() + limit;
    CChildStreams streams;
    std::optional<pid_t> child = StartSystemProgram(name, arguments, streams, -1, asUser);
    if (!child) return std::nullopt;
    return WaitUntil(*child, deadline);
}

std::optional<std::string> ReadSystemProgramOutput(std::string_view name,
                                                   const std::vector<std::string>& arguments,
                                                   std::chrono::milliseconds limit, size_t maxBytes,
                                                   std::optional<uint32_t> asUser) {
    const Clock::time_point deadline = Clock::now() + limit;
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) return std::nullopt;
    CDescriptorCloser readEnd(pipeEnds[0]);
    std::optional<pid_t> child;
    {
        // Closes the parent's writing end when the block ends, whether or not the start worked.
        // Left open, it would keep ReadUntil from seeing the end of the output.
        CDescriptorCloser writeEnd(pipeEnds[1]);
        CChildStreams streams(pipeEnds[1]);
        child = StartSystemProgram(name, arguments, streams, pipeEnds[1], asUser);
    }
    if (!child) return std::nullopt;
    std::optional<std::string> output = ReadUntil(pipeEnds[0], deadline, maxBytes);
    // The child may still be running, or be blocked on a pipe that is no longer read, so it is
    // killed rather than waited for.
    if (!output) {
        KillAndReap(*child);
        return std::nullopt;
    }
    // An empty answer also differs from 0, so a timeout, a signal and a failing exit code all
    // discard the output. Reading and waiting share one deadline.
    if (WaitUntil(*child, deadline) != 0) return std::nullopt;
    return output;
}

}  // namespace tovrel
