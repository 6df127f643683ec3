// hold-mapped-file PATH SECONDS: maps the file at PATH into memory the way a program that reads
// a font through a mapping does, closes its handle to the file (only the mapping holds it then),
// prints "held" once the view is mapped and keeps it for SECONDS seconds. For the end-to-end run
// under Wine: a font that a second process holds while the program revises it.
// Exit status: 0 after the time, 1 when the file cannot be opened or mapped.

#include <windows.h>

#include <cstdio>
#include <cwchar>

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        std::fputs("usage: hold-mapped-file PATH SECONDS\n", stderr);
        return 1;
    }
    HANDLE file = CreateFileW(argv[1], GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        std::printf("not opened: error %lu\n", GetLastError());
        return 1;
    }
    HANDLE mapping = CreateFileMappingW(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
    CloseHandle(file);
    const void* view =
        mapping != nullptr ? MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0) : nullptr;
    if (view == nullptr) {
        std::printf("not mapped: error %lu\n", GetLastError());
        return 1;
    }
    std::printf("held\n");
    std::fflush(stdout);
    Sleep(static_cast<DWORD>(std::wcstoul(argv[2], nullptr, 10)) * 1000);
    UnmapViewOfFile(view);
    CloseHandle(mapping);
    return 0;
}
