#pragma once
// Running one of the system's own programs (fc-cache, fc-list, systemctl) and waiting for it.

#include <chrono>
#include <cstddef>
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
std::optional<int> RunSystemProgram(std::string_view name,
                                    const std::vector<std::string>& arguments,
                                    std::chrono::milliseconds limit);

// Runs the program as RunSystemProgram does, but reads its standard output. Answers that output
// when the program exited with status 0; nothing when it was not found, could not start, ended
// with another status or by a signal, or was killed because it outlived `limit` or wrote more
// than `maxBytes`.
std::optional<std::string> ReadSystemProgramOutput(std::string_view name,
                                                   const std::vector<std::string>& arguments,
                                                   std::chrono::milliseconds limit,
                                                   size_t maxBytes);

}  // namespace tovrel
