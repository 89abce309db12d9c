/*
 * Looks for a record in the last bytes of a file and splits it from the picture, taking the width
 * along. The result's picture is a view into the caller's bytes, so those must outlive it.
 */
#include "import/SauceReading.h"

#include <cstdint>

#include "export/Sauce.h"

namespace {
constexpr std::string_view sauceId = "SAUCE00";
constexpr std::size_t dataTypeAt = 94;
constexpr std::size_t widthAt = 96;
constexpr std::uint8_t characterData = 1;

std::uint8_t byteAt(std::string_view record, std::size_t at) {
    return static_cast<std::uint8_t>(record[at]);
}
}  // namespace

SauceReading readSauce(std::string_view file) {
    SauceReading reading{file};
    constexpr auto recordSize = static_cast<std::size_t>(Sauce::recordSize);
    if (file.size() < recordSize) return reading;
    std::string_view record = file.substr(file.size() - recordSize);
    if (!record.starts_with(sauceId)) return reading;
    reading.found = true;
    reading.picture = file.substr(0, file.size() - recordSize);
    // The width is stored low byte first: bytes 4 and 1 give 4 + 256 = 260.
    int width = byteAt(record, widthAt) | byteAt(record, widthAt + 1) << 8;
    // For other data types or a zero width the default of 80 stays.
    if (byteAt(record, dataTypeAt) == characterData && width > 0) reading.width = width;
    return reading;
}
