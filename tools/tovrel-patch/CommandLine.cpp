/*
 * Splits a subcommand's arguments in one pass, done wholly in the constructor; the other methods
 * only search the lists it filled. The pass stops at the first fault and stores its text, leaving
 * the lists as far as they got, so a caller must look at Error() before using them. The caller
 * decides which options exist, while the rules for "--", "--help" and "-o" are fixed here.
 */
#include "tools/tovrel-patch/CommandLine.h"

#include <algorithm>

namespace tovrel {

namespace {

// The output file: named once, and never standard output.
constexpr std::string_view kOutputOption = "-o";

}  // namespace

CCommandLine::CCommandLine(const std::vector<std::string>& arguments,
                           std::initializer_list<std::string_view> flags,
                           std::initializer_list<std::string_view> valueOptions) {
    auto isOneOf = [](std::string_view argument, std::initializer_list<std::string_view> set) {
        return std::find(set.begin(), set.end(), argument) != set.end();
    };
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--") {
            // All that follows is taken as it stands, so "-- -o" gives the operand "-o".
            operands_.insert(operands_.end(), arguments.begin() + static_cast<long>(i) + 1,
                             arguments.end());
            return;
        }
        // The length test covers a lone "-" and also an empty argument, which has no first
        // character to look at.
        if (argument.size() < 2 || argument[0] != '-') {
            operands_.push_back(argument);
        } else if (argument == "--help" || isOneOf(argument, flags)) {
            flags_.push_back(argument);
        } else if (!isOneOf(argument, valueOptions)) {
            error_ = "unknown option '" + argument + "'";
            return;
        } else if (i + 1 == arguments.size()) {
            error_ = "option '" + argument + "' needs a value";
            return;
        } else if (argument == kOutputOption && arguments[i + 1] == "-") {
            error_ = "option '" + argument + "' needs a file name; '-' is not supported";
            return;
        } else if (argument == kOutputOption && Value(argument)) {
            // Value() sees only earlier occurrences, as this one is not stored yet. Other options
            // may be repeated, and Values() returns them all.
            error_ = "option '" + argument + "' given twice";
            return;
        } else {
            // Stepping `i` keeps the value from being read again as an argument. The value may
            // itself look like an option: "-o --help" stores "--help" as the file name.
            values_.emplace_back(argument, arguments[++i]);
        }
    }
}

bool CCommandLine::HasFlag(std::string_view flag) const {
    return std::find(flags_.begin(), flags_.end(), flag) != flags_.end();
}

// An option given an empty value returns an empty string, which differs from nothing.
std::optional<std::string> CCommandLine::Value(std::string_view option) const {
    for (const auto& [name, value] : values_) {
        if (name == option) return value;
    }
    return std::nullopt;
}

std::vector<std::string> CCommandLine::Values(std::string_view option) const {
    std::vector<std::string> found;
    for (const auto& [name, value] : values_) {
        if (name == option) found.push_back(value);
    }
    return found;
}

}  // namespace tovrel
