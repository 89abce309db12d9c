/*
 * Plays a two-line file and prints the result, screen, delays and tones for reading by eye; it
 * holds no expectations, so output differences cannot fail it.
 */
#include <gtest/gtest.h>
#include <iostream>
#include "console/Cp437.h"
#include "viewers/ViewerScenario.h"

TEST(ZzExplore, Dump) {
    ViewerScenario s;
    s.dir.write("B.TXT", "x");
    s.play("A.TXT", "AB\r\nCD");
    auto r = s.run();
    // Here -1 stands for a session without an exit code.
    std::cout << "result " << (r ? *r : -1) << " width " << s.screen().width() << "\n";
    for (int row = 1; row <= 25; ++row) std::cout << row << "|" << cp437ToUtf8(rowText(s.screen(), row, 1, s.screen().width())) << "|\n";
    for (auto d : s.delaysMs()) std::cout << d << " ";
    std::cout << "\n";
    for (auto t : s.tonesAfterCommand()) std::cout << t << " ";
    std::cout << "\n";
}
