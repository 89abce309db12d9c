#include <array>

#include "platform/terminal/Curses.h"
#include "platform/terminal/TerminalCapabilities.h"
#include "platform/terminal/TerminalKeys.h"

namespace {

struct Binding {
    const char* sequence;
    int keyCode;
};

// Codes for keys that get a sequence of ours; far above every code ncurses
// gives to the keys of a terminal description.
constexpr int ownCtrlLeft = 0x7000;
constexpr int ownCtrlRight = 0x7001;
constexpr int ownCtrlEnd = 0x7002;

// What xterm and terminals like it send, for entries that describe other
// sequences (TERM=xterm inside a multiplexer gets Home as ESC [1~).
constexpr auto usualSequences = std::to_array<Binding>({
    {"\033[A", KEY_UP},      {"\033OA", KEY_UP},      {"\033[B", KEY_DOWN},
    {"\033OB", KEY_DOWN},    {"\033[C", KEY_RIGHT},   {"\033OC", KEY_RIGHT},
    {"\033[D", KEY_LEFT},    {"\033OD", KEY_LEFT},    {"\033[H", KEY_HOME},
    {"\033OH", KEY_HOME},    {"\033[1~", KEY_HOME},   {"\033[7~", KEY_HOME},
    {"\033[F", KEY_END},     {"\033OF", KEY_END},     {"\033[4~", KEY_END},
    {"\033[8~", KEY_END},    {"\033[2~", KEY_IC},     {"\033[3~", KEY_DC},
    {"\033[5~", KEY_PPAGE},  {"\033[6~", KEY_NPAGE},  {"\033OP", KEY_F(1)},
    {"\033OQ", KEY_F(2)},    {"\033OR", KEY_F(3)},    {"\033OS", KEY_F(4)},
    {"\033[11~", KEY_F(1)},  {"\033[12~", KEY_F(2)},  {"\033[13~", KEY_F(3)},
    {"\033[14~", KEY_F(4)},  {"\033[15~", KEY_F(5)},  {"\033[17~", KEY_F(6)},
    {"\033[18~", KEY_F(7)},  {"\033[19~", KEY_F(8)},  {"\033[20~", KEY_F(9)},
    {"\033[21~", KEY_F(10)}, {"\033[23~", KEY_F(11)}, {"\033[24~", KEY_F(12)},
    {"\033[Z", KEY_BTAB},
});

// Binds the sequence unless it is bound already or is the start of a longer one.
void defineIfFree(const char* sequence, int keyCode) {
    if (key_defined(sequence) == 0) define_key(sequence, keyCode);
}

// The code of an extended key: the entry's own capability when it has one,
// else the usual sequence, bound to a code of ours when nothing has it yet.
int resolve(const char* name, const char* sequence, int ownCode) {
    std::string entry = capability(name);
    if (!entry.empty()) {
        int code = key_defined(entry.c_str());
        if (code > 0) return code;
    }
    int code = key_defined(sequence);
    if (code > 0) return code;
    if (code < 0) return -1;
    define_key(sequence, ownCode);
    return ownCode;
}

}  // namespace

TerminalKeyCodes prepareKeys() {
    for (const auto& b : usualSequences) defineIfFree(b.sequence, b.keyCode);
    TerminalKeyCodes codes;
    codes.ctrlLeft = resolve("kLFT5", "\033[1;5D", ownCtrlLeft);
    codes.ctrlRight = resolve("kRIT5", "\033[1;5C", ownCtrlRight);
    codes.ctrlEnd = resolve("kEND5", "\033[1;5F", ownCtrlEnd);
    return codes;
}
