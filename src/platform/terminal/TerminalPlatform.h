#pragma once

#include <memory>
#include <string>

#include "console/Platform.h"
#include "platform/host/Spooler.h"
#include "platform/sound/SoundOutput.h"
#include "platform/terminal/TerminalInput.h"
#include "platform/terminal/TerminalModes.h"
#include "platform/terminal/TerminalScreen.h"

// The real platform: the screen and keyboard on the terminal (described by
// its terminfo entry), the host's print spooler, programs run on the same
// terminal.
// Only one exists at a time.
class TerminalPlatform final : public Platform {
  public:
    // Takes over the terminal: UTF-8 locale, raw mode, colours, keys, and a
    // guard that restores the terminal however the program ends. Returns
    // nothing, with `error` saying what is wrong and what to do, when this is
    // no terminal it can run on (input or output redirected, TERM unset,
    // unknown or dumb, no UTF-8 locale).
    static std::unique_ptr<TerminalPlatform> open(std::string& error);

    ~TerminalPlatform() override;
    TerminalPlatform(const TerminalPlatform&) = delete;
    TerminalPlatform& operator=(const TerminalPlatform&) = delete;

    // Gives the terminal back in its original state (mode, cursor shape and
    // visibility, colours, the normal screen), so that a message can follow.
    // Nothing else may be called afterwards; calling it again does nothing.
    void close();

    Nanos now() override;
    Nanos roughNow() override;
    std::optional<std::string> readKey() override;
    bool mayHaveKey() override { return input_.hasKey(); }
    void pollInput() override;
    void waitInput(std::optional<Nanos> deadline) override;
    void present(const TextScreen& screen) override;
    void bell() override;
    void tone(int hz, Nanos duration) override;
    int printerStatus() override;
    int printJob(const std::string& bytes) override;
    int runInterpreter(const std::vector<std::string>& argv) override;
    int runCommand(const std::vector<std::string>& argv, std::string& output) override;
    std::vector<std::filesystem::path> dataDirectories() override;

  private:
    TerminalPlatform(ColourDepth depth, TerminalSize size, KeySequences keys,
                     TerminalModes modes);
    // The size the kernel has for the terminal, or `known` where it has
    // none; LINES and COLUMNS in the environment stand for it where set.
    static TerminalSize currentSize(TerminalSize known);
    static std::string resetSequence(int lines);
    static std::string startSequence(int lines);
    // The guard's sequences for a terminal of this size.
    void guardAt(TerminalSize size) const;
    // After a resize: the screen drawn again at the new size.
    void takeResize();
    // While the terminal is too small for the screen, the keys typed are
    // dropped with a bell: the user cannot see what they would do.
    void dropKeysTypedBlind();
    // Runs a program with the terminal handed over in its normal mode; 0, 5 or 7.
    int runHandedOver(const std::vector<std::string>& argv, bool captured, std::string& output);

    TerminalModes modes_;
    TerminalScreen view_;
    TerminalInput input_;
    Spooler spooler_;
    SoundOutput sound_;
    bool open_ = true;
};
