/*
 * Handles the first request for a place: the string is filled in and packed into the block, or
 * held apart when it does not fit.
 */
#include "platform/terminal/TerminalStringsFilled.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/terminal/TerminalStrings.h"

std::string_view FilledStrings::fillIn(std::size_t place, const std::string& value, int first,
                                       int second) {
    if (value.empty() || place >= places_) return {};
    std::string filledIn = filled(value, first, second);
    constexpr std::size_t longestKept = std::numeric_limits<unsigned char>::max();
    // The length byte goes first, so 0 stays free to mark unfilled places: a first value of 6
    // bytes starts at 1, the next at 8.
    std::size_t start = bytes_.size() + 1;
    // A length must fit one byte and an offset two; any other value goes to unkept_, which the
    // next such value overwrites.
    if (filledIn.size() > longestKept ||
        start + filledIn.size() > std::numeric_limits<std::uint16_t>::max()) {
        unkept_ = std::move(filledIn);
        return unkept_;
    }
    if (starts_.empty()) starts_.resize(places_);
    std::size_t needed = start + filledIn.size();
    if (needed > bytes_.capacity()) {
        constexpr std::size_t leastStep = 64;
        std::size_t step = std::max(leastStep, bytes_.capacity() / 8);
        bytes_.reserve(std::max(needed, bytes_.capacity() + step));
    }
    bytes_.push_back(static_cast<char>(filledIn.size()));
    bytes_.insert(bytes_.end(), filledIn.begin(), filledIn.end());
    starts_[place] = static_cast<std::uint16_t>(start);
    return kept(starts_[place]);
}
