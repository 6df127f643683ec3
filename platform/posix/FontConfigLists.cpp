/*
 * Extracts font files and folders from text alone, without touching the filesystem. Configuration
 * text first loses its comments, then is scanned for <dir> elements, whose tags and contents are
 * checked separately before a folder is accepted. This is a plain text search and not an XML
 * parser, so forms it cannot resolve, such as entities, are left out.
 */
#include "platform/posix/FontConfigLists.h"

namespace tovrel {

namespace {

constexpr std::string_view kWhitespace = " \t\r\n";

std::string_view Trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(kWhitespace);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kWhitespace) - first + 1);
}

// Text before each comment is copied and the search resumes behind its end. An unclosed comment
// drops everything after it.
std::string WithoutComments(std::string_view text) {
    std::string kept;
    size_t position = 0;
    for (;;) {
        const size_t open = text.find("<!--", position);
        // Without a further comment, open is npos and the length becomes huge; substr limits it to
        // the rest of the text.
        kept.append(text.substr(position, open - position));
        if (open == std::string_view::npos) return kept;
        // Starting four characters on keeps the dashes of the opening mark from counting as part
        // of the closing one.
        const size_t close = text.find("-->", open + 4);
        if (close == std::string_view::npos) return kept;
        position = close + 3;
    }
}

// The folder of one <dir> element whose start tag is `tag` and content `content`, or empty. A
// folder below the user's data folder (prefix "xdg") belongs to a user, whose folders are known
// from the home.
std::string AbsoluteFolder(std::string_view tag, std::string_view content) {
    std::string_view folder = Trimmed(content);
    // Requiring a leading slash also leaves out "~" and relative folders.
    if (!folder.starts_with('/') || folder.find('&') != std::string_view::npos ||
        tag.find("prefix=\"xdg\"") != std::string_view::npos) {
        return {};
    }
    std::string result(folder);
    if (!result.ends_with('/')) result += '/';
    return result;
}

// True when the start tag `tag` (from "<" up to ">") opens a <dir> element with content.
bool OpensDirElement(std::string_view tag) {
    // The character after "<dir" tells the element from longer names: "<dir prefix=..." passes and
    // "<dirs" does not. A tag ending in a slash is self-closed and has no content.
    const bool named = tag.size() == 4 || kWhitespace.find(tag[4]) != std::string_view::npos;
    return named && !tag.ends_with('/');
}

}  // namespace

std::vector<std::string> ParseFontListOutput(std::string_view output) {
    std::vector<std::string> files;
    size_t start = 0;
    while (start < output.size()) {
        size_t end = output.find('\n', start);
        if (end == std::string_view::npos) end = output.size();
        std::string_view line = output.substr(start, end - start);
        if (line.starts_with('/') && line.find('\0') == std::string_view::npos) {
            files.emplace_back(line);
        }
        // For "/a\n/b" the first line ends at 2 and the next starts at 3; the last ends at the
        // text's size, 5, so start becomes 6 and the loop stops.
        start = end + 1;
    }
    return files;
}

std::vector<std::string> ParseFontConfigFolders(std::string_view configuration) {
    const std::string text = WithoutComments(configuration);
    // The views taken below point into text, which has to outlive them.
    const std::string_view view(text);
    std::vector<std::string> folders;
    size_t position = 0;
    while ((position = view.find("<dir", position)) != std::string_view::npos) {
        const size_t tagEnd = view.find('>', position);
        if (tagEnd == std::string_view::npos) break;
        const std::string_view tag = view.substr(position, tagEnd - position);
        // Moving on before the checks ensures that a skipped tag is not found again.
        position = tagEnd;
        if (!OpensDirElement(tag)) continue;
        const size_t close = view.find("</dir>", tagEnd);
        // Without a closing tag the scan ends, keeping the folders found so far.
        if (close == std::string_view::npos) break;
        std::string folder = AbsoluteFolder(tag, view.substr(tagEnd + 1, close - tagEnd - 1));
        if (!folder.empty()) folders.push_back(std::move(folder));
        position = close;
    }
    return folders;
}

std::vector<std::string> UserFontFolders(std::string_view home) {
    if (!home.starts_with('/')) return {};
    std::string base(home);
    if (!base.ends_with('/')) base += '/';
    return {base + ".local/share/fonts/", base + ".fonts/"};
}

}  // namespace tovrel
