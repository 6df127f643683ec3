#pragma once
// Closes a POSIX file descriptor when the scope ends.

#include <unistd.h>

namespace tovrel {

class CDescriptorCloser {
  public:
    // Takes `descriptor` over; a negative one is left alone.
    explicit CDescriptorCloser(int descriptor) : descriptor_(descriptor) {}
    ~CDescriptorCloser() {
        if (descriptor_ >= 0) close(descriptor_);
    }
    CDescriptorCloser(const CDescriptorCloser&) = delete;
    CDescriptorCloser& operator=(const CDescriptorCloser&) = delete;

  private:
    int descriptor_;
};

}  // namespace tovrel
