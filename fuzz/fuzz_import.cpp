// import over arbitrary bytes, read both as they come and as ANSI art: the
// capture is always 23 lines of 78 codes that a line can hold, each ended by
// CR LF, and the start-up's replay puts each line on its own screen row.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "capture/CaptureFormat.h"
#include "capture/CaptureReplay.h"
#include "console/screen/TextScreen.h"
#include "import/DrawingImport.h"

namespace {
constexpr std::size_t lineSize = CaptureFormat::columns + CaptureFormat::lineEnd.size();

void require(bool condition) {
    if (!condition) std::abort();
}

// The capture's lines, read as the start-up reads them.
struct CaptureLines {
    std::vector<std::string> lines;
    std::size_t next = 0;

    bool atEnd() const { return next == lines.size(); }
    std::string readLine() { return lines[next++]; }
};

void checkCapture(const std::string& capture) {
    require(capture.size() == CaptureFormat::rows * lineSize);
    CaptureLines reader;
    for (std::size_t at = 0; at < capture.size(); at += lineSize) {
        std::string_view line(capture.data() + at, lineSize);
        require(line.substr(CaptureFormat::columns) == CaptureFormat::lineEnd);
        for (char c : line.substr(0, CaptureFormat::columns))
            require(CaptureFormat::holds(static_cast<std::uint8_t>(c)));
        reader.lines.emplace_back(line.substr(0, CaptureFormat::columns));
    }
    TextScreen screen;
    screen.clearPrintArea();
    std::string line;
    int savedRow = 0;
    int savedCol = 0;
    replayCapture(screen, reader, line, savedRow, savedCol);
    for (int row = 1; row <= CaptureFormat::rows; ++row) {
        for (int col = 1; col <= CaptureFormat::columns; ++col) {
            auto code = static_cast<unsigned char>(
                reader.lines[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(col - 1)]);
            require(screen.charAt(row, col) == code);
        }
    }
    require(savedRow == CaptureFormat::rows && savedCol == CaptureFormat::columns + 1);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view source(reinterpret_cast<const char*>(data), size);
    for (bool namedAsAnsiArt : {false, true}) {
        ImportedDrawing drawing = importDrawing(source, namedAsAnsiArt);
        checkCapture(drawing.capture);
        require(drawing.lastRowLeftOut == 0 || drawing.lastRowLeftOut > CaptureFormat::rows);
        require(drawing.lastColumnLeftOut == 0 ||
                drawing.lastColumnLeftOut > CaptureFormat::columns);
    }
    return 0;
}
