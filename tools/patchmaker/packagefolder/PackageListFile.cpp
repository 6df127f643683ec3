/*
 * Turns a tab-separated list file into package fonts. The file is read whole and cut into lines; a
 * line that is neither empty nor a remark is split into three fields, and its two paths are
 * resolved against the list's own folder. The fonts gather in a local list that reaches the caller
 * only after the last line has parsed, so a bad line halfway adds nothing.
 */
#include "tools/patchmaker/packagefolder/PackageListFile.h"

#include "platform/Files.h"
#include "platform/FolderListing.h"
#include "platform/PathNames.h"

namespace tovrel {

namespace {

std::vector<std::string> SplitAtTabs(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1) {
        fields.push_back(line.substr(start, tab - start));
    }
    // What follows the last tab is a field even when empty: "a", tab, "b", tab gives three fields,
    // and a line without tabs gives one.
    fields.push_back(line.substr(start));
    return fields;
}

// `path` as seen from the folder of the list file `listPath`.
std::string FromListFolder(const std::string& listPath, const std::string& path) {
    if (!path.empty() && path.front() == kPathSeparator) return path;
    const std::string_view name = FileNamePart(listPath);
    return listPath.substr(0, listPath.size() - name.size()) + path;
}

}  // namespace

int ReadPackageList(const std::string& path, std::vector<PackageFont>* fonts, std::string* reason) {
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, &bytes)) {
        *reason = "cannot be read";
        return 0;
    }
    const std::string text(bytes.begin(), bytes.end());
    std::vector<PackageFont> listed;
    size_t lineNumber = 0;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        // A last line without a line feed still counts; start then becomes size + 1, which ends
        // the loop.
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.front() == '#') continue;
        const std::vector<std::string> fields = SplitAtTabs(line);
        // An empty display name passes here, and MakePackage refuses it later.
        if (fields.size() != 3 || fields[0].empty() || fields[1].empty()) {
            *reason = "line " + std::to_string(lineNumber) +
                      ": expected the old release, the new release and the display name, "
                      "separated by tabs";
            return 0;
        }
        listed.push_back(
            {FromListFolder(path, fields[0]), FromListFolder(path, fields[1]), fields[2]});
    }
    fonts->insert(fonts->end(), listed.begin(), listed.end());
    return 1;
}

}  // namespace tovrel
