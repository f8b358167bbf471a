// The activation message: a fixed first line, then NUL-terminated arguments.
#include "components/instance/activation_message.h"

namespace kit {

namespace {
constexpr std::string_view header = "activate\n";
}

std::string encodeActivation(const std::vector<std::string> &args)
{
    std::string bytes(header);
    for (const std::string &arg : args) {
        // An argument cannot hold a NUL byte on this system; cut one anyway to keep the form.
        bytes += arg.substr(0, arg.find('\0'));
        bytes.push_back('\0');
    }
    return bytes;
}

std::optional<std::vector<std::string>> decodeActivation(std::string_view bytes)
{
    if (bytes.size() > maxActivationBytes || bytes.substr(0, header.size()) != header)
        return std::nullopt;
    bytes.remove_prefix(header.size());
    std::vector<std::string> args;
    while (!bytes.empty()) {
        const auto end = bytes.find('\0');
        if (end == std::string_view::npos || args.size() == maxActivationArgs)
            return std::nullopt;
        args.emplace_back(bytes.substr(0, end));
        bytes.remove_prefix(end + 1);
    }
    return args;
}

} // namespace kit
