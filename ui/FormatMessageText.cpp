/*
 * Looks texts up by id and fills in their conversions in one left-to-right pass over the format,
 * so a % inside an argument is never interpreted.
 */
#include "ui/FormatMessageText.h"

#include "resources/StringTable.h"

namespace tovrel {

std::string LoadResourceString(int id) {
    return std::string(FindStringResource(id).value_or(std::string_view()));
}

std::string FormatText(std::string_view format, std::span<const std::string> arguments) {
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        // A % that ends the format has no conversion after it and is copied, so "50%" stays "50%".
        if (format[i] != '%' || i + 1 == format.size()) {
            out += format[i];
            continue;
        }
        const char conversion = format[++i];
        if (conversion == 's' || conversion == 'd') {
            if (next < arguments.size()) out += arguments[next];
            ++next;
        } else if (conversion == '%') {
            out += '%';
        } else {
            out += '%';
            out += conversion;
        }
    }
    return out;
}

}  // namespace tovrel
