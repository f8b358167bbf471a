// Running out of memory inside an edit: the edit is refused with 263 and the text stays
// whole. Runs in a child process whose address space is capped.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>

#include "editor/tests/para_list_checks.h"

namespace editor::test {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool underSanitizer = true;
#else
constexpr bool underSanitizer = false;
#endif

long addressSpaceBytes()
{
    long pages = 0;
    if (std::FILE *statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld", &pages) != 1)
            pages = 0;
        std::fclose(statm);
    }
    return pages * 4096;
}

// The child: an edit that needs far more memory than is left.
[[noreturn]] void editWithoutMemory()
{
    TParaList list;
    list.SetParaLengthLimit(noLimit);
    load(list, {"abc", "def"});
    list.InsertText(nullptr, 1, "x", 1);
    const std::string big(std::size_t{512} << 20, 'y');
    const auto limit = static_cast<rlim_t>(addressSpaceBytes() + (64l << 20));
    const rlimit cap{limit, limit};
    setrlimit(RLIMIT_AS, &cap);
    const EditError error = list.InsertText(nullptr, 2, big, 2);
    const bool whole = paragraphs(list) == std::vector<std::string>{"xabc", "def"};
    std::_Exit(error == EditError::OutOfMemory && whole ? 0 : 1);
}

TEST(ParaListMemory, AnEditWithoutMemoryIsRefusedWhole)
{
    if (underSanitizer)
        GTEST_SKIP() << "the sanitizer needs more address space than the cap leaves";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(editWithoutMemory(), testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace editor::test
