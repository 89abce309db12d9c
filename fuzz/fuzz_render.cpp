// bannerix render over any bytes with any options: the first bytes choose
// the format, the alignment, the shadow and frame, the width, the colours,
// the margin, paragraphs and the filters; the rest is the text, read from
// standard input or given as operands. No input may crash it, leak or end in
// anything but status 0 or 1.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/CommandLine.h"

namespace {
const char* const formats[] = {"utf8", "ansi", "cp437", "ans", "html", "svg", "irc"};
const char* const filters[] = {"", "crop", "flip", "flop", "180", "left", "right", "border", "rainbow:metal",
                               "crop:left:border:flip"};
const char* const widths[] = {"0", "1", "5", "10", "11", "12", "40", "70", "79", "80", "81", "200", "4096", "70000"};

std::vector<std::string> optionsFrom(const std::uint8_t* data) {
    std::vector<std::string> args{"render", "-f", formats[data[0] % 7], "-w", widths[data[1] % 14]};
    std::uint8_t flags = data[2];
    if (flags & 1) args.push_back("-c");
    if (flags & 2) args.push_back("-r");
    if (flags & 4) args.push_back("--shadow");
    if (flags & 8) args.push_back("--box");
    if (flags & 16) args.push_back("--bg=default");
    if (flags & 32) args.push_back("-p");
    if (flags & 64) args.push_back("--margin=" + std::to_string(data[3] % 4));
    args.push_back("--fg=" + std::to_string(data[3] % 32));
    std::string chosen = filters[(data[4] >> 1) % 10];
    if (!chosen.empty()) args.push_back("-F" + chosen);
    return args;
}

// Words of the text split at NUL bytes, as separate operands.
void addOperands(std::vector<std::string>& args, const std::string& text) {
    std::size_t from = 0;
    for (std::size_t at = 0; at <= text.size(); ++at) {
        if (at < text.size() && text[at] != '\0') continue;
        args.push_back(text.substr(from, at - from));
        from = at + 1;
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 5) return 0;
    std::vector<std::string> args = optionsFrom(data);
    bool operands = (data[4] & 1) != 0;
    std::string text(reinterpret_cast<const char*>(data + 5), size - 5);
    if (operands) args.push_back("--");
    if (operands) addOperands(args, text);
    static std::FILE* sink = std::fopen("/dev/null", "w");
    std::FILE* in = fmemopen(text.empty() ? nullptr : text.data(), text.empty() ? 1 : text.size(), "r");
    CliIo io;
    io.in = in;
    io.out = sink;
    io.err = sink;
    io.env = [](const char*) -> std::optional<std::string> { return "1798070400"; };
    int status = runCommandLine(args, io);
    std::fclose(in);
    if (status != 0 && status != 1) std::abort();
    return 0;
}
