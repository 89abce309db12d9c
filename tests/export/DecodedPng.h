#pragma once

#include <string>
#include <vector>

#include "console/screen/PcPalette.h"

// A PNG decoded with libpng into red, green, blue and alpha, whatever its
// colour type, with its Description text: what a viewer would show.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
    std::string description;

    Rgb at(int x, int y) const {
        std::size_t i = offset(x, y);
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
    int alpha(int x, int y) const { return rgba[offset(x, y) + 3]; }

private:
    std::size_t offset(int x, int y) const {
        return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    }
};

// The picture, or an empty one (and a test failure) when libpng cannot read it.
Picture decoded(const std::string& bytes);

inline bool operator==(const Rgb& a, const Rgb& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}
