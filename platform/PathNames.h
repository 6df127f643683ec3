#pragma once
// Taking a path or file name apart, the way the program names fonts and patches: a path's file
// name follows its last separator ('/' here; '\', '/' and a drive's ':' on Windows), and a file
// name's extension runs from its last '.' to its end, the dot included.

#include <string_view>

namespace tovrel {

// The separator the program puts between folder names and after a folder's name.
#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

// The file name of `path`: everything after its last separator (all of it when it has none).
std::string_view FileNamePart(std::string_view path);

// The file name without its extension ("Example.otf" -> "Example", "a.b.pa" -> "a.b").
std::string_view StemOf(std::string_view fileName);

// The extension with its dot ("Example.otf" -> ".otf"), or empty when the name has no dot.
std::string_view ExtensionOf(std::string_view fileName);

}  // namespace tovrel
