/*
 * Converts one drawing from a file or standard input into a capture in code page 437 and writes it
 * to a file or standard output. Control runs straight through: settle the output path, read the
 * whole source into memory, convert it, write and close, then report the changes on standard
 * error. A wrong command line leaves as UsageError and a file that cannot be used as CliFailure.
 */
#include "cli/ImportCommand.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>

#include "capture/CaptureFormat.h"
#include "cli/OutputTarget.h"
#include "console/ErrorCode.h"
#include "console/host/DosPath.h"
#include "console/screen/Cp437.h"
#include "export/CliFailure.h"
#include "import/DrawingImport.h"

namespace {
constexpr char defaultCapture[] = "TEMP.SCR";
constexpr char standardStream[] = "-";
// A drawing of 23 rows of 78 columns is a few kilobytes even as ANSI art
// with a colour for every cell; more than this is no drawing.
constexpr std::size_t largestSource = 16u << 20;
constexpr std::size_t chunk = 64 * 1024;

// Lets the unique_ptr close the file also when readSource throws. Standard input is passed on as a
// plain pointer and is not closed here.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

std::string sourceName(const std::string& operand) {
    return operand == standardStream ? "standard input" : "'" + operand + "'";
}

std::string readSource(std::FILE* in, const std::string& name) {
    std::string bytes;
    char buffer[chunk];
    while (std::size_t got = std::fread(buffer, 1, sizeof buffer, in)) {
        bytes.append(buffer, got);
        // Checked after each chunk, so an endless source is stopped at most 64 KiB beyond the
        // limit; exactly 16 MiB still passes.
        if (bytes.size() > largestSource)
            throw CliFailure{"cannot import " + name + ": more than 16 MiB, no drawing"};
    }
    // fread returns 0 both at the end and on an error; without this check a failed read would pass
    // for a shorter drawing.
    if (std::ferror(in)) throw CliFailure{"cannot read " + name + ": " + std::strerror(errno)};
    return bytes;
}

std::string sourceBytes(const std::string& operand, CliIo& io) {
    if (operand == standardStream) return readSource(io.in, sourceName(operand));
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(operand.c_str(), "rb"));
    if (!file) throw CliFailure{"cannot read " + sourceName(operand) + ": " + std::strerror(errno)};
    return readSource(file.get(), sourceName(operand));
}

bool namedAsAnsiArt(const std::string& operand) {
    std::string extension = std::filesystem::path(operand).extension().string();
    // tolower needs a value in the range of unsigned char, and a plain char above 0x7F may be
    // negative. LOGO.ANS and logo.ans both count as ANSI art, while the "-" of standard input has
    // no extension.
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == ".ans";
}

// The capture's host path, found as the editor finds its files; nothing for
// standard output.
std::optional<std::string> capturePath(const CliOptions& options) {
    std::string name = options.output.value_or(defaultCapture);
    if (name == standardStream) return std::nullopt;
    try {
        return DosPath::resolveFile(name).full().string();
    } catch (const ServiceError&) {
        throw CliFailure{"cannot write '" + name + "': not a valid file name"};
    }
}

std::string characterText(char32_t ch) {
    std::string text;
    Cp437::appendUtf8(text, ch);
    return text;
}

void tellChanges(const ImportedDrawing& drawing, std::FILE* err) {
    if (!drawing.lookAlikes.empty()) {
        std::string list;
        for (const auto& use : drawing.lookAlikes) {
            list +=
                (list.empty() ? "" : ", ") + characterText(use.ch) + " as " + cp437Glyph(use.code);
        }
        std::fprintf(err, "bannerix: not in code page 437, drawn as look-alikes: %s\n",
                     list.c_str());
    }
    if (!drawing.missing.empty()) {
        std::string list;
        for (char32_t ch : drawing.missing) list += (list.empty() ? "" : " ") + characterText(ch);
        std::fprintf(err, "bannerix: not in code page 437, drawn as '?': %s\n", list.c_str());
    }
}

void tellLeftOut(const ImportedDrawing& drawing, std::FILE* err) {
    std::string parts;
    // Zero means that nothing was cut in that direction. With 23 rows and 78 columns held, a
    // drawing that reaches row 30 and column 100 is reported as "rows 24 to 30 and columns 79 to
    // 100".
    if (drawing.lastRowLeftOut > 0) {
        parts = "rows " + std::to_string(CaptureFormat::rows + 1) + " to " +
                std::to_string(drawing.lastRowLeftOut);
    }
    if (drawing.lastColumnLeftOut > 0) {
        parts += (parts.empty() ? "columns " : " and columns ") +
                 std::to_string(CaptureFormat::columns + 1) + " to " +
                 std::to_string(drawing.lastColumnLeftOut);
    }
    if (parts.empty()) return;
    std::fprintf(err, "bannerix: the drawing holds %d rows of %d columns; left out %s\n",
                 CaptureFormat::rows, CaptureFormat::columns, parts.c_str());
}
}  // namespace

int importCommand(const CliOptions& options, CliIo& io) {
    if (options.operands.size() > 1) {
        throw UsageError{"import reads one drawing, not " +
                         std::to_string(options.operands.size())};
    }
    std::string operand = options.operands.empty() ? standardStream : options.operands.front();
    std::optional<std::string> path = capturePath(options);
    // An empty path stands for standard output. The refusal comes before the source is read, so
    // nobody has to finish typing a drawing first.
    if (!path && io.outIsTerminal) {
        throw UsageError{
            "will not write a capture (code page 437) to a terminal; use -o FILE or redirect the "
            "output"};
    }
    // The source is read to its end and converted before the output is set up, so one that cannot
    // be read leaves an existing capture as it was.
    ImportedDrawing drawing = importDrawing(sourceBytes(operand, io), namedAsAnsiArt(operand));
    OutputTarget output(path, io.out);
    output.write(drawing.capture, false);
    output.close();
    if (options.quiet) return 0;
    tellChanges(drawing, io.err);
    tellLeftOut(drawing, io.err);
    return 0;
}
