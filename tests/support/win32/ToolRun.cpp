/*
 * Starts the tool directly, without a shell, with its output and error going to two new files in a
 * scratch folder. The parent waits for the child to end, closes its own handles to the files and
 * only then reads them back. If a file or the process cannot be made, the status keeps its
 * default.
 */
#include "support/ToolRun.h"

#include <windows.h>

#include <algorithm>

#include "platform/win32/QuotedArgument.h"
#include "platform/win32/WideText.h"
#include "support/FileHelpers.h"
#include "support/ScratchFolder.h"

namespace tovrel {

namespace {

// A new file for the child's output, which the child inherits.
HANDLE CreateCapture(const std::string& path) {
    // TRUE makes the handle inheritable; the child receives it because CreateProcessW is also told
    // to inherit handles.
    SECURITY_ATTRIBUTES inherit = {sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return CreateFileW(WideFromUtf8(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                       CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Text output of a Windows program ends its lines with CR LF.
std::string WithoutCarriageReturns(std::string text) {
    // Removes every carriage return, not just those before a line feed, so "a\r\nb" becomes "a\nb"
    // and tests can compare the same text on both platforms.
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}

}  // namespace

// Each argument is quoted for the C runtime of the child, which splits the wide command line.
ToolRun RunTovrelPatch(const std::string& arguments, const std::string& folder) {
    const CScratchFolder capture;
    const std::string out = capture.File("stdout"), err = capture.File("stderr");
    // No application name is passed below, so the system takes the program from the first word of
    // the command line, which must be quoted in case its path has spaces.
    std::wstring commandLine = QuotedArgument(WideFromUtf8(TovrelPatchPath()));
    for (const std::string& argument : SplitArguments(arguments)) {
        commandLine += L' ' + QuotedArgument(WideFromUtf8(argument));
    }
    HANDLE outFile = CreateCapture(out), errFile = CreateCapture(err);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = outFile;
    startup.hStdError = errFile;
    PROCESS_INFORMATION process{};
    ToolRun run;
    // CreateProcessW may write into the command line, hence the mutable data().
    if (outFile != INVALID_HANDLE_VALUE && errFile != INVALID_HANDLE_VALUE &&
        CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                       WideFromUtf8(folder).c_str(), &startup, &process)) {
        WaitForSingleObject(process.hProcess, INFINITE);
        DWORD code = 0;
        if (GetExitCodeProcess(process.hProcess, &code)) run.status = static_cast<int>(code);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    if (outFile != INVALID_HANDLE_VALUE) CloseHandle(outFile);
    if (errFile != INVALID_HANDLE_VALUE) CloseHandle(errFile);
    run.out = WithoutCarriageReturns(ReadTestText(out));
    run.err = WithoutCarriageReturns(ReadTestText(err));
    return run;
}

}  // namespace tovrel
