// Command words and placeholder expansion.
#include "ide/tools/placeholders.h"

#include <gtest/gtest.h>

namespace kovar {
namespace {

using Words = std::vector<std::string>;

TEST(SplitCommandWords, BlanksSeparateAndQuotesGroup)
{
    struct Case {
        const char *command;
        Words words;
    };
    // clang-format off
    const Case cases[] = {
        {"lumex32 a.pas", {"lumex32", "a.pas"}},
        {"lumex32     a.pas   -R ", {"lumex32", "a.pas", "-R"}},
        {"  tool", {"tool"}},
        {"tool\ta\tb", {"tool", "a", "b"}},
        {"\"/opt/my tools/run\" \"a b.pas\"", {"/opt/my tools/run", "a b.pas"}},
        {"tool x\"y z\"w", {"tool", "xy zw"}},
        {"tool \"\" b", {"tool", "", "b"}},
        {"tool \"open end", {"tool", "open end"}},
        {"", {}},
        {"   ", {}},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(SplitCommandWords(c.command), c.words);
    }
}

TEST(ExpandPlaceholders, Table)
{
    const PlaceholderValues v = MakePlaceholderValues("/work/demo/src/Blink.pas", "/work/demo/",
                                                      "Demo", "/work/demo/Main.Prog.pas");
    EXPECT_EQ(v.Wp, "/work/demo/src");
    EXPECT_EQ(v.Wb, "Blink");
    EXPECT_EQ(v.We, "pas");
    EXPECT_EQ(v.Mp, "/work/demo/");
    EXPECT_EQ(v.Mb, "Main.Prog");
    EXPECT_EQ(v.Me, "pas");
    EXPECT_EQ(v.Proj, "/work/demo/Demo.kpro");

    struct Case {
        const char *text;
        const char *expanded;
    };
    // clang-format off
    const Case cases[] = {
        {"%Wp/%Wb.%We", "/work/demo/src/Blink.pas"},
        {"%Wp\\%Wb.asm", "/work/demo/src\\Blink.asm"},
        // The directory keeps one separator whether or not one is typed after it.
        {"%Mp%Mb.hex", "/work/demo/Main.Prog.hex"},
        {"%Mp/%Mb.hex", "/work/demo/Main.Prog.hex"},
        {"%Mp\\%Mb.hex", "/work/demo/Main.Prog.hex"},
        {"%Mp", "/work/demo/"},
        {"-o%Mpx", "-o/work/demo/x"},
        // Every occurrence, and a value is not expanded again.
        {"%Wb,%Wb", "Blink,Blink"},
        {"%Proj", "/work/demo/Demo.kpro"},
        {"%proj %wb", "%proj %wb"},
        {"100%", "100%"},
        {"%X%Wb", "%XBlink"},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ExpandPlaceholders(c.text, v, true), c.expanded);
    }
    EXPECT_EQ(ExtendFName("%Proj|%Mb.err", v), "%Proj|Main.Prog.err");
}

TEST(ExpandPlaceholders, NoEditorLeavesTheWValuesEmpty)
{
    const PlaceholderValues v = MakePlaceholderValues("", "/p/", "/p/X.kpro", "/p/m.pas");
    EXPECT_EQ(ExpandPlaceholders("[%Wp][%Wb][%We]", v, true), "[][][]");
    EXPECT_EQ(v.Proj, "/p/X.kpro");
    // Without a project "%Mp/x" is "x" in the tools' directory, not "/x".
    EXPECT_EQ(ExpandPlaceholders("%Mp/x", MakePlaceholderValues("", "", "", ""), true), "x");
    // A file in the root directory: its directory is "/" itself.
    EXPECT_EQ(MakePlaceholderValues("/a.pas", "", "", "").Wp, "/");
}

TEST(ExtendString, ProgramAndExpandedParameters)
{
    const PlaceholderValues v =
        MakePlaceholderValues("/w/My Demo/blink;$(touch x).pas", "/w/", "", "/w/Main.pas");
    ToolCommand c = ExtendString("/kit/Lumex32   %Wp/%Wb.%We  -L", v);
    EXPECT_EQ(c.Program, "/kit/Lumex32"); // nothing lower-cased
    // A file name with blanks, ";" and "$( )" stays one argument.
    EXPECT_EQ(c.Parameters, (Words{"/w/My Demo/blink;$(touch x).pas", "-L"}));

    c = ExtendString("%Mp%Mb", v); // no blank: no parameters, nothing expanded
    EXPECT_EQ(c.Program, "%Mp%Mb");
    EXPECT_TRUE(c.Parameters.empty());

    EXPECT_TRUE(ExtendString("   ", v).Program.empty());
}

} // namespace
} // namespace kovar
