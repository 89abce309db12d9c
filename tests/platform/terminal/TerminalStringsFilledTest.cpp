#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/terminal/TerminalStrings.h"
#include "platform/terminal/TerminalStringsFilled.h"

namespace {

const std::string cursorAddress = "\x1b[%i%p1%d;%p2%dH";

}  // namespace

// Values are kept one after another in a block that grows: each must come
// back whole however many were filled in after it, and in whatever order.
TEST(FilledStrings, EveryPlaceGivesItsOwnValueInAnyOrderAndAgainAfterwards) {
    constexpr int rows = 25;
    constexpr int columns = 80;
    constexpr int places = rows * columns;
    FilledStrings addresses(places);
    std::vector<int> order;
    for (int place = 0; place < places; ++place) order.push_back(place * 7 % places);
    for (int pass = 0; pass < 2; ++pass) {
        for (int place : order) {
            int row = place / columns;
            int col = place % columns;
            ASSERT_EQ(addresses.at(place, cursorAddress, row, col), filled(cursorAddress, row, col))
                << "pass " << pass << ", row " << row << ", column " << col;
        }
    }
}

TEST(FilledStrings, NothingWhereTheTerminalHasNoSuchStringOrThePlaceIsBeyondTheRange) {
    FilledStrings moves(80);
    EXPECT_EQ(moves.at(5, "", 5), "");
    EXPECT_EQ(moves.at(80, "\x1b[%p1%dC", 80), "");
    EXPECT_EQ(moves.at(static_cast<std::size_t>(-1), "\x1b[%p1%dC", -1), "");
    // A place asked for beyond the range keeps nothing in the way of one within it.
    EXPECT_EQ(moves.at(79, "\x1b[%p1%dC", 79), "\x1b[79C");
}

// Values longer than a length byte can hold, and more than two-byte offsets
// can reach, are not kept but still come out whole, and the kept ones stay.
TEST(FilledStrings, ValuesTooLongOrTooManyToKeepStillComeOutWhole) {
    const std::string longOne = std::string(300, 'x') + "%p1%d";
    const std::string wide = std::string(200, 'y') + "%p1%d";
    FilledStrings strings(1000);
    std::string first = std::string(strings.at(0, cursorAddress, 1, 2));
    EXPECT_EQ(first, "\x1b[2;3H");
    EXPECT_EQ(strings.at(1, longOne, 42), std::string(300, 'x') + "42");
    for (int pass = 0; pass < 2; ++pass) {
        for (int place = 2; place < 1000; ++place) {
            ASSERT_EQ(strings.at(place, wide, place), std::string(200, 'y') + std::to_string(place))
                << "pass " << pass << ", place " << place;
        }
    }
    EXPECT_EQ(strings.at(1, longOne, 42), std::string(300, 'x') + "42");
    EXPECT_EQ(strings.at(0, cursorAddress, 1, 2), first);
}
