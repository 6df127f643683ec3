#include "platform/SystemProgram.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "platform/posix/DescriptorCloser.h"

extern char** environ;

namespace tovrel {

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kProgramFolders[] = {"/usr/bin/", "/bin/", "/usr/sbin/", "/sbin/"};

std::optional<std::string> FindSystemProgram(std::string_view name) {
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

// Starts the system program `name` with `arguments`; its process id, or nothing.
std::optional<pid_t> StartSystemProgram(std::string_view name,
                                        const std::vector<std::string>& arguments,
                                        const CChildStreams& streams) {
    std::optional<std::string> path = FindSystemProgram(name);
    if (!path) return std::nullopt;
    std::vector<std::string> words{*path};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, path->c_str(), streams.Get(), nullptr, argv.data(), environ) != 0) {
        return std::nullopt;
    }
    return child;
}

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
        if (Clock::now() >= deadline) {
            KillAndReap(child);
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!WIFEXITED(status)) return std::nullopt;
    return WEXITSTATUS(status);
}

// Reads `input` to its end, unless that takes past `deadline` or more than `maxBytes`.
std::optional<std::string> ReadUntil(int input, Clock::time_point deadline, size_t maxBytes) {
    std::string text;
    char buffer[8192];
    for (;;) {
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
        if (count == 0) return text;
        if (text.size() + static_cast<size_t>(count) > maxBytes) return std::nullopt;
        text.append(buffer, static_cast<size_t>(count));
    }
}

}  // namespace

std::optional<int> RunSystemProgram(std::string_view name,
                                    const std::vector<std::string>& arguments,
                                    std::chrono::milliseconds limit) {
    const Clock::time_point deadline = Clock::now() + limit;
    CChildStreams streams;
    std::optional<pid_t> child = StartSystemProgram(name, arguments, streams);
    if (!child) return std::nullopt;
    return WaitUntil(*child, deadline);
}

std::optional<std::string> ReadSystemProgramOutput(std::string_view name,
                                                   const std::vector<std::string>& arguments,
                                                   std::chrono::milliseconds limit,
                                                   size_t maxBytes) {
    const Clock::time_point deadline = Clock::now() + limit;
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) return std::nullopt;
    CDescriptorCloser readEnd(pipeEnds[0]);
    std::optional<pid_t> child;
    {
        CDescriptorCloser writeEnd(pipeEnds[1]);
        CChildStreams streams(pipeEnds[1]);
        child = StartSystemProgram(name, arguments, streams);
    }
    if (!child) return std::nullopt;
    std::optional<std::string> output = ReadUntil(pipeEnds[0], deadline, maxBytes);
    if (!output) {
        KillAndReap(*child);
        return std::nullopt;
    }
    if (WaitUntil(*child, deadline) != 0) return std::nullopt;
    return output;
}

}  // namespace tovrel
