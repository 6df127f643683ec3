#include "platform/SystemProgram.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

extern char** environ;

namespace tovrel {

namespace {

constexpr const char* kProgramFolders[] = {"/usr/bin/", "/bin/", "/usr/sbin/", "/sbin/"};

std::optional<std::string> FindSystemProgram(std::string_view name) {
    if (name.empty() || name.find('/') != std::string_view::npos) return std::nullopt;
    for (const char* folder : kProgramFolders) {
        std::string path = folder + std::string(name);
        if (access(path.c_str(), X_OK) == 0) return path;
    }
    return std::nullopt;
}

// The spawn's file actions: every standard stream on the null device.
class CNullStreams {
  public:
    CNullStreams() {
        posix_spawn_file_actions_init(&actions_);
        for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
            posix_spawn_file_actions_addopen(&actions_, fd, "/dev/null",
                                             fd == STDIN_FILENO ? O_RDONLY : O_WRONLY, 0);
        }
    }
    ~CNullStreams() { posix_spawn_file_actions_destroy(&actions_); }
    CNullStreams(const CNullStreams&) = delete;
    CNullStreams& operator=(const CNullStreams&) = delete;

    const posix_spawn_file_actions_t* Get() const { return &actions_; }

  private:
    posix_spawn_file_actions_t actions_;
};

// Waits for `child` until `limit` has passed, then kills it; its status when it exited.
std::optional<int> WaitWithin(pid_t child, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    for (;;) {
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child) break;
        if (done < 0) return std::nullopt;
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!WIFEXITED(status)) return std::nullopt;
    return WEXITSTATUS(status);
}

}  // namespace

std::optional<int> RunSystemProgram(std::string_view name,
                                    const std::vector<std::string>& arguments,
                                    std::chrono::milliseconds limit) {
    std::optional<std::string> path = FindSystemProgram(name);
    if (!path) return std::nullopt;
    std::vector<std::string> words{*path};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    CNullStreams streams;
    pid_t child = 0;
    if (posix_spawn(&child, path->c_str(), streams.Get(), nullptr, argv.data(), environ) != 0) {
        return std::nullopt;
    }
    return WaitWithin(child, limit);
}

}  // namespace tovrel
