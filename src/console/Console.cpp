#include "console/Console.h"

#include <exception>
#include <filesystem>

#include "console/ErrorCode.h"
#include "console/host/CommandInterpreter.h"
#include "console/host/DirectoryListing.h"
#include "console/host/FileChannels.h"
#include "console/host/Printer.h"
#include "console/keyboard/LineEditor.h"

namespace {
// Longest run of output before a frame goes to the terminal anyway (about 60 a second).
constexpr Platform::Nanos frameInterval = std::chrono::milliseconds(16);
}  // namespace

Console::Console(Platform& platform)
    : platform_(platform),
      keys_(platform, traps_, [this] { present(); }),
      files_(std::make_unique<FileChannels>()),
      printer_(std::make_unique<Printer>(platform)),
      lineEditor_(std::make_unique<LineEditor>(screen_, keys_, platform)),
      // The first frame interval counts from the start, not from the clock's
      // zero: else the first trap point hands over the untouched screen.
      lastFrame_(platform.roughNow()) {}

Console::~Console() = default;

// A frame goes out before every wait, so the trap point after a wait reads
// the clock afresh.
void Console::present() {
    clock_.readNext();
    if (screen_.version() == presentedVersion_) return;
    presentedVersion_ = screen_.version();
    lastFrame_ = platform_.now();
    platform_.present(screen_);
    screen_.startFrame();
}

// The frame interval counts from the first change the terminal has not seen:
// while the screen is as last shown, the interval starts afresh. So the
// output that follows a wait (a glyph after its key) goes out whole at the
// next wait, and only output running longer than the interval is shown in
// between.
// The keys come from what the platform has already taken in, at every trap
// point; the clock is read only about once a millisecond (PacedClock), and
// the terminal itself once a frame interval (unless a read or a wait has
// just done so), so a long run of steps (a scan of the whole screen) costs
// what its own work costs, and a function key pressed meanwhile runs at the
// trap point after that read.
void Console::paceOutput() {
    Nanos now = clock_.read(platform_);
    if (screen_.version() == presentedVersion_) {
        lastFrame_ = now;
    } else if (now - lastFrame_ >= frameInterval) {
        present();
    }
    if (now - lastLook_ >= frameInterval) {
        lastLook_ = now;
        if (!keys_.lookedSinceAsked()) platform_.pollInput();
    }
}

void Console::afterOutput() {
    for (int n = screen_.takeBells(); n > 0; --n) platform_.bell();
}

void Console::locate(std::optional<int> row, std::optional<int> col) {
    trapPoint();
    screen_.locate(row, col);
}

void Console::setCursor(int visible, std::optional<int> start, std::optional<int> end) {
    trapPoint();
    screen_.setCursor(visible, start, end);
}

void Console::setColor(int fg, std::optional<int> bg, std::optional<int> border) {
    trapPoint();
    screen_.setColor(fg, bg, border);
}

void Console::printNumber(int value) {
    trapPoint();
    screen_.printNumber(value);
}

void Console::clearScreen() {
    trapPoint();
    screen_.clearScreen();
}

void Console::clearPrintArea() {
    trapPoint();
    screen_.clearPrintArea();
}

void Console::setPrintArea(int top, int bottom) {
    trapPoint();
    screen_.setPrintArea(top, bottom);
}

void Console::setWidth(int width) {
    trapPoint();
    screen_.setWidth(width);
}

void Console::restoreFullWidth() noexcept {
    if (screen_.width() != TextScreen::maxWidth) screen_.setWidth(TextScreen::maxWidth);
}

int Console::charAt(int row, int col) {
    trapPoint();
    return screen_.charAt(row, col);
}

int Console::cursorRow() {
    trapPoint();
    return screen_.cursorRow();
}

int Console::cursorCol() {
    trapPoint();
    return screen_.cursorCol();
}

std::string Console::inkey() {
    trapPoint();
    return keys_.inkey();
}

char Console::waitKey() {
    trapPoint();
    return keys_.waitKey();
}

void Console::sleepFor(int seconds) {
    trapPoint();
    keys_.sleepFor(seconds);
}

void Console::idleWait(std::optional<Nanos> deadline) {
    trapPoint();
    keys_.idleWait(deadline);
}

