/*
 * Turns the words of the command line into settings and settings back into words, both from one
 * table of spellings. For each word, Split takes off the prefix, FindOption looks the name up in
 * the column of the style, and the kind of the row found decides which setting changes. The first
 * word that does not fit ends the parse with its reason. Conflicts are noticed as they occur,
 * while the rule that help and version stand alone is tested after all words are read.
 */
#include "ui/RunOptions.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace tovrel {

namespace {

enum class OptionKind { kDisplay, kRestart, kLog, kHelp, kVersion };

// The display mode counts only in rows of kind kDisplay and the restart mode only in rows of kind
// kRestart; other rows just carry the defaults.
struct OptionSpelling {
    std::string_view windowsName;  // after "/" or "-", any case
    std::string_view posixName;    // after "--", exactly
    OptionKind kind;
    DisplayMode display = DisplayMode::kFull;
    RestartMode restart = RestartMode::kPrompt;
};

// Row order matters twice: FindOption takes the first match, and DescribeRunOptions writes in this
// order. The repeated POSIX "help" is harmless because those rows share one kind. The full display
// has no row, so it is had only by giving no display option.
constexpr std::array<OptionSpelling, 11> kOptions{{
    {"quiet", "quiet", OptionKind::kDisplay, DisplayMode::kQuiet},
    {"passive", "passive", OptionKind::kDisplay, DisplayMode::kPassive},
    {"check", "check", OptionKind::kDisplay, DisplayMode::kCheck},
    {"norestart", "no-restart", OptionKind::kRestart, DisplayMode::kFull, RestartMode::kNever},
    {"promptrestart", "prompt-restart", OptionKind::kRestart, DisplayMode::kFull,
     RestartMode::kPrompt},
    {"forcerestart", "force-restart", OptionKind::kRestart, DisplayMode::kFull,
     RestartMode::kForce},
    {"log", "log", OptionKind::kLog},
    {"help", "help", OptionKind::kHelp},
    {"?", "help", OptionKind::kHelp},
    {"h", "help", OptionKind::kHelp},
    {"version", "version", OptionKind::kVersion},
}};

// Folds A to Z only and leaves other bytes alone, so the result does not depend on the locale.
std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return lower;
}

// The option's name without its prefix, and the value joined to it by "=" (POSIX only); an
// empty name when `argument` is no option in `style`.
struct SplitOption {
    std::string name;
    std::optional<std::string> joinedValue;
};

SplitOption Split(std::string_view argument, OptionStyle style) {
    if (style == OptionStyle::kWindows) {
        // Tested before the single dash, or "--help" would become "-help" and match nothing. It
        // lets "--quiet" through in the Windows style as well.
        if (argument.starts_with("--")) return {Lower(argument.substr(2)), std::nullopt};
        if (argument.starts_with("/") || argument.starts_with("-")) {
            // No "=" is looked for here, so "/log=FILE" becomes the name "log=file" and is refused
            // as unknown.
            return {Lower(argument.substr(1)), std::nullopt};
        }
        return {};
    }
    if (!argument.starts_with("--")) return {};
    argument.remove_prefix(2);
    // Only the first "=" divides: "--log=a=b" gives the name "log" and the value "a=b". "--log="
    // gives a value that is present but empty.
    const size_t equals = argument.find('=');
    if (equals == std::string_view::npos) return {std::string(argument), std::nullopt};
    return {std::string(argument.substr(0, equals)), std::string(argument.substr(equals + 1))};
}

const OptionSpelling* FindOption(const std::string& name, OptionStyle style) {
    for (const OptionSpelling& option : kOptions) {
        const std::string_view known =
            style == OptionStyle::kWindows ? option.windowsName : option.posixName;
        // An empty name is how Split reports an operand such as "font.ttf"; a bare "/" or "--"
        // ends up here too.
        if (!name.empty() && name == known) return &option;
    }
    return nullptr;
}

// Sets `*setting` to `value` unless another value was set before (`*given`); false then.
template <class Mode>
bool SetOnce(Mode* setting, bool* given, Mode value) {
    // Repeating a choice is allowed, so "/quiet /quiet" passes and "/quiet /check" does not. The
    // flag tells a default from the same value given explicitly: "/promptrestart /norestart" must
    // clash although the first changes nothing.
    if (*given && *setting != value) return false;
    *setting = value;
    *given = true;
    return true;
}

std::string_view Spelled(const OptionSpelling& option, OptionStyle style) {
    return style == OptionStyle::kWindows ? option.windowsName : option.posixName;
}

std::string Prefix(OptionStyle style) {
    return style == OptionStyle::kWindows ? "/" : "--";
}

}  // namespace

std::optional<RunOptions> ParseRunOptions(const std::vector<std::string>& arguments,
                                          OptionStyle style, std::string* error) {
    RunOptions options;
    bool displayGiven = false, restartGiven = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const SplitOption split = Split(arguments[i], style);
        const OptionSpelling* option = FindOption(split.name, style);
        if (option == nullptr) {
            *error = "unknown option: " + arguments[i];
            return std::nullopt;
        }
        // Refuses "--quiet=yes" instead of dropping the value unnoticed.
        if (split.joinedValue && option->kind != OptionKind::kLog) {
            *error = "option takes no value: " + arguments[i];
            return std::nullopt;
        }
        switch (option->kind) {
            case OptionKind::kDisplay:
                if (!SetOnce(&options.display, &displayGiven, option->display)) {
                    *error = "more than one display mode: " + arguments[i];
                    return std::nullopt;
                }
                break;
            case OptionKind::kRestart:
                if (!SetOnce(&options.restart, &restartGiven, option->restart)) {
                    *error = "more than one restart mode: " + arguments[i];
                    return std::nullopt;
                }
                break;
            case OptionKind::kLog:
                if (split.joinedValue) {
                    options.logPath = *split.joinedValue;
                } else if (i + 1 < arguments.size()) {
                    // The next word is consumed whatever it looks like: "/log /quiet" names a file
                    // "/quiet" and does not make the run quiet.
                    options.logPath = arguments[++i];
                }
                // An empty path means no log later on, so "--log=" must fail here or the run would
                // go unlogged.
                if (options.logPath.empty()) {
                    *error = "the log option needs a file name: " + arguments[i];
                    return std::nullopt;
                }
                break;
            case OptionKind::kHelp:
                options.help = true;
                break;
            case OptionKind::kVersion:
                options.version = true;
                break;
        }
    }
    // Counts words, not kinds, so even "--help --help" is refused.
    if ((options.help || options.version) && arguments.size() > 1) {
        *error = "--help and --version stand alone";
        return std::nullopt;
    }
    return options;
}

std::string DescribeRunOptions(const RunOptions& options, OptionStyle style) {
    std::string described;
    for (const OptionSpelling& option : kOptions) {
        // Defaults are left out even when they were typed: "/promptrestart" alone gives an empty
        // text, and "/norestart /quiet" gives "/quiet /norestart".
        const bool chosen =
            (option.kind == OptionKind::kDisplay && options.display == option.display &&
             options.display != DisplayMode::kFull) ||
            (option.kind == OptionKind::kRestart && options.restart == option.restart &&
             options.restart != RestartMode::kPrompt);
        if (!chosen) continue;
        if (!described.empty()) described += ' ';
        described += Prefix(style) + std::string(Spelled(option, style));
    }
    return described;
}

}  // namespace tovrel
