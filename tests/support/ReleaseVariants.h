#pragma once
// Copies of a fixture font's old release as customers hold them, and look-alikes: files whose
// name and fontRevision are the release's but whose tables are not. On the standard library and
// the fixture helpers alone, so that it does not depend on the code under test.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tovrel {

struct ReleaseVariant {
    std::string what;
    std::vector<uint8_t> image;
    // How it differs from the old release, in the order identification reports it: "search
    // fields", then "extra TAG", "missing TAG", "length TAG", "content TAG". Empty for a copy.
    std::vector<std::string> differences;
};

// Copies of the old release of the fixture font `name` (a customer's, one with longer and one
// with shorter nameID 13 strings) and look-alikes (a distribution's build with one more table
// and no nameID 13 records, a copy re-saved with a 'DSIG' table, one with an outline changed).
std::vector<ReleaseVariant> OldReleaseVariants(std::string_view name);

// `image` laid out again with the table `tag` of `bytes` added after its own.
std::vector<uint8_t> WithTableAdded(const std::vector<uint8_t>& image, std::string_view tag,
                                    std::vector<uint8_t> bytes);

}  // namespace tovrel
