// The file service's readers over arbitrary bytes: fileReadLine and
// fileReadChar give what the line rules say, and stop at the end of the
// file or at byte 26, past which a read fails with code 62.

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "console/ErrorCode.h"
#include "console/host/InputFile.h"

namespace {

constexpr unsigned char cr = 13, lf = 10, endMark = 26;

// The lines as the rules have them: CR ends a line and takes an LF after it;
// an LF that does not follow a line-ending CR stays in the line, and so does
// a CR right after such an LF; bytes 0 are dropped; byte 26 ends the file.
std::vector<std::string> expectedLines(std::string bytes) {
    bytes = bytes.substr(0, bytes.find(static_cast<char>(endMark)));
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::string line;
        bool afterLoneLf = false;
        while (at < bytes.size()) {
            auto c = static_cast<unsigned char>(bytes[at++]);
            if (c == cr && !afterLoneLf) {
                if (at < bytes.size() && static_cast<unsigned char>(bytes[at]) == lf) ++at;
                break;
            }
            if (c == 0) continue;
            line += static_cast<char>(c);
            afterLoneLf = c == lf;
        }
        lines.push_back(line);
    }
    return lines;
}

InputFile openBytes(const std::string& bytes) {
    int fd = memfd_create("bannerix-fuzz", MFD_CLOEXEC);
    if (fd < 0 || write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
        lseek(fd, 0, SEEK_SET) != 0) {
        std::abort();
    }
    return InputFile(fd);
}

void requireEndReached(InputFile& file) {
    if (!file.atEnd()) std::abort();
    for (auto read : {&InputFile::readLine, &InputFile::readChar}) {
        try {
            (file.*read)();
            std::abort();
        } catch (const ServiceError& e) {
            if (e.code != ErrorCode::inputPastEnd) std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);

    InputFile byLines = openBytes(bytes);
    for (const std::string& want : expectedLines(bytes)) {
        if (byLines.atEnd() || byLines.readLine() != want) std::abort();
    }
    requireEndReached(byLines);

    InputFile byChars = openBytes(bytes);
    for (char want : bytes.substr(0, bytes.find(static_cast<char>(endMark)))) {
        if (byChars.atEnd() || byChars.readChar() != std::string(1, want)) std::abort();
    }
    requireEndReached(byChars);
    return 0;
}
