#include "support/ToolRun.h"

#include <windows.h>

#include <algorithm>

#include "platform/win32/WideText.h"
#include "support/FileHelpers.h"
#include "support/ScratchFolder.h"

namespace tovrel {

namespace {

// One argument quoted so that the C runtime's parser gives it back unchanged: backslashes
// double only where a quote follows them.
std::wstring QuoteArgument(const std::wstring& argument) {
    if (!argument.empty() && argument.find_first_of(L" \t\"") == std::wstring::npos) {
        return argument;
    }
    std::wstring quoted = L"\"";
    size_t backslashes = 0;
    for (wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, L'\\');
    return quoted + L"\"";
}

// A new file for the child's output, which the child inherits.
HANDLE CreateCapture(const std::string& path) {
    SECURITY_ATTRIBUTES inherit = {sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return CreateFileW(WideFromUtf8(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                       CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Text output of a Windows program ends its lines with CR LF.
std::string WithoutCarriageReturns(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}

}  // namespace

// Each argument is quoted for the C runtime of the child, which splits the wide command line.
SToolRun RunTovrelPatch(const std::string& arguments, const std::string& folder) {
    const CScratchFolder capture;
    const std::string out = capture.File("stdout"), err = capture.File("stderr");
    std::wstring commandLine = QuoteArgument(WideFromUtf8(TovrelPatchPath()));
    for (const std::string& argument : SplitArguments(arguments)) {
        commandLine += L' ' + QuoteArgument(WideFromUtf8(argument));
    }
    HANDLE outFile = CreateCapture(out), errFile = CreateCapture(err);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = outFile;
    startup.hStdError = errFile;
    PROCESS_INFORMATION process{};
    SToolRun run;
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
