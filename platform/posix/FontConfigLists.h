#pragma once
// The font places of a Linux system, read from the texts that tell them: the font list fc-list
// prints, the folders of fontconfig's configuration file, and the font folders of a user's home.
// Kept apart from the files and programs that give the texts so that any text can be tested.

#include <string>
#include <string_view>
#include <vector>

namespace tovrel {

// The files of `fc-list --format '%{file}\n'` output, one a line, in its order. Lines that are
// empty, not absolute paths or hold a zero byte are left out; other lines are kept byte for byte
// (a file name may end with a space). A last line without its newline counts.
std::vector<std::string> ParseFontListOutput(std::string_view output);

// The absolute folders of the <dir> elements of fontconfig's configuration text, each ending with
// "/", in their order. Commented-out elements, folders below a user's data folder (prefix "xdg") or
// home ("~") and folders written with XML entities are left out.
std::vector<std::string> ParseFontConfigFolders(std::string_view configuration);

// The folders a user whose home is `home` installs fonts into: ~/.local/share/fonts/ and
// ~/.fonts/. A home that is not an absolute path has none.
std::vector<std::string> UserFontFolders(std::string_view home);

}  // namespace tovrel
