#include <array>
#include <string>

#include "console/keyboard/Keys.h"
#include "platform/terminal/TerminalCapabilities.h"
#include "platform/terminal/TerminalKeys.h"

namespace {

struct Binding {
    const char* name;  // a capability of the description, or its usual sequence
    int scan;          // the PC scan code; below 0 a plain key's code, negated
};

constexpr int shiftTabScan = 15;

// The keys of the description that have a key text.
constexpr auto describedKeys = std::to_array<Binding>({
    {"kf1", 59},
    {"kf2", 60},
    {"kf3", 61},
    {"kf4", 62},
    {"kf5", 63},
    {"kf6", 64},
    {"kf7", 65},
    {"kf8", 66},
    {"kf9", 67},
    {"kf10", 68},
    {"kf11", Key::f11},
    {"kf12", Key::f12},
    {"kcuu1", Key::up},
    {"kcud1", Key::down},
    {"kcub1", Key::left},
    {"kcuf1", Key::right},
    {"khome", Key::home},
    {"kend", Key::end},
    {"kpp", Key::pageUp},
    {"knp", Key::pageDown},
    {"kich1", Key::insert},
    {"kdch1", Key::del},
    {"kbs", -Key::backspace},
    {"kcbt", shiftTabScan},
    {"kent", -Key::enter},
    // The keypad's corners where a terminal reports them on their own.
    {"ka1", Key::home},
    {"ka3", Key::pageUp},
    {"kc1", Key::end},
    {"kc3", Key::pageDown},
    {"kLFT5", Key::ctrlLeft},
    {"kRIT5", Key::ctrlRight},
    {"kEND5", Key::ctrlEnd},
});

// What xterm and terminals like it send, for entries that describe other
// sequences (TERM=xterm inside a multiplexer gets Home as ESC [1~).
constexpr auto usualSequences = std::to_array<Binding>({
    {"\033[A", Key::up},
    {"\033OA", Key::up},
    {"\033[B", Key::down},
    {"\033OB", Key::down},
    {"\033[C", Key::right},
    {"\033OC", Key::right},
    {"\033[D", Key::left},
    {"\033OD", Key::left},
    {"\033[H", Key::home},
    {"\033OH", Key::home},
    {"\033[1~", Key::home},
    {"\033[7~", Key::home},
    {"\033[F", Key::end},
    {"\033OF", Key::end},
    {"\033[4~", Key::end},
    {"\033[8~", Key::end},
    {"\033[2~", Key::insert},
    {"\033[3~", Key::del},
    {"\033[5~", Key::pageUp},
    {"\033[6~", Key::pageDown},
    {"\033OP", 59},
    {"\033OQ", 60},
    {"\033OR", 61},
    {"\033OS", 62},
    {"\033[11~", 59},
    {"\033[12~", 60},
    {"\033[13~", 61},
    {"\033[14~", 62},
    {"\033[15~", 63},
    {"\033[17~", 64},
    {"\033[18~", 65},
    {"\033[19~", 66},
    {"\033[20~", 67},
    {"\033[21~", 68},
    {"\033[23~", Key::f11},
    {"\033[24~", Key::f12},
    {"\033[Z", shiftTabScan},
    {"\033[1;5D", Key::ctrlLeft},
    {"\033[1;5C", Key::ctrlRight},
    {"\033[1;5F", Key::ctrlEnd},
});

// What the keypad sends in its application mode, which the program's mode
// turns on (ESC O and a letter, as a VT100 keypad), each bound to what the
// key sends without that mode: Enter is code 13 from either Enter key, and
// the digits and signs are their characters. Only where the description
// names the sequence as nothing else (xterm's describes ESC O w as the
// keypad's upper left key, Home).
constexpr auto keypadSequences = std::to_array<Binding>({
    {"\033OM", -Key::enter},
    {"\033Oj", -'*'},
    {"\033Ok", -'+'},
    {"\033Ol", -','},
    {"\033Om", -'-'},
    {"\033On", -'.'},
    {"\033Oo", -'/'},
    {"\033Op", -'0'},
    {"\033Oq", -'1'},
    {"\033Or", -'2'},
    {"\033Os", -'3'},
    {"\033Ot", -'4'},
    {"\033Ou", -'5'},
    {"\033Ov", -'6'},
    {"\033Ow", -'7'},
    {"\033Ox", -'8'},
    {"\033Oy", -'9'},
    {"\033OX", -'='},
});

std::string keyText(int scan) {
    return scan < 0 ? std::string(1, static_cast<char>(-scan)) : Key::extended(scan);
}

}  // namespace

KeySequences terminalKeySequences() {
    KeySequences sequences;
    for (const auto& b : describedKeys) sequences.addIfFree(capability(b.name), keyText(b.scan));
    for (const auto& b : usualSequences) sequences.addIfFree(b.name, keyText(b.scan));
    // The description's other keys (shifted function keys, the keypad's
    // centre...) are taken whole, so that none of them ends as typed text.
    for (const auto& sequence : keySequencesOfDescription()) sequences.addIfFree(sequence, "");
    for (const auto& b : keypadSequences) sequences.addIfFree(b.name, keyText(b.scan));
    return sequences;
}
