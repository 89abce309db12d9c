#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "console/PacedClock.h"
#include "console/Platform.h"
#include "console/keyboard/KeyInput.h"
#include "console/keyboard/KeyTrap.h"
#include "console/screen/TextScreen.h"

class FileChannels;
class Printer;
class LineEditor;

// The console the editor runs on: screen, keyboard, traps and host services
// behind one facade. Every operation begins with a trap point, so a function
// key can take over between any two steps of whatever runs.
class Console {
public:
    using Nanos = Platform::Nanos;
    using Handler = std::function<void()>;

    explicit Console(Platform& platform);
    ~Console();

    // The check made between any two steps: takes the keys the platform has,
    // runs a queued trap handler, and now and then hands a frame to the
    // terminal and reads the terminal.
    void trapPoint() {
        keys_.drain();
        traps_.trapPoint(errorHandlerRunning_);
        if (clock_.due()) paceOutput();
    }

    // Screen.
    void locate(std::optional<int> row, std::optional<int> col);
    void setCursor(int visible, std::optional<int> start = std::nullopt,
                   std::optional<int> end = std::nullopt);
    void setColor(int fg, std::optional<int> bg = std::nullopt,
                  std::optional<int> border = std::nullopt);
    // One glyph (a scan printing cell after cell) takes the screen's short
    // path; the bells are taken either way.
    void printText(std::string_view text, bool lineEnd = false) {
        trapPoint();
        bool glyph = text.size() == 1 && !lineEnd;
        if (!glyph || !screen_.printGlyph(static_cast<std::uint8_t>(text[0]))) {
            screen_.printText(text, lineEnd);
        }
        afterOutput();
    }
    // The text, then a line end.
    void printLine(std::string_view text = "") { printText(text, true); }
    void printNumber(int value);
    void clearScreen();
    void clearPrintArea();
    void setPrintArea(int top, int bottom);
    void setWidth(int width);
    // Back to 80 columns, without a trap point, so it may run while a
    // command is abandoned. Nothing happens at 80 columns.
    void restoreFullWidth() noexcept;
    int charAt(int row, int col);
    int cursorRow();
    int cursorCol();

    // Keyboard.
    std::string inkey();
    char waitKey();
    void sleepFor(int seconds);
    // What a poll loop calls after a pass that found nothing: waits for the
    // next key or trap without using the processor.
    void idleWait(std::optional<Nanos> deadline = std::nullopt);
    // Waits until the deadline (the read-file delay); a trapped key still
    // runs its handler when the wait ends.
    void delayUntil(Nanos deadline);
    std::string readLine(std::string_view prompt);
    std::string inputField(std::string_view prompt);

    // Traps.
    void setTrapHandler(int n, Handler handler);
    // Counts every change of the trap handlers (a binding, a reset).
    std::uint64_t trapBindings() const { return traps_.bindings(); }
    // setTrapHandler for a handler bound again at every pass of a loop: the
    // same trap point, but where no handler has changed since the count
    // `keptSince` (trapBindings() after the caller's last binding), the one
    // bound is kept instead of being copied in again; true when it was
    // copied in. Binding a handler where it is already bound changes nothing
    // else (a trap is queued as soon as it may run, not when it is bound again).
    bool rebindTrapHandler(int n, const Handler& handler, std::uint64_t keptSince);
    void trapOn(int n);
    void trapOff(int n);
    void resetTraps();

    // Files.
    void openInput(const std::string& name, int channel);
    void openOutput(const std::string& name, int channel);
    // Opens the file of the given host name from the first of the installed
    // copy's data directories that has one it can read; false when none has.
    bool openDataInput(const std::string& fileName, int channel);
    bool fileAtEnd(int channel);
    std::string fileReadLine(int channel);
    std::string fileReadChar(int channel);
    void fileWriteText(int channel, std::string_view text);
    void fileWriteNumber(int channel, int value);
    void fileWriteQuoted(int channel, std::string_view text);
    void fileLineEnd(int channel);
    void closeAll();
    // Drops an unfinished output: its target keeps its old content. Runs no
    // trap point and never fails, so it may run while a command is abandoned.
    void discardOutput(int channel) noexcept;

    // Host services.
    void listFiles(const std::string& pattern);
    void printerText(std::string_view text, bool lineEnd);
    void runShell(const std::string& commandLine);
    void tone(int hz, int ticks);

    // Error trap.
    void setErrorHandler(Handler handler);
    bool hasErrorHandler() const { return static_cast<bool>(errorHandler_); }
    int errorCode() const { return errorCode_; }
    // Runs the active handler for a failure; the handler never returns (it
    // unwinds to a point of its program's choosing). No trap handler starts
    // while it runs.
    void handleError(int code);

    // Shows the screen on the terminal now.
    void present();

    const TextScreen& screen() const { return screen_; }
    Nanos now() { return platform_.now(); }

private:
    // The part of a trap point that needs the clock: a frame, a look at the terminal.
    void paceOutput();
    void afterOutput();

    Platform& platform_;
    TextScreen screen_;
    KeyTrap traps_;
    KeyInput keys_;
    std::unique_ptr<FileChannels> files_;
    std::unique_ptr<Printer> printer_;
    std::unique_ptr<LineEditor> lineEditor_;
    Handler errorHandler_;
    int errorCode_ = 0;
    bool errorHandlerRunning_ = false;
    Nanos toneEnd_{0};
    PacedClock clock_;
    Nanos lastFrame_{0};
    Nanos lastLook_{0};  // when a trap point last read the terminal
    std::uint64_t presentedVersion_ = ~std::uint64_t{0};
};
