#pragma once
// The arguments of one subcommand, split into flags, options with a value, and operands.
// "--" ends the options; a lone "-" is an operand.

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tovrel {

class CCommandLine {
  public:
    // `flags` stand alone ("--json"); `valueOptions` take the next argument as their value
    // ("-o"). "--help" is always a flag.
    CCommandLine(const std::vector<std::string>& arguments,
                 std::initializer_list<std::string_view> flags,
                 std::initializer_list<std::string_view> valueOptions);

    // Empty when the arguments parsed; otherwise what is wrong with them.
    const std::string& Error() const { return error_; }

    bool HasFlag(std::string_view flag) const;

    // The value of `option` (its first), or nothing. The output option -o given twice, or as
    // "-", is an error.
    std::optional<std::string> Value(std::string_view option) const;

    // The values of every occurrence of `option`, in command-line order.
    std::vector<std::string> Values(std::string_view option) const;

    const std::vector<std::string>& Operands() const { return operands_; }

  private:
    std::vector<std::string> flags_;
    std::vector<std::pair<std::string, std::string>> values_;
    std::vector<std::string> operands_;
    std::string error_;
};

}  // namespace tovrel
