#pragma once

#include <string>
#include <string_view>

class Platform;

// The line printer: keeps its column count and the fit rule of an 80-column
// line; the bytes of one page are handed to the platform as one job when the
// page ends (flush).
class Printer {
public:
    static constexpr int lineWidth = 80;

    explicit Printer(Platform& platform) : platform_(platform) {}

    // Sends text, then a line end when asked. Throws ServiceError on a printer failure.
    void text(std::string_view text, bool lineEnd);
    // Hands over what was sent since the last flush, if anything.
    void flush();

    int column() const { return column_; }

private:
    Platform& platform_;
    std::string job_;
    int column_ = 0;
    bool checked_ = false;
};
