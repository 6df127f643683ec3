#include "platform/SystemProgram.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "platform/win32/FileHandle.h"
#include "platform/win32/QuotedArgument.h"
#include "platform/win32/WideText.h"

namespace tovrel {

namespace {

using Clock = std::chrono::steady_clock;

// The System folder with a trailing '\'; empty when the system does not tell.
std::wstring SystemFolder() {
    wchar_t folder[MAX_PATH + 1] = {};
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH + 1);
    if (length == 0 || length > MAX_PATH) return {};
    return std::wstring(folder, length) + L'\\';
}

// The environment block of a started program, whatever the caller's holds: the program folders
// as PATH, where Windows lives (which its programs look up), nothing else. Names in the order
// the system keeps them: sorted without regard to case.
std::wstring FixedEnvironment() {
    wchar_t windows[MAX_PATH + 1] = {};
    const UINT length = GetSystemWindowsDirectoryW(windows, MAX_PATH + 1);
    const std::wstring system = SystemFolder();
    if (length == 0 || length > MAX_PATH || system.empty()) return {};
    const std::wstring folder(windows, length);
    std::wstring block = L"PATH=" + system.substr(0, system.size() - 1) + L';' + folder + L'\0';
    block += L"SystemRoot=" + folder + L'\0';
    block += L"windir=" + folder + L'\0';
    return block + L'\0';
}

// The null device as an inheritable handle for the child's standard streams.
HANDLE OpenNullDevice() {
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                       &inheritable, OPEN_EXISTING, 0, nullptr);
}

// A started program: its process and thread handles, closed with the object.
struct StartedProgram {
    StartedProgram(HANDLE processHandle, HANDLE threadHandle)
        : process(processHandle), thread(threadHandle) {}
    CFileHandle process;
    CFileHandle thread;
};

// Starts the program `name` (a bare name, looked up in the System folder only) with `arguments`,
// with the fixed environment, its standard output going to `output` and its other streams to the
// null device. Answers nothing when the name holds a folder or the program cannot start.
std::unique_ptr<StartedProgram> StartSystemProgram(std::string_view name,
                                                   const std::vector<std::string>& arguments,
                                                   HANDLE output) {
    // A bare program name only: no folder, so nothing outside the System folder is run.
    if (name.empty() || name.find_first_of("/\\:") != std::string_view::npos) return nullptr;
    const std::wstring folder = SystemFolder();
    const std::wstring wideName = WideFromUtf8(name);
    if (folder.empty() || wideName.empty()) return nullptr;
    const std::wstring program = folder + wideName + L".exe";
    std::wstring commandLine = QuotedArgument(program);
    for (const std::string& argument : arguments) {
        commandLine += L' ' + QuotedArgument(WideFromUtf8(argument));
    }
    std::wstring environment = FixedEnvironment();
    CFileHandle null(OpenNullDevice());
    if (environment.empty() || !null.IsValid()) return nullptr;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = startup.hStdError = null.get();
    startup.hStdOutput = output != nullptr ? output : null.get();
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                        CREATE_NO_WINDOW | CREATE_UNICODE_ENVIRONMENT, environment.data(), nullptr,
                        &startup, &process)) {
        return nullptr;
    }
    return std::make_unique<StartedProgram>(process.hProcess, process.hThread);
}

// Ends a program that is still running and waits until it has ended.
void EndProgram(const StartedProgram& program) {
    TerminateProcess(program.process.get(), 1);
    WaitForSingleObject(program.process.get(), INFINITE);
}

// The program's exit status once it has ended, waiting until `deadline` at most; nothing when
// it outlives the deadline (it is then ended).
std::optional<int> WaitUntil(const StartedProgram& program, Clock::time_point deadline) {
    const auto left = std::max<int64_t>(
        0, std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
    const DWORD waited = WaitForSingleObject(program.process.get(), static_cast<DWORD>(left));
    DWORD status = 0;
    if (waited != WAIT_OBJECT_0 || !GetExitCodeProcess(program.process.get(), &status)) {
        EndProgram(program);
        return std::nullopt;
    }
    return static_cast<int>(status);
}

// Everything written into the pipe `input` until its writer closes it; nothing when `deadline`
// comes first or the text would pass `maxBytes`. An anonymous pipe has no waiting with a time
// limit, so the pipe is polled.
std::optional<std::string> ReadUntil(HANDLE input, Clock::time_point deadline, size_t maxBytes) {
    std::string text;
    char buffer[8192];
    for (;;) {
        DWORD available = 0;
        if (!PeekNamedPipe(input, nullptr, 0, nullptr, &available, nullptr)) {
            return GetLastError() == ERROR_BROKEN_PIPE ? std::optional<std::string>(text)
                                                       : std::nullopt;
        }
        if (available == 0) {
            if (Clock::now() >= deadline) return std::nullopt;
            Sleep(5);
            continue;
        }
        DWORD count = 0;
        if (!ReadFile(input, buffer, sizeof buffer, &count, nullptr)) {
            return GetLastError() == ERROR_BROKEN_PIPE ? std::optional<std::string>(text)
                                                       : std::nullopt;
        }
        if (text.size() + count > maxBytes) return std::nullopt;
        text.append(buffer, count);
    }
}

}  // namespace

std::optional<int> RunSystemProgram(std::string_view name,
                                    const std::vector<std::string>& arguments,
                                    std::chrono::milliseconds limit,
                                    std::optional<uint32_t> asUser) {
    if (asUser) return std::nullopt;
    const Clock::time_point deadline = Clock::now() + limit;
    const std::unique_ptr<StartedProgram> program = StartSystemProgram(name, arguments, nullptr);
    if (!program) return std::nullopt;
    return WaitUntil(*program, deadline);
}

std::optional<std::string> ReadSystemProgramOutput(std::string_view name,
                                                   const std::vector<std::string>& arguments,
                                                   std::chrono::milliseconds limit, size_t maxBytes,
                                                   std::optional<uint32_t> asUser) {
    if (asUser) return std::nullopt;
    const Clock::time_point deadline = Clock::now() + limit;
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    if (!CreatePipe(&readEnd, &writeEnd, &inheritable, 0)) return std::nullopt;
    const CFileHandle reading(readEnd);
    std::unique_ptr<StartedProgram> program;
    {
        // Only the child holds the writing end once it runs, so the pipe ends with the child.
        const CFileHandle writing(writeEnd);
        if (!SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0)) return std::nullopt;
        program = StartSystemProgram(name, arguments, writeEnd);
    }
    if (!program) return std::nullopt;
    std::optional<std::string> output = ReadUntil(readEnd, deadline, maxBytes);
    if (!output) {
        EndProgram(*program);
        return std::nullopt;
    }
    if (WaitUntil(*program, deadline) != 0) return std::nullopt;
    return output;
}

}  // namespace tovrel
