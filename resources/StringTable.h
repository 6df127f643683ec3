#pragma once
// The program's string table: the texts the user reads, by IDS_ id (resources/ResourceIds.h),
// other than those of the dialog templates. Texts are UTF-8 with CR LF line breaks, as stored.

#include <optional>
#include <span>
#include <string_view>

namespace tovrel {

struct StringResource {
    int id = 0;
    std::string_view text;
};

// The text of string `id`, or nothing when the table has no such string.
std::optional<std::string_view> FindStringResource(int id);

// Every string, in id order.
std::span<const StringResource> AllStringResources();

}  // namespace tovrel
