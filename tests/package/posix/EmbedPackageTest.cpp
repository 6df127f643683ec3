// The build's package check (cmake/EmbedPackage.cmake, run in script mode): a package folder
// embeds only when its manifest names complete entries and every file exists, and a fault
// stops the build with a message that names it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/FileHelpers.h"
#include "support/ScratchFolder.h"

namespace tovrel {

namespace {

struct CheckResult {
    int exitCode;
    std::string output;
};

// Runs the package check on `folder` (a scratch folder: its path holds no quote), keeping the
// UTF-8 manifest it would embed in `manifestOutput` when that is given. The output comes with
// every run of white space made one space, since CMake wraps long messages.
CheckResult CheckPackage(const std::string& folder, const std::string& manifestOutput = "") {
    const std::string command = "cmake '-DTOVREL_PACKAGE_DIR=" + folder +
                                "' '-DTOVREL_MANIFEST_OUTPUT=" + manifestOutput + "' -P '" +
                                TOVREL_SOURCE_DIR "/cmake/EmbedPackage.cmake' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return {-1, "popen failed"};
    std::string output;
    char buffer[512];
    while (size_t read = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, read);
    const int exitCode = pclose(pipe);
    std::string spaced;
    for (char c : output) {
        const bool blank = c == ' ' || c == '\n' || c == '\r';
        if (!blank) {
            spaced += c;
        } else if (!spaced.empty() && spaced.back() != ' ') {
            spaced += ' ';
        }
    }
    return {exitCode, spaced};
}

void WriteText(const std::string& path, const std::string& text) {
    WriteTestFile(path, std::vector<uint8_t>(text.begin(), text.end()));
}

struct PackageCase {
    const char* name;
    std::string manifest;
    bool writeDownloadIds;
    bool succeeds;
    std::string expectedText;  // in the output
};

TEST(EmbedPackageTest, ChecksThePackageFolder) {
    const std::string twoEntries =
        "[UPDATE_FONT]\r\nMAXNUM=2\r\nFONT_PAFILE1=A.pa\r\nFONT_RESNUM1=2001\r\n"
        "FONT_PAFILE2=B.pa\r\nFONT_RESNUM2=2002\r\n";
    const PackageCase cases[] = {
        {"complete package", twoEntries, true, true, "FONT_PA 2002 "},
        {"keys in any case, LF line ends",
         "[update_font]\nmaxnum=1\nFont_PaFile1 = B.pa\nfont_resnum1=7\n", true, true,
         "FONT_PA 7 "},
        {"patch file missing",
         "[UPDATE_FONT]\r\nMAXNUM=1\r\nFONT_PAFILE1=Missing.pa\r\nFONT_RESNUM1=2001\r\n", true,
         false, "Missing.pa does not exist"},
        {"download ID list left out", twoEntries, false, true, "FONT_PA 2002 "},
        {"other sections play no part", twoEntries + "[X]\r\nMAXNUM=3\r\nFONT_PAFILE3=C.pa\r\n",
         true, true, "FONT_PA 2001 "},
        {"more entries announced than present",
         "[UPDATE_FONT]\r\nMAXNUM=3\r\nFONT_PAFILE1=A.pa\r\nFONT_RESNUM1=2001\r\n", true, false,
         "entry 2: FONT_PAFILE2"},
        {"patch in a subfolder",
         "[UPDATE_FONT]\r\nMAXNUM=1\r\nFONT_PAFILE1=../A.pa\r\nFONT_RESNUM1=2001\r\n", true, false,
         "FONT_PAFILE1 must be the name of a patch file"},
        {"resource id out of range",
         "[UPDATE_FONT]\r\nMAXNUM=1\r\nFONT_PAFILE1=A.pa\r\nFONT_RESNUM1=70000\r\n", true, false,
         "FONT_RESNUM1 must be a resource id"},
        {"resource id used twice",
         "[UPDATE_FONT]\r\nMAXNUM=2\r\nFONT_PAFILE1=A.pa\r\nFONT_RESNUM1=2001\r\n"
         "FONT_PAFILE2=B.pa\r\nFONT_RESNUM2=2001\r\n",
         true, false, "resource id 2001 is used twice"},
        {"no MAXNUM", "[UPDATE_FONT]\r\nFONT_PAFILE1=A.pa\r\nFONT_RESNUM1=2001\r\n", true, false,
         "MAXNUM"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CScratchFolder package;
        WriteText(package.File("manifest.ini"), c.manifest);
        WriteText(package.File("A.pa"), "QZTP a");
        WriteText(package.File("B.pa"), "QZTP b");
        if (c.writeDownloadIds) WriteText(package.File("download-ids.txt"), "10001\r\n");
        const auto result = CheckPackage(package.Path());
        EXPECT_EQ(result.exitCode == 0, c.succeeds) << result.output;
        EXPECT_NE(result.output.find(c.expectedText), std::string::npos) << result.output;
    }
}

// The manifest as makers store it: the same text in UTF-8, UTF-8 with a byte-order mark and
// Shift-JIS embeds as the same UTF-8 bytes; a text of neither is refused with its line.
TEST(EmbedPackageTest, EmbedsTheManifestAsUtf8WhateverItsEncoding) {
    const std::string entries =
        "[UPDATE_FONT]\r\nMAXNUM=1\r\nFONT_PAFILE1=A.pa\r\nFONT_RESNUM1=2001\r\n"
        "[UPDATE_STARTDLG_STRING]\r\nMAIN_TEXTTITLE=";
    const std::string utf8 = entries + "表示\u3000・ｱ\r\n";
    struct EncodingCase {
        const char* name;
        std::string manifest;
        std::string expectedText;  // in the output when refused; empty when embedded
    } cases[] = {
        {"UTF-8", utf8, ""},
        {"UTF-8 with byte-order mark", "\xEF\xBB\xBF" + utf8, ""},
        {"Shift-JIS", entries + "\x95\x5C\x8E\xA6\x81\x40\x81\x45\xB1\r\n", ""},
        {"neither", entries + "\x82\xA0\r\n\x80\r\n",
         "manifest.ini: line 7: is neither UTF-8 nor Shift-JIS (code page 932)"},
        {"byte-order mark, then Shift-JIS", "\xEF\xBB\xBF" + entries + "\x95\x5C\r\n",
         "manifest.ini: line 6: is not UTF-8, yet the file begins with the UTF-8 byte-order mark"},
        {"NUL byte", entries + std::string("\0\r\n", 3), "manifest.ini: line 6: holds a NUL byte"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CScratchFolder package;
        WriteText(package.File("manifest.ini"), c.manifest);
        WriteText(package.File("A.pa"), "QZTP a");
        const auto result = CheckPackage(package.Path(), package.File("embedded.ini"));
        EXPECT_EQ(result.exitCode == 0, c.expectedText.empty()) << result.output;
        if (c.expectedText.empty()) {
            const auto embedded = ReadTestFile(package.File("embedded.ini"));
            EXPECT_EQ(std::string(embedded.begin(), embedded.end()), utf8);
        } else {
            EXPECT_NE(result.output.find(c.expectedText), std::string::npos) << result.output;
        }
    }
}

TEST(EmbedPackageTest, EmbedsAPatchsDigestFileWhenThereIsOne) {
    const std::string manifest =
        "[UPDATE_FONT]\r\nMAXNUM=2\r\nFONT_PAFILE1=A.pa\r\nFONT_RESNUM1=2001\r\n"
        "FONT_PAFILE2=B.pa\r\nFONT_RESNUM2=2002\r\n";
    const struct {
        const char* name;
        std::string sum;  // A.pa.sum
        bool succeeds;
        std::string expectedText;
    } cases[] = {
        {"a digest file", "TVSM" + std::string(28, '\1'), true, "FONT_SUM 2001 "},
        {"a digest file cut short", "TVSM" + std::string(27, '\1'), false,
         "A.pa.sum is not a revised-font digest file"},
        {"another file under the name", "QZTP" + std::string(28, '\1'), false,
         "A.pa.sum is not a revised-font digest file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CScratchFolder package;
        WriteText(package.File("manifest.ini"), manifest);
        WriteText(package.File("A.pa"), "QZTP a");
        WriteText(package.File("A.pa.sum"), c.sum);
        WriteText(package.File("B.pa"), "QZTP b");
        const auto result = CheckPackage(package.Path());
        EXPECT_EQ(result.exitCode == 0, c.succeeds) << result.output;
        EXPECT_NE(result.output.find(c.expectedText), std::string::npos) << result.output;
        EXPECT_EQ(result.output.find("FONT_SUM 2002"), std::string::npos) << result.output;
    }
}

}  // namespace

}  // namespace tovrel
