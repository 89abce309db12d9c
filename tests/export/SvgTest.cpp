#include <gtest/gtest.h>

#include <string>

#include "cli/CliTestSupport.h"
#include "export/SvgWriter.h"

// What the svg picture says in words; its geometry is checked against the
// png picture by svg_matches_png.py.

TEST(Svg, TextForXmlIsEscapedAndWellFormed) {
    EXPECT_EQ(escapeXml("Caf\xC3\xA9 & <b> \"1\" 'x'"),
              "Café &amp; &lt;b&gt; &quot;1&quot; &#39;x&#39;");
    EXPECT_EQ(escapeXml("a\x01"
                        "b\tc\nd\x7F"),
              "ab\tc\nd");  // control codes XML cannot hold are left out
    EXPECT_EQ(escapeXml("\xFF"
                        "x\xC3"),
              "\xEF\xBF\xBDx\xEF\xBF\xBD");  // bytes that are not UTF-8
}

TEST(Svg, TitleAndDescriptionHoldTheTextAndDefaultHasNoBackground) {
    CliRun run = runCli({"render", "-f", "svg", "--title", "Sale & more", "Hi <you>"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("<title id=\"title\">Sale &amp; more</title>"), std::string::npos);
    EXPECT_NE(run.out.find("<desc id=\"desc\">Hi &lt;you&gt;</desc>"), std::string::npos);
    EXPECT_NE(run.out.find("fill=\"#0000aa\""), std::string::npos);
    CliRun bare = runCli({"render", "-f", "svg", "--bg", "default", "Hi"});
    ASSERT_EQ(bare.status, 0) << bare.err;
    EXPECT_EQ(bare.out.find("class=\"background\""), std::string::npos);
    EXPECT_NE(
        bare.out.find("<rect x=\"16\" y=\"16\" width=\"24\" height=\"16\" fill=\"#ffffff\"/>"),
        std::string::npos);  // a run of full blocks: one rectangle
}
