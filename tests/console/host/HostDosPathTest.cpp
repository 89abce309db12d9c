/*
 * Checks how DOS names reach host files, by opening them through FileChannels, and how DOS
 * wildcards match, by asking DosPath directly. The fixture makes one mixed-case file in a
 * mixed-case directory, so a name in another case is found only by a search that ignores case.
 * Relative names rely on the scratch directory being the working directory, and the tests need a
 * host file system that tells case apart.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "console/host/DosPath.h"
#include "console/host/FileChannels.h"
#include "console/host/HostTestSupport.h"
#include "support/ScratchDir.h"

namespace fs = std::filesystem;

namespace {

// The scratch directory's absolute path written the DOS way.
std::string dosForm(const fs::path& path) {
    std::string text = path.string();
    for (char& c : text) {
        if (c == '/') c = '\\';
    }
    return text;
}

class HostDosPath : public ::testing::Test {
protected:
    HostDosPath() {
        fs::create_directory("Sub");
        dir.write("Sub/Inner.Txt", "inner\r\n");
    }

    // The first line of the file the name opens, or the error code.
    std::string firstLine(const std::string& name) {
        // A new set of channels for each call, so channel 3 is free whatever the call before it
        // opened.
        FileChannels files;
        int code = errorCodeOf([&] { files.openInput(name, 3); });
        return code != 0 ? "error " + std::to_string(code) : files.readLine(3);
    }

    ScratchDir dir;
};

TEST_F(HostDosPath, NamesMapOntoTheHost) {
    const std::string absolute = dosForm(dir.path());
    // The drive letter has no effect, and ".." at the root stays at the root, so the leading
    // "\..\..\" drops out. The errors differ by what is wrong: 76 when a directory on the way is
    // missing or is a file, 75 when the name is itself a directory, 53 when only the last part is
    // missing.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Sub\\Inner.Txt", "inner"},
        {"SUB\\INNER.TXT", "inner"},
        {"sub/inner.txt", "inner"},
        {"C:Sub\\Inner.Txt", "inner"},
        {"c:" + absolute + "\\Sub\\Inner.Txt", "inner"},
        {absolute + "\\SUB\\..\\.\\Sub\\\\Inner.Txt", "inner"},
        {"\\..\\..\\" + absolute.substr(1) + "\\sub\\INNER.txt", "inner"},
        {"Sub\\Inner.Txt\\", "error 76"},
        {"Sub\\", "error 75"},
        {"Sub\\Nope.Txt", "error 53"},
        {"Nope\\Inner.Txt", "error 76"},
    };
    for (const auto& [name, expected] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(firstLine(name), expected);
    }
    EXPECT_EQ(DosPath::split("\\").directory, fs::path("/"));
    EXPECT_EQ(DosPath::split("C:\\*.*").directory, fs::path("/"));
    EXPECT_EQ(DosPath::split("C:").directory, fs::path("."));
    EXPECT_EQ(DosPath::split("C:").last, "");
}

TEST_F(HostDosPath, CaseIsIgnoredOnlyWhenOneEntryMatches) {
    dir.write("a.txt", "small\r\n");
    dir.write("A.TXT", "big\r\n");
    EXPECT_EQ(firstLine("a.txt"), "small");
    EXPECT_EQ(firstLine("A.TXT"), "big");
    // Two entries match when case is ignored and neither matches exactly, so the name is refused
    // rather than one of them picked.
    EXPECT_EQ(firstLine("A.txt"), "error 53");
    // Writing under another case replaces the one file of that name.
    FileChannels files;
    files.openOutput("SUB\\INNER.TXT", 4);
    files.writeText(4, "new");
    files.closeAll();
    EXPECT_EQ(dir.read("Sub/Inner.Txt"), "new");
    // One entry shows that the existing file was replaced and no second INNER.TXT was created
    // beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator("Sub"), fs::directory_iterator{}), 1);
}

TEST(HostDosPathMatch, WildcardsHaveTheirDosMeaning) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    // Name and extension are matched apart, split at the last dot: "*.GZ" takes x.tar.gz and
    // "*.TAR" does not. A pattern without a dot asks for an empty extension, so "*" refuses A.TXT.
    // A "?" stands for one character or, at the end of the name, none.
    const Case cases[] = {
        {"*.*", "README", true},
        {"*.*", "A.TXT", true},
        {"*.*", "x.tar.gz", true},
        {"*", "README", true},
        {"*", "A.TXT", false},
        {"*.", "README", true},
        {"*.TXT", "notes.txt", true},
        {"*.TXT", "notes.txt2", false},
        {"*.T*", "A.TXT", true},
        {"A?.TXT", "A.TXT", true},
        {"A?.TXT", "AB.TXT", true},
        {"A?.TXT", "ABC.TXT", false},
        {"?", "", true},
        {"??.*", "ABC", false},
        {"*.GZ", "x.tar.gz", true},
        {"*.TAR", "x.tar.gz", false},
        {"readme", "README", true},
        {"DATA", "DATA.BAK", false},
        {"*X.BAS", "TEMP-X.BAS", true},
        {"*X.BAS", "TEMP-C.BAS", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DosPath::matches(c.pattern, c.name), c.matches) << c.pattern << " ~ " << c.name;
    }
}

}  // namespace
