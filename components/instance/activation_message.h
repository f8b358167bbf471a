// The message a second instance sends to the first one: "activate", a line end, then its
// arguments, each ended by a NUL byte. Decoding refuses anything else, more than 256 arguments
// or more than 64 KiB, so a stray connection can never make the first instance act.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

constexpr std::size_t maxActivationBytes = 64 * 1024;
constexpr std::size_t maxActivationArgs = 256;

std::string encodeActivation(const std::vector<std::string> &args);
// The arguments of a complete message; nothing when the bytes are no such message.
std::optional<std::vector<std::string>> decodeActivation(std::string_view bytes);

} // namespace kit
