#include "cli/ExportCommand.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "capture/CaptureFormat.h"
#include "capture/CaptureReplay.h"
#include "cli/ChosenFilters.h"
#include "cli/Document.h"
#include "console/ErrorCode.h"
#include "console/host/DosPath.h"
#include "console/host/InputFile.h"
#include "console/screen/TextColour.h"
#include "console/screen/TextScreen.h"
#include "export/CliFailure.h"
#include "filters/FilterChain.h"
#include "tools/ShadowRule.h"

namespace {
constexpr char defaultCapture[] = "TEMP.SCR";
constexpr int capturedRows = CaptureFormat::rows;

// The capture, found as the editor finds its files, or standard input for
// "-". Anything readable but a directory is read: a pipe, a device, a file.
std::unique_ptr<InputFile> openCapture(const std::string& name, std::FILE* in, struct stat& info) {
    int fd = -1;
    if (name == "-") {
        fd = ::fcntl(fileno(in), F_DUPFD_CLOEXEC, 0);
    } else {
        std::string path = name;
        try {
            path = DosPath::resolveFile(name).full().string();
        } catch (const ServiceError&) {
            throw CliFailure{"cannot read '" + name + "': not a valid file name"};
        }
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    }
    std::string shown = name == "-" ? "standard input" : "'" + name + "'";
    if (fd < 0) throw CliFailure{"cannot read " + shown + ": " + std::strerror(errno)};
    auto capture = std::make_unique<InputFile>(fd);
    if (fstat(fd, &info) != 0) throw CliFailure{"cannot read " + shown + ": " + std::strerror(errno)};
    if (S_ISDIR(info.st_mode)) throw CliFailure{"cannot read " + shown + ": " + std::strerror(EISDIR)};
    return capture;
}

// The capture's lines, no more than a capture holds: each read takes at most
// a whole capture's codes (a longer line goes on in the next read, so the
// part kept still wraps as it does on the screen), and the reading stops
// after a capture's rows, whatever the file goes on with. So memory stays
// bounded and an endless file such as /dev/zero ends.
class CaptureLines {
public:
    explicit CaptureLines(InputFile& file) : file_(file) {}
    bool atEnd() { return read_ == CaptureFormat::rows || file_.atEnd(); }
    std::string readLine() {
        ++read_;
        return file_.readLine(CaptureFormat::rows * CaptureFormat::columns);
    }

private:
    InputFile& file_;
    int read_ = 0;
};

// The drawing area as the start-up leaves it after the replay: cleared in
// the colours, then the capture's lines printed at the cursor.
void replayOnto(TextScreen& screen, InputFile& capture, const std::string& name) {
    std::string line;
    int savedRow = 0;
    int savedCol = 0;
    CaptureLines lines(capture);
    try {
        replayCapture(screen, lines, line, savedRow, savedCol);
    } catch (const ServiceError& error) {
        throw CliFailure{"cannot read '" + name + "': error " + std::to_string(error.code)};
    }
}

void castShadow(TextScreen& screen) {
    int row = 1;
    int col = 1;
    ShadowScanState scan;
    ShadowRule::scanDrawingArea(screen, row, col, scan);
}
// The screen keeps backgrounds 0-7, as the PC's does; a picture can show
// 8-15, and every cell of the drawing area has the one background chosen.
CellGrid drawingArea(const TextScreen& screen, Cell colours) {
    CellGrid grid = CellGrid::fromScreen(screen, 1, capturedRows);
    for (int row = 1; row <= grid.rows(); ++row) {
        for (int col = 1; col <= grid.width(); ++col) grid.at(row, col).bg = colours.bg;
    }
    return grid;
}
}  // namespace

int exportCommand(const CliOptions& options, CliIo& io) {
    if (options.operands.size() > 1) throw UsageError{"export reads one capture, not " + std::to_string(options.operands.size())};
    std::string name = options.operands.empty() ? defaultCapture : options.operands.front();
    struct stat captureFile {};
    std::unique_ptr<InputFile> capture = openCapture(name, io.in, captureFile);
    Cell colours = Document::colours(options);
    TextScreen screen;
    screen.setColor(TextColour::foregroundNumber(colours.fg, colours.blink), colours.bg);
    screen.clearPrintArea();
    replayOnto(screen, *capture, name);
    if (options.shadow) castShadow(screen);
    Document document(options, io);
    document.refuseInput(captureFile, name == "-" ? "standard input" : "'" + name + "'");
    document.caption.text = options.title.empty() ? name : options.title;
    BannerLines lines{0, screen.width(), colours};
    FilterChain filters(chosenFilters(options, lines),
                        [&](CellGrid&& block) { document.write(block, false); });
    filters.rows(drawingArea(screen, colours));
    filters.finish();
    document.finish();
    return 0;
}
