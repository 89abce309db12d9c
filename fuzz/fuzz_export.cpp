// bannerix export over any bytes as the capture, in every format with and
// without the shadow: no capture may crash it, leak or end in anything but
// status 0 or 1.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/CommandLine.h"

namespace {
const char* const formats[] = {"utf8", "ansi", "cp437", "ans", "html"};

const std::string& captureName() {
    static const std::string name = "/tmp/bannerix-fuzz-export-" + std::to_string(getpid()) + ".scr";
    return name;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    std::FILE* capture = std::fopen(captureName().c_str(), "wb");
    if (capture == nullptr) return 0;
    std::fwrite(data + 1, 1, size - 1, capture);
    std::fclose(capture);
    std::vector<std::string> args{"export", "-f", formats[data[0] % 5]};
    if (data[0] & 0x80) args.push_back("--shadow");
    args.push_back(captureName());
    static std::FILE* sink = std::fopen("/dev/null", "w");
    CliIo io;
    io.out = sink;
    io.err = sink;
    io.env = [](const char*) -> std::optional<std::string> { return std::nullopt; };
    int status = runCommandLine(args, io);
    if (status != 0 && status != 1) std::abort();
    return 0;
}
