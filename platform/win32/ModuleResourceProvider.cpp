/*
 * Looks up a resource of the running executable by type name and number and returns a view
 * straight into the loaded image, so nothing is copied or freed.
 */
#include "platform/win32/ModuleResourceProvider.h"

#include <windows.h>

#include "platform/win32/WideText.h"

namespace tovrel {

std::optional<std::span<const uint8_t>> CModuleResourceProvider::LookupResource(
    std::string_view type, uint16_t id) const {
    const std::wstring wideType = WideFromUtf8(type);
    if (wideType.empty()) return std::nullopt;
    HMODULE module = GetModuleHandleW(nullptr);
    // The number goes in as the resource's name, ahead of the type: FindResourceW takes them in
    // that order.
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), wideType.c_str());
    if (found == nullptr) return std::nullopt;
    const DWORD size = SizeofResource(module, found);
    HGLOBAL loaded = LoadResource(module, found);
    const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (bytes == nullptr) return std::nullopt;
    return std::span<const uint8_t>(static_cast<const uint8_t*>(bytes), size);
}

}  // namespace tovrel
