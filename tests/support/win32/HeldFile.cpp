/*
 * Opens the file once in the constructor; Close forgets the handle after closing it, so the
 * destructor may follow an earlier Close.
 */
#include "support/win32/HeldFile.h"

#include "platform/win32/WideText.h"

namespace tovrel {

CHeldFile::CHeldFile(const std::string& path, DWORD share) {
    handle_ = CreateFileW(WidePath(path).c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
}

CHeldFile::~CHeldFile() {
    Close();
}

void CHeldFile::Close() {
    if (IsOpen()) CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
}

}  // namespace tovrel
