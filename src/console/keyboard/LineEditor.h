#pragma once

#include <string>
#include <string_view>

class TextScreen;
class KeyInput;
class Platform;

// The line editor behind readLine and inputField: echo on the screen,
// overwrite and insert mode, word moves, the 255-character limit.
// No trap handler runs while it waits. Ctrl+C throws ProgramEnd{0}.
class LineEditor {
public:
    LineEditor(TextScreen& screen, KeyInput& keys, Platform& platform)
        : screen_(screen), keys_(keys), platform_(platform) {}

    std::string readLine(std::string_view prompt);
    std::string inputField(std::string_view prompt);

private:
    // Runs the editor from the cursor until Enter; returns the line.
    std::string edit();

    TextScreen& screen_;
    KeyInput& keys_;
    Platform& platform_;
};
