#include "cli/ExportCommand.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "capture/CaptureReplay.h"
#include "cli/ChosenFilters.h"
#include "cli/CliFailure.h"
#include "cli/Document.h"
#include "console/ErrorCode.h"
#include "console/host/DosPath.h"
#include "console/host/InputFile.h"
#include "console/screen/TextScreen.h"
#include "filters/FilterChain.h"
#include "tools/ShadowRule.h"

namespace {
constexpr char defaultCapture[] = "TEMP.SCR";
constexpr int capturedRows = 23;

// The capture, found as the editor finds its files. Only a regular file is
// read, as the editor reads only those.
std::unique_ptr<InputFile> openCapture(const std::string& name) {
    std::string path = name;
    try {
        path = DosPath::resolveFile(name).full().string();
    } catch (const ServiceError&) {
        throw CliFailure{"cannot read '" + name + "': not a valid file name"};
    }
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw CliFailure{"cannot read '" + name + "': " + std::strerror(errno)};
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        throw CliFailure{"cannot read '" + name + "': not a regular file"};
    }
    return std::make_unique<InputFile>(fd);
}

// The drawing area as the start-up leaves it after the replay: cleared in
// the colours, then every line of the capture printed at the cursor.
void replayOnto(TextScreen& screen, InputFile& capture, const std::string& name) {
    std::string line;
    int savedRow = 0;
    int savedCol = 0;
    try {
        replayCapture(screen, capture, line, savedRow, savedCol);
    } catch (const ServiceError& error) {
        throw CliFailure{"cannot read '" + name + "': error " + std::to_string(error.code)};
    }
}

void castShadow(TextScreen& screen) {
    int row = 1;
    int col = 1;
    int workValue = 0;
    int shadowPending = 0;
    int loopIndex = 0;
    ShadowRule::scanDrawingArea(screen, row, col, workValue, shadowPending, loopIndex);
}
}  // namespace

int exportCommand(const CliOptions& options, CliIo& io) {
    if (options.operands.size() > 1) throw UsageError{"export reads one capture, not " + std::to_string(options.operands.size())};
    std::string name = options.operands.empty() ? defaultCapture : options.operands.front();
    std::unique_ptr<InputFile> capture = openCapture(name);
    Cell colours = Document::colours(options);
    TextScreen screen;
    screen.setColor(colours.fg + (colours.blink ? 16 : 0), colours.bg);
    screen.clearPrintArea();
    replayOnto(screen, *capture, name);
    if (options.shadow) castShadow(screen);
    Document document(options, io);
    document.caption.text = options.title.empty() ? name : options.title;
    FilterChain filters(chosenFilters(options, 0), [&](CellGrid&& block) { document.write(block, false); });
    filters.rows(CellGrid::fromScreen(screen, 1, capturedRows));
    filters.finish();
    document.finish();
    return 0;
}
