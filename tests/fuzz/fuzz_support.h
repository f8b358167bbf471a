// Shared pieces of the fuzz targets: a private scratch directory per process, file helpers,
// a check that stops the run with a message (a finding), and a small reader that turns the
// fuzzer's bytes into choices.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kit::fuzz {

// Stops the process with the message on standard error; libFuzzer reports it as a crash and
// keeps the input.
[[noreturn]] void fail(const std::string &what);

#define FUZZ_CHECK(condition, what)                                                                \
    do {                                                                                           \
        if (!(condition))                                                                          \
            ::kit::fuzz::fail(std::string(__FILE__ ":") + std::to_string(__LINE__) + ": " +        \
                              #condition + ": " + (what));                                         \
    } while (false)

// A fresh directory for this process (below $KIT_FUZZ_SCRATCH, else /dev/shm when there is
// one, else /tmp), removed at a normal exit; ends with "/". It holds "work/", where a run's
// inputs are written (by full name, so its outputs land beside them), and "home/", a private
// per-user kit directory that outlives clearWorkDir(). The current directory is left alone
// (libFuzzer keeps its corpus and findings there).
const std::string &scratchDir();
std::string workDir();
std::string homeDir();

// Writes the bytes to workDir() + name (replacing the file); fails the run when it cannot.
std::string writeWorkFile(std::string_view name, std::string_view bytes);
// The bytes of a file, empty when it cannot be read.
std::string readWholeFile(const std::string &path);
// Removes everything inside workDir().
void clearWorkDir();

// What a target does once before its first input: makes the scratch directory and silences
// messages.
void startTarget();

// Points the kit's directories at the scratch directory: the per-user kit directory is
// homeDir(), the shipped data an empty directory, so files "beside the program" are the run's.
void useScratchKitDirs();

// Silences message boxes and beeps (a batch run without a display writes them to standard
// error, which only slows fuzzing down).
void silenceMessages();

// The fuzzer's bytes as a stream of small choices; after the end every read gives 0.
class ByteReader {
public:
    ByteReader(const std::uint8_t *data, std::size_t size) : m_data(data), m_size(size) {}

    bool empty() const { return m_pos >= m_size; }
    std::size_t remaining() const { return m_size - m_pos; }
    std::uint8_t byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
    std::uint16_t word() { return static_cast<std::uint16_t>(byte() | (byte() << 8)); }
    std::uint32_t dword() { return word() | (static_cast<std::uint32_t>(word()) << 16); }
    // 0..count-1 (count >= 1).
    int below(int count) { return count <= 1 ? 0 : static_cast<int>(word() % count); }
    // Up to maxLength bytes, length first.
    std::string text(std::size_t maxLength);

private:
    const std::uint8_t *m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

} // namespace kit::fuzz
