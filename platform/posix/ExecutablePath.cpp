/*
 * Finds the running program's path through a /proc link.
 */
#include "platform/ExecutablePath.h"

#include <unistd.h>

#include <vector>

namespace tovrel {

std::string GetExecutablePath() {
    std::vector<char> buffer(4096);
    for (;;) {
        const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0) return {};
        // readlink cuts a long path without an error, so only a result shorter than the buffer is
        // surely whole.
        if (static_cast<size_t>(length) < buffer.size()) {
            return std::string(buffer.data(), static_cast<size_t>(length));
        }
        buffer.resize(buffer.size() * 2);
    }
}

}  // namespace tovrel
