/*
 * Checks what listFiles puts on a text screen and which errors it throws. Each test fills a
 * scratch directory, lists it, then reads the screen back row by row. The expected layout is the
 * directory line, rows of 18-column cells in an order that ignores case, and the free space. The
 * code relies on the current directory being the scratch directory, because relative names are
 * used for both creating and listing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "console/host/DirectoryListing.h"
#include "console/host/HostTestSupport.h"
#include "console/screen/TextScreen.h"
#include "support/ScratchDir.h"

namespace fs = std::filesystem;

namespace {

class HostListing : public ::testing::Test {
protected:
    // The row's characters with trailing blanks cut.
    std::string row(int r) const {
        std::string text;
        for (int c = 1; c <= screen.width(); ++c) text += static_cast<char>(screen.charAt(r, c));
        // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is an
        // empty string.
        return text.substr(0, text.find_last_not_of(' ') + 1);
    }

    std::string directoryLine() const {
        std::string path = fs::current_path().string();
        std::replace(path.begin(), path.end(), '/', '\\');
        return "C:" + path;
    }

    void makeFiles(std::initializer_list<const char*> names) {
        for (const char* name : names) dir.write(name, "x");
    }

    ScratchDir dir;
    TextScreen screen;
};

// The amount differs from host to host, so just the form of the line is checked.
const std::regex freeSpace("^ [0-9]+ Bytes free$");

TEST_F(HostListing, FiveFilesOnEightyColumns) {
    makeFiles({"E.X", "b.txt", "A.TXT", "DATA", "C.BAS"});
    screen.locate(3, 1);
    listFiles(screen, "*.*");
    EXPECT_EQ(row(3), directoryLine());
    // A cell is 8 columns of name, 4 of extension and 6 more, so 80 columns hold four. "*.*" also
    // takes DATA, which has no dot.
    EXPECT_EQ(row(4), "A       .TXT      b       .txt      C       .BAS      DATA");
    EXPECT_EQ(row(5), "E       .X");
    EXPECT_TRUE(std::regex_match(row(6), freeSpace)) << row(6);
    EXPECT_EQ(screen.row(), 7);
    EXPECT_EQ(screen.col(), 1);
}

TEST_F(HostListing, TwoCellsOnFortyColumnsAndDirectoriesMarked) {
    makeFiles({"A.TXT", "C.BAS", "E.X"});
    fs::create_directory("B");
    fs::create_directory("D.DIR");
    screen.setWidth(40);
    // relative_path drops the leading slash and keeps the others, so the pattern mixes both kinds
    // of slash below "C:\".
    listFiles(screen, "C:\\" + dir.path().relative_path().string() + "\\*.*");
    EXPECT_EQ(row(2), "A       .TXT      B           <DIR>");
    EXPECT_EQ(row(3), "C       .BAS      D       .DIR<DIR>");
    EXPECT_EQ(row(4), "E       .X");
    EXPECT_TRUE(std::regex_match(row(5), freeSpace)) << row(5);
}

TEST_F(HostListing, FullRowLeavesABlankRowBeforeTheFreeSpace) {
    makeFiles({"A", "B", "C", "D"});
    listFiles(screen, "*");
    EXPECT_EQ(row(2), "A                 B                 C                 D");
    // Four cells fill the row and end it; the line end before the free space then leaves this row
    // empty.
    EXPECT_EQ(row(3), "");
    EXPECT_TRUE(std::regex_match(row(4), freeSpace)) << row(4);
}

TEST_F(HostListing, LongNamesTakeWholeCells) {
    makeFiles({"A.TXT", "averyverylongname.text", "Z.TXT"});
    listFiles(screen, "*.*");
    // The name has 22 characters and takes two cells, 36 columns, hence the 14 blanks.
    EXPECT_EQ(row(2),
              "A       .TXT      averyverylongname.text" + std::string(14, ' ') + "Z       .TXT");
    const std::string huge(50, 'h');
    makeFiles({huge.c_str()});
    screen.setWidth(40);
    listFiles(screen, "h*");
    // Fifty characters run over the 40-column edge and count as a full row, so a blank row
    // follows.
    EXPECT_EQ(row(2), huge.substr(0, 40));
    EXPECT_EQ(row(3), huge.substr(40));
    EXPECT_EQ(row(4), "");
    EXPECT_TRUE(std::regex_match(row(5), freeSpace)) << row(5);
}

TEST_F(HostListing, PatternSelectsAndFailuresPrintNothing) {
    makeFiles({"TEMP-I.BAS", "TEMP-C.BAS", "TEMP.SCR", ".hidden.BAS"});
    listFiles(screen, ".\\*.BAS");
    EXPECT_EQ(row(2), "TEMP-C  .BAS      TEMP-I  .BAS");
    screen.clearScreen();
    EXPECT_EQ(errorCodeOf([&] { listFiles(screen, "*.ZZZ"); }), ErrorCode::fileNotFound);
    EXPECT_EQ(errorCodeOf([&] { listFiles(screen, "NODIR\\*.*"); }), ErrorCode::pathNotFound);
    EXPECT_EQ(errorCodeOf([&] { listFiles(screen, "TEMP.SCR\\*.*"); }), ErrorCode::pathNotFound);
    // Not even the directory line may appear when the listing fails.
    EXPECT_EQ(row(1), "");
    EXPECT_EQ(screen.row(), 1);
}

}  // namespace
