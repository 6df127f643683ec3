#include "platform/SystemProgram.h"

#include <windows.h>

#include "platform/win32/FileHandle.h"
#include "platform/win32/WideText.h"

namespace tovrel {

namespace {

// The System folder with a trailing '\'; empty when the system does not tell.
std::wstring SystemFolder() {
    wchar_t folder[MAX_PATH + 1] = {};
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH + 1);
    if (length == 0 || length > MAX_PATH) return {};
    return std::wstring(folder, length) + L'\\';
}

// `argument` as the program's command-line parser gives it back: as it is when it holds no blank
// or quote, else quoted, where backslashes are literal except before a quote, where they are
// doubled.
std::wstring QuotedArgument(const std::wstring& argument) {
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
    return quoted + L'"';
}

// The null device as an inheritable handle for the child's standard streams.
HANDLE OpenNullDevice() {
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                       &inheritable, OPEN_EXISTING, 0, nullptr);
}

}  // namespace

std::optional<int> RunSystemProgram(std::string_view name,
                                    const std::vector<std::string>& arguments,
                                    std::chrono::milliseconds limit) {
    // A bare program name only: no folder, so nothing outside the System folder is run.
    if (name.empty() || name.find_first_of("/\\:") != std::string_view::npos) return std::nullopt;
    const std::wstring folder = SystemFolder();
    const std::wstring wideName = WideFromUtf8(name);
    if (folder.empty() || wideName.empty()) return std::nullopt;
    const std::wstring program = folder + wideName + L".exe";
    std::wstring commandLine = QuotedArgument(program);
    for (const std::string& argument : arguments) {
        commandLine += L' ' + QuotedArgument(WideFromUtf8(argument));
    }
    CFileHandle null(OpenNullDevice());
    if (!null.IsValid()) return std::nullopt;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = startup.hStdOutput = startup.hStdError = null.get();
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                        CREATE_NO_WINDOW, nullptr, nullptr, &startup, &process)) {
        return std::nullopt;
    }
    CFileHandle processHandle(process.hProcess), threadHandle(process.hThread);
    const DWORD waited = WaitForSingleObject(process.hProcess, static_cast<DWORD>(limit.count()));
    DWORD status = 0;
    if (waited != WAIT_OBJECT_0 || !GetExitCodeProcess(process.hProcess, &status)) {
        TerminateProcess(process.hProcess, 1);
        WaitForSingleObject(process.hProcess, INFINITE);
        return std::nullopt;
    }
    return static_cast<int>(status);
}

}  // namespace tovrel
