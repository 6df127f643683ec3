// The build's step that lists the package to embed (cmake/EmbedPackage.cmake, run as the build
// runs it): it keeps what `tovrel-patch resources` lists, and a folder the tool refuses stops the
// build with the tool's message, which names the file, the line and the reason. What the tool
// lists and refuses is tested with it (tests/tools/TovrelPatchResourcesTest.cpp).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/FileHelpers.h"
#include "support/ManifestCases.h"
#include "support/ScratchFolder.h"
#include "support/TextBytes.h"
#include "support/ToolRun.h"

namespace tovrel {

namespace {

struct StepResult {
    int exitCode;
    std::string output;
};

// Runs the step on `package` (a scratch folder: its path holds no quote), writing into
// `output`. CMake wraps long messages: the output comes with every run of white space made one
// space.
StepResult ListPackage(const CScratchFolder& package, const CScratchFolder& output) {
    const std::string command = "cmake '-DTOVREL_PATCH=" + TovrelPatchPath() +
                                "' '-DTOVREL_PACKAGE_FOLDER=" + package.Path() +
                                "' '-DTOVREL_MANIFEST=" + output.File("manifest.ini") +
                                "' '-DTOVREL_LISTING=" + output.File("resources.txt") + "' -P '" +
                                TOVREL_SOURCE_DIR "/cmake/EmbedPackage.cmake' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return {-1, "popen failed"};
    std::string text;
    char buffer[512];
    while (size_t read = fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, read);
    const int exitCode = pclose(pipe);
    std::string spaced;
    for (char c : text) {
        const bool blank = c == ' ' || c == '\n' || c == '\r';
        if (!blank) {
            spaced += c;
        } else if (!spaced.empty() && spaced.back() != ' ') {
            spaced += ' ';
        }
    }
    return {exitCode, spaced};
}

TEST(EmbedPackageTest, KeepsTheToolsListingOrStopsWithItsMessage) {
    CScratchFolder package;
    CScratchFolder output;
    WriteTestFile(package.File("A.pa"), Bytes("QZTP a"));

    // With a byte-order mark: embedded without it.
    WriteTestFile(package.File("manifest.ini"),
                  Bytes("\xEF\xBB\xBF[UPDATE_FONT]\r\nMAXNUM=1\r\n" + Entry(1, "A.pa", "2001")));
    StepResult result = ListPackage(package, output);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(ReadTestText(output.File("resources.txt")),
              "INIFILE 2000 " + output.File("manifest.ini") + "\nFONT_PA 2001 " +
                  package.File("A.pa") + "\n");
    EXPECT_EQ(ReadTestText(output.File("manifest.ini")),
              "[UPDATE_FONT]\r\nMAXNUM=1\r\n" + Entry(1, "A.pa", "2001"));

    WriteTestFile(package.File("manifest.ini"), Bytes("[A]\r\nB=\x82\xA0\r\nC=\x85\x40\r\n"));
    result = ListPackage(package, output);
    EXPECT_NE(result.exitCode, 0);
    EXPECT_NE(
        result.output.find("Update package " + package.Path() +
                           " cannot be embedded: tovrel-patch: " + package.File("manifest.ini") +
                           ": line 3: is neither UTF-8 nor Shift-JIS (code page 932)"),
        std::string::npos)
        << result.output;
}

}  // namespace

}  // namespace tovrel
