/*
 * Reads one line from the keyboard in a loop that waits for a key, applies it to a LineBuffer and
 * redraws the result through LineEcho. A key goes to the extended or the plain handler, and both
 * try the shared moves before their own cases. The handler answers with an Outcome: go on, finish,
 * or refuse with a bell. Buffer and echo live for one call of edit; readLine adds the prompt and
 * the line end, and inputField repeats readLine until takeField accepts the line.
 */
#include "console/keyboard/LineEditor.h"

#include <optional>

#include "console/Platform.h"
#include "console/ProgramEnd.h"
#include "console/keyboard/InputField.h"
#include "console/keyboard/KeyInput.h"
#include "console/keyboard/LineBuffer.h"
#include "console/keyboard/LineEcho.h"
#include "console/screen/TextScreen.h"

namespace {

// Control keys of the editor (Ctrl+letter is the letter's number).
constexpr char ctrlB = 2, ctrlC = 3, ctrlE = 5, ctrlF = 6, ctrlG = 7, ctrlJ = 10, ctrlK = 11,
               ctrlL = 12, ctrlN = 14, ctrlR = 18, ctrlU = 21, ctrlBackslash = 28, ctrlBracket = 29;

constexpr int insertCursorStart = 4;
constexpr int firstFunctionKey = 59, lastFunctionKey = 68;

// PC scan codes of the three letter rows, 10, 9 and 7 keys, which makes the 26 letters.
bool altLetter(int scan) {
    return (scan >= 16 && scan <= 25) || (scan >= 30 && scan <= 38) || (scan >= 44 && scan <= 50);
}

bool functionKey(int scan) {
    return (scan >= firstFunctionKey && scan <= lastFunctionKey) || scan == Key::f11 ||
           scan == Key::f12;
}

// Shows the cursor while the editor waits and gives the screen back the
// cursor that setCursor set, however the editor ends.
class CursorWhileEditing {
public:
    // Reads the cursor's state before the first show changes it, because these values are what the
    // destructor puts back.
    explicit CursorWhileEditing(TextScreen& screen)
        : screen_(screen),
          visible_(screen.cursorVisible()),
          start_(screen.cursorStart()),
          end_(screen.cursorEnd()) {}
    ~CursorWhileEditing() { screen_.setCursor(visible_ ? 1 : 0, start_, end_); }
    CursorWhileEditing(const CursorWhileEditing&) = delete;
    CursorWhileEditing& operator=(const CursorWhileEditing&) = delete;

    void show(bool insertMode) {
        screen_.setCursor(1, insertMode ? insertCursorStart : start_, end_);
    }

private:
    TextScreen& screen_;
    bool visible_;
    int start_;
    int end_;
};

enum class Outcome { editing, done, refused };

// The moves and erasures shared by a control key and an extended key; each
// turns insert mode off. Nothing when the key is not one of them.
std::optional<Outcome> moveKey(LineBuffer& line, char control, int scan) {
    // Insert mode goes off before the action runs, and the answer is editing whatever the action
    // did, so these keys never ring the bell.
    auto off = [&line](auto action) {
        line.insertOff();
        action();
        return Outcome::editing;
    };
    if (control == ctrlBracket || scan == Key::left) return off([&] { line.left(); });
    if (control == ctrlK || scan == Key::home) return off([&] { line.home(); });
    if (control == ctrlN || scan == Key::end) return off([&] { line.end(); });
    if (control == ctrlB || scan == Key::ctrlLeft) return off([&] { line.wordLeft(); });
    if (control == ctrlF || scan == Key::ctrlRight) return off([&] { line.wordRight(); });
    if (control == ctrlE || scan == Key::ctrlEnd) return off([&] { line.eraseToEnd(); });
    // Unlike the moves above, this one can be refused, which rings the bell; insert mode is off by
    // then either way.
    if (control == ctrlBackslash || scan == Key::right) {
        line.insertOff();
        return line.right() ? Outcome::editing : Outcome::refused;
    }
    return std::nullopt;
}

Outcome extendedKey(LineBuffer& line, int scan) {
    // The 0 equals none of the control key constants, so here only the scan code can match.
    if (auto outcome = moveKey(line, 0, scan)) return *outcome;
    if (scan == Key::del) {
        line.erase();
    } else if (scan == Key::insert) {
        line.toggleInsert();
    } else if (scan == Key::up || scan == Key::down || scan == Key::pageUp ||
               scan == Key::pageDown || altLetter(scan)) {
        line.insertOff();
        return Outcome::refused;
    } else if (functionKey(scan)) {
        // A function key does nothing but end insert mode, without a bell; a scan code that
        // matches no case leaves even insert mode as it was.
        line.insertOff();
    }
    return Outcome::editing;
}

Outcome plainKey(LineBuffer& line, char c) {
    if (auto outcome = moveKey(line, c, -1)) return *outcome;
    switch (c) {
        case Key::enter:
            line.insertOff();
            return Outcome::done;
        case Key::backspace:
            line.backspace();
            return Outcome::editing;
        case Key::escape:
        case ctrlU:
            line.insertOff();
            line.clear();
            return Outcome::editing;
        case Key::tab:
            return line.tab() ? Outcome::editing : Outcome::refused;
        case ctrlR:
            line.toggleInsert();
            return Outcome::editing;
        case ctrlJ:
            line.insertOff();
            return Outcome::editing;
        case ctrlC:
            // The exception leaves edit at once: the cursor is put back as the stack unwinds, but
            // finish and readLine's line end are skipped.
            throw ProgramEnd{0};
        case ctrlG:
        case ctrlL:
            line.insertOff();
            return Outcome::refused;
        default:
            return line.type(c) ? Outcome::editing : Outcome::refused;
    }
}

Outcome applyKey(LineBuffer& line, const std::string& key) {
    // The cast keeps scan codes of 128 and above positive where char is signed.
    if (Key::isExtended(key)) return extendedKey(line, static_cast<unsigned char>(key[1]));
    // An empty key or a single zero byte changes nothing and rings no bell.
    if (key.size() != 1 || key[0] == '\0') return Outcome::editing;
    return plainKey(line, key[0]);
}

}  // namespace

std::string LineEditor::edit() {
    CursorWhileEditing cursor(screen_);
    LineBuffer line;
    LineEcho echo(screen_);
    echo.show(line.text(), line.position());
    for (;;) {
        cursor.show(line.insertMode());
        Outcome outcome = applyKey(line, keys_.nextKey());
        if (outcome == Outcome::done) break;
        if (outcome == Outcome::refused) platform_.bell();
        echo.show(line.text(), line.position());
    }
    // Enter may come while the edit position is in mid-line, so the cursor first moves past the
    // last character; otherwise the caller's line end would start inside the text.
    echo.finish(line.text());
    return line.text();
}

std::string LineEditor::readLine(std::string_view prompt) {
    screen_.writeChars(prompt, false);
    std::string line = edit();
    screen_.lineEnd();
    return line;
}

std::string LineEditor::inputField(std::string_view prompt) {
    for (;;) {
        std::string line = readLine(prompt);
        if (auto field = takeField(line)) return *field;
        screen_.lineEnd();
        screen_.printLine("Redo from start");
    }
}
