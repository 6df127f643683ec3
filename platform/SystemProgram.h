#pragma once
// Running one of the system's own programs (fc-cache, fc-list, systemctl) and waiting for it.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovrel {

// Runs the program `name` with `arguments`, taken only from the system's program folders
// (/usr/bin, /bin, /usr/sbin, /sbin), never from the search path, so that nothing the caller's
// environment names can take its place. Its standard streams are the null device. Waits at
// most `limit`; a program still running then is killed. Answers its exit status, or nothing
// when it was not found, could not start, ended by a signal or was killed.
//
// On POSIX the program gets an environment of its own, whatever the caller's holds (an
// administrator's may come from a user, through su or sudo): PATH the system's program
// folders, HOME the home folder of the user it runs as, from the user database, and nothing
// else. It runs as the running user, or, when `asUser` gives another user's id (which needs
// administrator rights), with that user's rights alone: that user's groups, from the home
// folder. On Windows it gets PATH the System folder and the Windows folder, SystemRoot and
// windir the Windows folder, and nothing else; a program for another user is never started
// there (nothing).
std::optional<int> RunSystemProgram(std::string_view name,
                                    const std::vector<std::string>& arguments,
                                    std::chrono::milliseconds limit,
                                    std::optional<uint32_t> asUser = std::nullopt);

// Runs the program as RunSystemProgram does, but reads its standard output. Answers that output
// when the program exited with status 0; nothing when it was not found, could not start, ended
// with another status or by a signal, or was killed because it outlived `limit` or wrote more
// than `maxBytes`. It runs as RunSystemProgram says.
std::optional<std::string> ReadSystemProgramOutput(std::string_view name,
                                                   const std::vector<std::string>& arguments,
                                                   std::chrono::milliseconds limit, size_t maxBytes,
                                                   std::optional<uint32_t> asUser = std::nullopt);

}  // namespace tovrel
