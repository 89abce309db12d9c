#pragma once

#include <string_view>

// A file of ANSI art as its SAUCE record describes it. Without a record at
// its end, the whole file is the picture.
struct SauceReading {
    // The bytes before the record. (A picture ends at its end-of-file byte,
    // which comes before the record and its comment lines.)
    std::string_view picture;
    bool found = false;
    // The picture's width in characters: the record's, 80 when it gives none.
    int width = 80;
};

SauceReading readSauce(std::string_view file);
