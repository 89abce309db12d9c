#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The values of one parameterised terminal string over a range of places (a
// cursor address for every cell, a counted move for every distance), each
// filled in the first time it is asked for and kept. A session asks for few
// of them, or, where a whole screen is drawn in turns, most cursor addresses
// once: the kept values sit one after another in one block of bytes, each
// after a byte with its length, found through a table of two-byte offsets
// that is made when the first value is. The block grows by an eighth at a
// time, not doubled, so that it holds little more than the values.
class FilledStrings {
public:
    explicit FilledStrings(std::size_t places) : places_(places) {}

    // The value at a place, with the parameters filled into `value` the first
    // time; empty where `value` is empty or the place is beyond the range.
    // The view holds until the next value of these strings is filled in.
    [[gnu::always_inline]] std::string_view at(std::size_t place, const std::string& value,
                                               int first, int second = 0) {
        if (place < starts_.size() && starts_[place] != 0) return kept(starts_[place]);
        return fillIn(place, value, first, second);
    }

private:
    std::string_view kept(std::uint16_t start) const {
        return {bytes_.data() + start, static_cast<unsigned char>(bytes_[start - 1u])};
    }
    // Out of line, so that the path of a kept value stays a few instructions
    // wherever it is asked for.
    [[gnu::noinline]] std::string_view fillIn(std::size_t place, const std::string& value,
                                              int first, int second);

    std::size_t places_;
    std::vector<std::uint16_t> starts_;  // where each value begins in bytes_; 0 not filled in
    std::vector<char> bytes_;
    std::string unkept_;  // a value that does not fit the block, filled in anew each time
};
