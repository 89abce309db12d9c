#include "cli/ChosenWriter.h"

#include <ctime>

#include "cli/OutputTarget.h"
#include "export/CliFailure.h"
#ifdef BANNERIX_HAVE_PNG
#include "export/png/PngLibrary.h"
#include "export/png/PsfFont.h"
#endif

namespace {
// Whether an environment variable is set to something other than empty (or,
// with `zeroIsOff`, "0").
bool switchedOn(const CliIo& io, const char* name, bool zeroIsOff) {
    std::optional<std::string> value = io.env(name);
    return value && !value->empty() && !(zeroIsOff && *value == "0");
}

// Whether the output is the terminal itself: standard output, when that is one.
bool toTerminal(const CliOptions& options, const CliIo& io) {
    return OutputTarget::isStandardOutput(options.output) && io.outIsTerminal;
}

// Colours when the banner goes to a terminal that shows them, or wherever
// CLICOLOR_FORCE asks for them; NO_COLOR wins over both. A file named with -o
// is kept and shown later, so a terminal on standard output does not colour it.
Format chosenFormat(const CliOptions& options, const CliIo& io) {
    if (options.format) return *options.format;
    if (switchedOn(io, "NO_COLOR", false)) return Format::utf8;
    bool terminalColours = toTerminal(options, io) && io.env("TERM") != "dumb";
    return terminalColours || switchedOn(io, "CLICOLOR_FORCE", true) ? Format::ansi : Format::utf8;
}

// The latest SOURCE_DATE_EPOCH that still has a four-digit year: 9999-12-31 23:59:59.
constexpr long long lastEpoch = 253402300799;

// SOURCE_DATE_EPOCH as the reproducible-builds convention has it: a whole
// number of seconds since 1970 in decimal digits.
std::time_t sourceDateEpoch(const std::string& value) {
    long long seconds = 0;
    bool digits = !value.empty() && value.size() <= 12 &&
                  value.find_first_not_of("0123456789") == std::string::npos;
    if (digits) seconds = std::stoll(value);
    if (!digits || seconds > lastEpoch) {
        throw CliFailure{"invalid SOURCE_DATE_EPOCH '" + value +
                         "': it must be a whole number of seconds since 1970 before the year 10000"};
    }
    return static_cast<std::time_t>(seconds);
}

// A picture, or the PC's own bytes, would show on a terminal as garbage.
void refuseOnTerminal(Format format) {
    if (format == Format::png) {
        throw UsageError{"will not write a PNG picture to a terminal; use -o FILE or redirect the output"};
    }
    if (format == Format::ans || format == Format::cp437) {
        throw UsageError{std::string("will not write ") + (format == Format::ans ? "ans" : "cp437") +
                         " to a terminal: its code page 437 bytes would show as garbage; use -o FILE, "
                         "or -f ansi to see it in colour"};
    }
}

// Today as CCYYMMDD; SOURCE_DATE_EPOCH, when set, stands for now, so a build
// or a test can make the same bytes twice.
std::string today(const CliIo& io) {
    std::time_t now = std::time(nullptr);
    std::optional<std::string> epoch = io.env("SOURCE_DATE_EPOCH");
    std::tm parts{};
    if (epoch && !epoch->empty()) {
        now = sourceDateEpoch(*epoch);
        gmtime_r(&now, &parts);
    } else {
        localtime_r(&now, &parts);
    }
    char date[16];
    std::strftime(date, sizeof date, "%Y%m%d", &parts);
    return date;
}

// libpng and zlib are opened only for a picture; when either is missing, it
// is said before the output is opened.
void requirePngLibraries() {
#ifdef BANNERIX_HAVE_PNG
    std::string error;
    if (PngLibrary::png(error) == nullptr || PngLibrary::zlib(error) == nullptr) {
        throw CliFailure{"cannot make a PNG picture: " + error};
    }
#endif
}

std::unique_ptr<BitmapFont> pictureFont([[maybe_unused]] const CliOptions& options) {
#ifdef BANNERIX_HAVE_PNG
    std::string error;
    std::unique_ptr<BitmapFont> font = loadPsfFont(options.font.value_or(defaultPsfFont), error);
    if (!font && options.font) throw CliFailure{"cannot read font '" + *options.font + "': " + error};
    return font;
#else
    return nullptr;
#endif
}
}  // namespace

ChosenWriter chooseWriter(const CliOptions& options, const CliIo& io) {
    ChosenWriter choice;
    choice.format = chosenFormat(options, io);
    Format format = choice.format;
    if (format == Format::png && !pngAvailable()) {
        throw CliFailure{"this bannerix was built without PNG support; install libpng-dev and "
                         "zlib1g-dev and build it again"};
    }
    if (toTerminal(options, io)) refuseOnTerminal(format);
    choice.options.terminalBackground = options.terminalBackground;
    choice.options.palette = options.palette;
    if (format == Format::ans) choice.options.date = today(io);
    if (format == Format::png) {
        requirePngLibraries();
        choice.font = pictureFont(options);
    }
    choice.options.font = choice.font.get();
    return choice;
}
