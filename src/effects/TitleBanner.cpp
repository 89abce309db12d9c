#include "effects/TitleBanner.h"

#include <array>
#include <string>
#include <string_view>

#include "console/Console.h"
#include "font/BlockArt.h"

namespace {

constexpr std::size_t artWidth = 75;
using ArtRow = blockArt::Cp437Text<artWidth>;

// The name in block letters; every stroke casts a one-cell shade to its right.
// clang-format off
constexpr std::array<ArtRow, 6> art{
    blockArt::toCp437<artWidth>("    ██████░   █████░  ███░  ██░ ███░  ██░ ███████░ ██████░  ██░ ██░     ██░"),
    blockArt::toCp437<artWidth>("    ██░  ██░ ██░  ██░ ████░ ██░ ████░ ██░ ██░      ██░  ██░ ██░ ███░   ███░"),
    blockArt::toCp437<artWidth>("    ██▄▄▄█▄  ██▄▄▄██░ ██░██░██░ ██░██░██░ ██▄▄▄▄   ██▄▄▄██░ ██░ ████░ ████░"),
    blockArt::toCp437<artWidth>("    ██░  ██░ ██░  ██░ ██░ ████░ ██░ ████░ ██░      ██░██░   ██░ ████░ ████░"),
    blockArt::toCp437<artWidth>("    ██░  ██░ ██░  ██░ ██░  ███░ ██░  ███░ ██░      ██░ ██░  ██░ ███░   ███░"),
    blockArt::toCp437<artWidth>("    ██████░  ██░  ██░ ██░   ██░ ██░   ██░ ███████░ ██░  ██░ ██░ ██░     ██░"),
};
// clang-format on

constexpr std::string_view creditIndent = "                        ";
constexpr std::array<std::string_view, 4> credits{
    "BANNERIX version " BANNERIX_VERSION " (2026)",
    "BANNERIX is free software.",
    "Help: press F6, or read the file $$$.$$$",
    "Source: the bannerix project, see its README.md",
};

void bareLineEnds(Console& con, int count) {
    for (int i = 0; i < count; ++i) con.printLine();
}

// Single blanks from column 1 to the last column; the last one leaves a
// pending line end, which the next locate cancels, so nothing scrolls.
void blankRow(Console& con, int row) {
    con.locate(row, 1);
    for (int col = 1; col <= 80; ++col) con.printText(" ");
}

void sideBar(Console& con, int col) {
    for (int row = 1; row <= 24; ++row) {
        con.locate(row, col);
        con.printText("  ");
    }
}

}  // namespace

void titleBanner(Console& con) {
    bareLineEnds(con, 7);
    for (const ArtRow& row : art) con.printLine(row.view());
    bareLineEnds(con, 3);
    con.setColor(0, 6);
    for (std::string_view line : credits) {
        con.printLine(std::string(creditIndent) + std::string(line));
    }
    bareLineEnds(con, 1);
    con.setColor(0, 4);
    blankRow(con, 25);
    blankRow(con, 1);
    sideBar(con, 1);
    sideBar(con, 79);
}
