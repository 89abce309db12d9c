#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

// One detached tmux session on a server of its own (a socket in the
// temporary directory, named for this process), so tests never touch anybody
// else's sessions. The server is killed and its socket removed when the
// object goes.
class TmuxSession {
public:
    // Whether tmux is on the PATH.
    static bool available();

    // Runs argv (directly, no shell) in a window of the given size.
    explicit TmuxSession(const std::vector<std::string>& argv, int width = 80, int height = 25);
    ~TmuxSession();
    TmuxSession(const TmuxSession&) = delete;
    TmuxSession& operator=(const TmuxSession&) = delete;

    // The pane's lines; with escapes, the SGR sequences of the colours and
    // attributes too, trailing blanks kept.
    std::vector<std::string> capture(bool escapes = false) const;
    // Keys by tmux name (F1, C-Left, Escape...), or literal text with `literal`.
    void sendKeys(const std::vector<std::string>& keys, bool literal = false) const;
    // A tmux format about the pane, e.g. "#{cursor_x}".
    std::string display(const std::string& format) const;
    void resize(int width, int height) const;

    // Polls until the condition holds or the time is up; true when it held.
    static bool waitFor(const std::function<bool()>& condition,
                        std::chrono::milliseconds limit = std::chrono::seconds(10));
    // Waits until some line of the pane contains the text.
    bool waitForText(const std::string& text,
                     std::chrono::milliseconds limit = std::chrono::seconds(10)) const;

private:
    std::string tmux(std::vector<std::string> args) const;

    std::string socket_;
};

// One cell of the pane as capture-pane -e shows it. Colours are the
// terminal's numbers (0-15, 8-15 bright); -1 is the terminal's default.
struct ShownCell {
    std::string glyph;
    int fg = -1;
    int bg = -1;
    bool bold = false;
    bool blink = false;
    bool reverse = false;
};

// The cells of captured lines, reading the SGR sequences as a terminal does
// (the attributes run on from one line into the next).
std::vector<std::vector<ShownCell>> parseCapture(const std::vector<std::string>& lines);

// The probe program built beside the test binary.
std::string probePath();
