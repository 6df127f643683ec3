#pragma once
// The program's icon (IDI_TOVREL) as the bytes of a Windows .ico file: 16, 32 and 48 pixels as
// 32-bit images with alpha, 256 pixels as PNG. Drawn by scripts/make-icon, which writes
// resources/icon/tovrel.ico (embedded by the build here, and in the Windows executable's
// resources) and one PNG per size.

#include <cstdint>
#include <span>

namespace tovrel {

// The .ico bytes of icon resource `id`; empty when the program has no such icon.
std::span<const uint8_t> FindIconResource(int id);

// The bytes of resources/icon/tovrel.ico, compiled in by the build (resources/CMakeLists.txt).
std::span<const uint8_t> ProgramIconFile();

}  // namespace tovrel
