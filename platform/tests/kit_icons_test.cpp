// The kit's glyphs: drawn from the shipped SVG files, the desktop theme's icons first for
// standard actions, the kit's own where the theme has none or there is no theme at all.
#include "platform/qt/kit_icons.h"

#include "platform/kit_dirs.h"
#include "platform/tests/scratch_dir.h"
#include "platform/tests/suite_app.h"

#include <QApplication>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <gtest/gtest.h>

namespace kit {
namespace {

class KitIconsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::SuiteApp::create(); }
    static void TearDownTestSuite() { test::SuiteApp::destroy(); }
    void SetUp() override { resetKitDirsForTests(); }
    void TearDown() override
    {
        resetKitDirsForTests();
        QIcon::setThemeName(m_theme);
        QIcon::setThemeSearchPaths(m_themePaths);
    }

    // The colour in the middle of the icon drawn at 24 pixels.
    static QColor middle(const QIcon &icon)
    {
        return icon.pixmap(24, 24).toImage().pixelColor(12, 12);
    }

    QString m_theme = QIcon::themeName();
    QStringList m_themePaths = QIcon::themeSearchPaths();
};

TEST_F(KitIconsTest, TheShippedKitIconIsDrawnFromItsSvgFile)
{
    ASSERT_TRUE(QImageReader::supportedImageFormats().contains("svg"))
        << "Qt's svg image plugin is missing (Debian: qt6-svg-dev)";
    const QIcon icon = kitIcon();
    ASSERT_FALSE(icon.isNull()) << shippedIconPath("kovar32").toStdString();
    const QImage image = icon.pixmap(64, 64).toImage();
    EXPECT_EQ(image.width(), 64);
    EXPECT_GT(qAlpha(image.pixel(32, 32)), 0); // the chip, not an empty square
}

TEST_F(KitIconsTest, AMissingOrBrokenGlyphIsANullIcon)
{
    test::ScratchDir share;
    share.write("icons/broken.svg", "<svg this is not");
    test::ScopedEnv env("KOVAR32_SHARE", share.path());
    resetKitDirsForTests();
    EXPECT_TRUE(shippedIcon("missing").isNull());
    EXPECT_TRUE(shippedIcon("broken").isNull());
    EXPECT_TRUE(kitIcon().isNull());
}

TEST_F(KitIconsTest, TheThemesIconComesFirstAndTheKitsGlyphStandsIn)
{
    test::ScratchDir share;
    share.write("icons/open.svg",
                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"24\" height=\"24\">"
                "<rect width=\"24\" height=\"24\" fill=\"#0000ff\"/></svg>");
    test::ScopedEnv env("KOVAR32_SHARE", share.path());
    resetKitDirsForTests();

    // No theme at all (a bare desktop, the offscreen platform): the kit's own glyph.
    QIcon::setThemeName(QString());
    EXPECT_EQ(middle(themedIcon("document-open", "open")), QColor(Qt::blue));

    // A theme that has the icon: the theme's.
    test::ScratchDir themes;
    themes.write("kittest/index.theme", "[Icon Theme]\nName=kittest\nDirectories=24x24/actions\n\n"
                                        "[24x24/actions]\nSize=24\nType=Fixed\n");
    QImage green(24, 24, QImage::Format_ARGB32);
    green.fill(Qt::green);
    std::filesystem::create_directories(themes.file("kittest/24x24/actions"));
    const std::string png = themes.file("kittest/24x24/actions/document-open.png");
    ASSERT_TRUE(green.save(QString::fromStdString(png)));
    QIcon::setThemeSearchPaths({QString::fromStdString(themes.path())});
    QIcon::setThemeName(QStringLiteral("kittest"));
    EXPECT_EQ(middle(themedIcon("document-open", "open")), QColor(Qt::green));

    // The theme lacks the name, or the action is the kit's own: the kit's glyph.
    EXPECT_EQ(middle(themedIcon("edit-cut", "open")), QColor(Qt::blue));
    EXPECT_EQ(middle(themedIcon("", "open")), QColor(Qt::blue));
    EXPECT_TRUE(themedIcon("edit-cut", "missing").isNull());
}

} // namespace
} // namespace kit
