#include "platform/TextEncoding.h"

#include <iconv.h>

#include <cerrno>

namespace tovrel {

namespace {

const char* IconvName(TextEncoding encoding) {
    return encoding == TextEncoding::Utf8 ? "UTF-8" : "CP932";
}

// Closes an iconv descriptor when the scope ends.
class CIconvCloser {
  public:
    explicit CIconvCloser(iconv_t descriptor) : descriptor_(descriptor) {}
    ~CIconvCloser() { iconv_close(descriptor_); }
    CIconvCloser(const CIconvCloser&) = delete;
    CIconvCloser& operator=(const CIconvCloser&) = delete;

  private:
    iconv_t descriptor_;
};

}  // namespace

int ConvertToUtf8(std::span<const uint8_t> text, TextEncoding encoding, std::string* utf8,
                  size_t* badOffset) {
    iconv_t descriptor = iconv_open("UTF-8", IconvName(encoding));
    if (descriptor == reinterpret_cast<iconv_t>(-1)) {
        *badOffset = 0;
        return 0;
    }
    CIconvCloser closer(descriptor);
    // Every character of code page 932 takes at most 3 bytes of UTF-8 for its 1 or 2 bytes.
    std::string converted(text.size() * 3 + 4, '\0');
    char* in = const_cast<char*>(reinterpret_cast<const char*>(text.data()));
    size_t inLeft = text.size();
    char* out = converted.data();
    size_t outLeft = converted.size();
    while (inLeft > 0) {
        if (iconv(descriptor, &in, &inLeft, &out, &outLeft) != static_cast<size_t>(-1)) continue;
        // EILSEQ: an invalid sequence; EINVAL: the text ends inside a character.
        *badOffset = text.size() - inLeft;
        return 0;
    }
    converted.resize(converted.size() - outLeft);
    *utf8 = std::move(converted);
    return 1;
}

}  // namespace tovrel
