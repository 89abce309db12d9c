/*
 * Measures one escape sequence and carries out the cursor moves among them on the canvas. After
 * the introducer come parameter bytes, then intermediate bytes, then one final byte that selects
 * the move; the returned size lets the caller skip the whole sequence, whether or not it did
 * anything.
 */
#include "import/EscapeSequence.h"

#include <algorithm>
#include <vector>

namespace {
constexpr char controlSequenceIntroducer = '[';
// Larger counts move no farther than the canvas lets the cursor go.
constexpr int largestCount = 1 << 20;

bool isParameter(char c) {
    return c >= 0x30 && c <= 0x3F;
}
bool isIntermediate(char c) {
    return c >= 0x20 && c <= 0x2F;
}
bool isFinal(char c) {
    return c >= 0x40 && c <= 0x7E;
}

// The numbers between the semicolons; an empty one is 0.
std::vector<int> parametersOf(std::string_view text) {
    // Starts with one number, so an empty text gives {0} and "5;" gives {5, 0}.
    std::vector<int> numbers{0};
    for (char c : text) {
        if (c == ';') {
            numbers.push_back(0);
        } else if (c >= '0' && c <= '9') {
            // Capping after every digit keeps the next multiplication by ten well within an int,
            // however many digits follow.
            numbers.back() = std::min(numbers.back() * 10 + (c - '0'), largestCount);
        }
    }
    return numbers;
}

// The n-th parameter as a count: 1 when it is absent or 0.
int countAt(const std::vector<int>& numbers, std::size_t n) {
    return n < numbers.size() && numbers[n] > 0 ? numbers[n] : 1;
}

void act(char final, const std::vector<int>& numbers, ImportCanvas& canvas) {
    int count = countAt(numbers, 0);
    switch (final) {
        case 'A':
            canvas.moveBy(-count, 0);
            return;
        case 'B':
            canvas.moveBy(count, 0);
            return;
        case 'C':
            canvas.moveBy(0, count);
            return;
        case 'D':
            canvas.moveBy(0, -count);
            return;
        case 'E':
            canvas.moveBy(count, 0);
            canvas.carriageReturn();
            return;
        case 'F':
            canvas.moveBy(-count, 0);
            canvas.carriageReturn();
            return;
        case 'G':
            // From column 1 the move is one less than the column asked for: 5 goes 4 to the right
            // and lands on column 5.
            canvas.carriageReturn();
            canvas.moveBy(0, count - 1);
            return;
        case 'H':
        case 'f':
            // The row comes first; a missing or zero parameter means 1, so a bare H goes to the
            // top left corner.
            canvas.moveTo(count, countAt(numbers, 1));
            return;
        case 's':
            canvas.saveCursor();
            return;
        case 'u':
            canvas.restoreCursor();
            return;
        default:
            return;
    }
}
}  // namespace

std::size_t applyEscape(std::string_view bytes, ImportCanvas& canvas) {
    if (bytes.size() < 2) return bytes.size();
    // Any other sequence is taken as the escape and one byte, with no effect.
    if (bytes[1] != controlSequenceIntroducer) return 2;
    std::size_t at = 2;
    while (at < bytes.size() && isParameter(bytes[at])) ++at;
    std::string_view parameters = bytes.substr(2, at - 2);
    while (at < bytes.size() && isIntermediate(bytes[at])) ++at;
    // The byte that broke the sequence is not counted, so the caller reads it next as ordinary
    // input.
    if (at == bytes.size() || !isFinal(bytes[at])) return at;  // cut short, or broken off
    // Parameters opening with a character from "<" to "?" mark a private sequence, which must not
    // act as a cursor move even if its final letter matches one.
    bool privateMode = !parameters.empty() && parameters.front() >= '<';
    if (!privateMode) act(bytes[at], parametersOf(parameters), canvas);
    return at + 1;
}
