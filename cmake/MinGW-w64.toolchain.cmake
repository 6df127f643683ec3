# Cross-builds the program for 64-bit Windows with Debian's MinGW-w64 (the posix-threads
# compilers, which the C++ thread and mutex classes need). Programs link the C and C++ runtimes
# statically, so they import only system DLLs. Tests run under Wine through the emulator set
# here (scripts/wine-env prepares the prefix and its server).
#
#     cmake -S . -B build/win -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/MinGW-w64.toolchain.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TOVREL_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TOVREL_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TOVREL_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${TOVREL_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TOVREL_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Programs of this build run under Wine, in a prefix of the build folder's own.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run ${CMAKE_BINARY_DIR})
