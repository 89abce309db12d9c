/*
 * Runs a program inside a private tmux server and reads its screen back as text or as cells with
 * colours. Every command to that server goes through tmux(), which runs one tmux client and
 * returns its output; the socket path is the only state an object holds. The waiting methods poll
 * by capturing the pane again and again. Lines taken with capture(true) can go to parseCapture,
 * which tracks the SGR state across them and gives each character the attributes in force.
 */
#include "platform/TmuxSession.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "platform/Process.h"

namespace {

// Keeps the sockets of sessions in one process apart; the process number in the name does the same
// between processes.
std::atomic<int> sessionCount{0};

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace

bool TmuxSession::available() {
    const char* path = std::getenv("PATH");
    return findOnPath("tmux", path != nullptr ? path : "").has_value();
}

TmuxSession::TmuxSession(const std::vector<std::string>& argv, int width, int height)
    : socket_((std::filesystem::temp_directory_path() /
               ("bannerix-tmux-" + std::to_string(getpid()) + "-" + std::to_string(sessionCount++)))
                  .string()) {
    // The program's words must come last, since tmux takes what follows its own options as the
    // command to run.
    std::vector<std::string> args = {"new-session",         "-d", "-x",
                                     std::to_string(width), "-y", std::to_string(height)};
    args.insert(args.end(), argv.begin(), argv.end());
    tmux(args);
}

TmuxSession::~TmuxSession() {
    // The server goes first because the client reaches it through the socket file removed below.
    tmux({"kill-server"});
    // With an error code remove() reports failure without throwing, which in a destructor would
    // end the test process.
    std::error_code ignored;
    std::filesystem::remove(socket_, ignored);
}

std::string TmuxSession::tmux(std::vector<std::string> args) const {
    // -u forces UTF-8 whatever the locale, and /dev/null as configuration keeps the user's own
    // tmux settings out of the tests.
    std::vector<std::string> argv = {"tmux", "-u", "-S", socket_, "-f", "/dev/null"};
    argv.insert(argv.end(), args.begin(), args.end());
    ProcessOptions options;
    options.captureOutput = true;
    options.limit = std::chrono::seconds(10);
    return runProcess(argv, options).output;
}

std::vector<std::string> TmuxSession::capture(bool escapes) const {
    std::vector<std::string> args = {"capture-pane", "-p", "-N"};
    if (escapes) args.push_back("-e");
    return splitLines(tmux(args));
}

void TmuxSession::sendKeys(const std::vector<std::string>& keys, bool literal) const {
    std::vector<std::string> args = {"send-keys"};
    // Without -l tmux looks each word up as a key name first, so "Enter" would press that key
    // instead of typing five letters.
    if (literal) args.push_back("-l");
    args.insert(args.end(), keys.begin(), keys.end());
    tmux(args);
}

std::string TmuxSession::display(const std::string& format) const {
    std::string out = tmux({"display-message", "-p", format});
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

void TmuxSession::resize(int width, int height) const {
    tmux({"resize-window", "-x", std::to_string(width), "-y", std::to_string(height)});
}

bool TmuxSession::waitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        // The deadline is looked at only after the condition has failed, so even a zero limit
        // tries it once.
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

bool TmuxSession::waitForText(const std::string& text, std::chrono::milliseconds limit) const {
    return waitFor(
        [&] {
            for (const auto& line : capture()) {
                // Lines are searched one by one, so text that wraps onto a second row is not
                // found.
                if (line.find(text) != std::string::npos) return true;
            }
            return false;
        },
        limit);
}

namespace {

struct Attributes {
    int fg = -1;
    int bg = -1;
    bool bold = false;
    bool blink = false;
    bool reverse = false;
};

// Splits "1;31" into 1 and 31. An empty item counts as 0, and so does an empty text, because a
// bare ESC [ m is a reset.
std::vector<int> sgrParameters(const std::string& text) {
    std::vector<int> params;
    std::string item;
    std::istringstream in(text);
    while (std::getline(in, item, ';')) params.push_back(item.empty() ? 0 : std::stoi(item));
    if (params.empty()) params.push_back(0);
    return params;
}

// Works from left to right, so "0;1;94" resets, sets bold and then makes fg 94 - 90 + 8 = 12.
// Codes not listed here change nothing.
void applySgr(Attributes& a, const std::vector<int>& p) {
    for (std::size_t i = 0; i < p.size(); ++i) {
        int v = p[i];
        if (v == 0)
            a = Attributes{};
        else if (v == 1)
            a.bold = true;
        else if (v == 5)
            a.blink = true;
        else if (v == 7)
            a.reverse = true;
        else if (v == 22)
            a.bold = false;
        else if (v == 25)
            a.blink = false;
        else if (v == 27)
            a.reverse = false;
        else if (v >= 30 && v <= 37)
            a.fg = v - 30;
        else if (v == 39)
            a.fg = -1;
        else if (v >= 40 && v <= 47)
            a.bg = v - 40;
        else if (v == 49)
            a.bg = -1;
        else if (v >= 90 && v <= 97)
            a.fg = v - 90 + 8;
        else if (v >= 100 && v <= 107)
            a.bg = v - 100 + 8;
        else if ((v == 38 || v == 48) && i + 2 < p.size() && p[i + 1] == 5) {
            (v == 38 ? a.fg : a.bg) = p[i + 2];
            // Steps over the 5 and the colour number. Otherwise the 5 in 38;5;208 would be read
            // again as blink.
            i += 2;
        }
    }
}

// A stray continuation byte counts as one, so the parsing loop always moves forward.
std::size_t utf8Length(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

std::vector<std::vector<ShownCell>> parseCapture(const std::vector<std::string>& lines) {
    std::vector<std::vector<ShownCell>> cells;
    Attributes a;
    for (const auto& line : lines) {
        auto& row = cells.emplace_back();
        for (std::size_t i = 0; i < line.size();) {
            if (line[i] == '\033' && i + 1 < line.size() && line[i + 1] == '[') {
                // Finds the letter that ends the sequence; only m changes attributes, the others
                // are skipped. In ESC [1;31mX, end is 6, the parameters are the four characters
                // from 2, and reading goes on at 7.
                std::size_t end = line.find_first_of("ABCDEFGHJKSTfmhlrsu", i + 2);
                if (end == std::string::npos) break;
                if (line[end] == 'm') applySgr(a, sgrParameters(line.substr(i + 2, end - i - 2)));
                i = end + 1;
                continue;
            }
            std::size_t n = utf8Length(static_cast<unsigned char>(line[i]));
            row.push_back({line.substr(i, n), a.fg, a.bg, a.bold, a.blink, a.reverse});
            i += n;
        }
    }
    return cells;
}

std::string probePath() {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "terminal_probe")
        .string();
}
