#pragma once

#include <string>

// A whole number in the print-number format: a blank for zero or a positive
// number or a minus sign for a negative one, the digits, one trailing blank.
inline std::string numberText(long long value) {
    std::string digits = std::to_string(value);
    if (value < 0) return digits + " ";
    return " " + digits + " ";
}