void Console::delayUntil(Nanos deadline) {
    trapPoint();
    while (platform_.now() < deadline) {
        keys_.drain();
        if (traps_.ready()) {
            trapPoint();
            continue;
        }
        present();
        platform_.waitInput(deadline);
    }
}

std::string Console::readLine(std::string_view prompt) {
    trapPoint();
    return lineEditor_->readLine(prompt);
}

std::string Console::inputField(std::string_view prompt) {
    trapPoint();
    return lineEditor_->inputField(prompt);
}

void Console::setTrapHandler(int n, Handler handler) {
    trapPoint();
    traps_.setTrapHandler(n, std::move(handler));
}

bool Console::rebindTrapHandler(int n, const Handler& handler, std::uint64_t keptSince) {
    trapPoint();
    if (traps_.bindings() == keptSince) return false;
    traps_.setTrapHandler(n, handler);
    return true;
}

void Console::trapOn(int n) {
    trapPoint();
    traps_.trapOn(n);
}

void Console::trapOff(int n) {
    trapPoint();
    traps_.trapOff(n);
}

void Console::resetTraps() { traps_.reset(); }

void Console::openInput(const std::string& name, int channel) {
    trapPoint();
    files_->openInput(name, channel);
}

bool Console::openDataInput(const std::string& fileName, int channel) {
    trapPoint();
    for (const std::filesystem::path& dir : platform_.dataDirectories()) {
        try {
            files_->openHostInput(dir / fileName, channel);
            return true;
        } catch (const ServiceError&) {
        }
    }
    return false;
}

void Console::openOutput(const std::string& name, int channel) {
    trapPoint();
    files_->openOutput(name, channel);
}

bool Console::fileAtEnd(int channel) {
    trapPoint();
    return files_->atEnd(channel);
}

std::string Console::fileReadLine(int channel) {
    trapPoint();
    return files_->readLine(channel);
}

std::string Console::fileReadChar(int channel) {
    trapPoint();
    return files_->readChar(channel);
}

void Console::fileWriteText(int channel, std::string_view text) {
    trapPoint();
    files_->writeText(channel, text);
}

void Console::fileWriteNumber(int channel, int value) {
    trapPoint();
    files_->writeNumber(channel, value);
}

void Console::fileWriteQuoted(int channel, std::string_view text) {
    trapPoint();
    files_->writeQuoted(channel, text);
}

void Console::fileLineEnd(int channel) {
    trapPoint();
    files_->lineEnd(channel);
}

// Both the files and the printer are closed even when one of them fails;
// the first failure is then raised.
void Console::closeAll() {
    trapPoint();
    std::exception_ptr failure;
    try {
        files_->closeAll();
    } catch (const ServiceError&) {
        failure = std::current_exception();
    }
    try {
        printer_->flush();
    } catch (const ServiceError&) {
        if (!failure) failure = std::current_exception();
    }
    if (failure) std::rethrow_exception(failure);
}

void Console::discardOutput(int channel) noexcept { files_->discard(channel); }

void Console::listFiles(const std::string& pattern) {
    trapPoint();
    ::listFiles(screen_, pattern);
}

void Console::printerText(std::string_view text, bool lineEnd) {
    trapPoint();
    printer_->text(text, lineEnd);
}

void Console::runShell(const std::string& commandLine) {
    trapPoint();
    present();
    std::string output = ::runShell(platform_, commandLine);
    presentedVersion_ = ~std::uint64_t{0};
    // What the command wrote stays on the screen at the cursor, as the
    // console would have shown it.
    screen_.writeChars(output, false);
    afterOutput();
}

void Console::tone(int hz, int ticks) {
    trapPoint();
    if (platform_.now() < toneEnd_) keys_.waitUntil(toneEnd_);
    Nanos start = std::max(platform_.now(), toneEnd_);
    Nanos length = KeyInput::ticks(ticks);
    platform_.tone(hz, length);
    toneEnd_ = start + length;
}

void Console::setErrorHandler(Handler handler) { errorHandler_ = std::move(handler); }

void Console::handleError(int code) {
    errorCode_ = code;
    struct RunningGuard {
        bool& flag;
        ~RunningGuard() { flag = false; }
    } guard{errorHandlerRunning_};
    errorHandlerRunning_ = true;
    Handler handler = errorHandler_;
    handler();
}
