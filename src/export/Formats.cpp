/*
 * Turns a format's name into a Format, and a Format into its default margin and its writer.
 * makeWriter hands each writer only the options it uses, and the caller owns the result.
 */
#include "export/Formats.h"

#include <array>
#include <utility>

#include "export/AnsWriter.h"
#include "export/AnsiWriter.h"
#include "export/Cp437Writer.h"
#include "export/HtmlWriter.h"
#include "export/IrcWriter.h"
#include "export/SvgWriter.h"
#include "export/Utf8Writer.h"
#ifdef BANNERIX_HAVE_PNG
#include "export/png/PngWriter.h"
#endif

namespace {
// A new format needs an entry here, with the array's size raised, and a case in makeWriter.
constexpr std::array<std::pair<std::string_view, Format>, 8> formatNames = {{
    {"utf8", Format::utf8},
    {"ansi", Format::ansi},
    {"cp437", Format::cp437},
    {"ans", Format::ans},
    {"html", Format::html},
    {"svg", Format::svg},
    {"irc", Format::irc},
    {"png", Format::png},
}};

// Lives as long as the program, so a writer that still refers to it after makeWriter returns finds
// it valid.
const Caption noCaption;
}  // namespace

std::optional<Format> formatNamed(std::string_view name) {
    // The match is exact and case-sensitive: png is found, PNG is not.
    for (const auto& [text, format] : formatNames) {
        if (text == name) return format;
    }
    return std::nullopt;
}

std::vector<std::string_view> knownFormatNames() {
    std::vector<std::string_view> names;
    for (const auto& named : formatNames) names.push_back(named.first);
    return names;
}

int defaultMargin(Format format) {
    return format == Format::html || format == Format::svg || format == Format::png ? 1 : 0;
}

bool pngAvailable() {
#ifdef BANNERIX_HAVE_PNG
    return true;
#else
    return false;
#endif
}

std::unique_ptr<CellWriter> makeWriter(Format format, const WriterOptions& options) {
    switch (format) {
        case Format::utf8: return std::make_unique<Utf8Writer>();
        case Format::ansi: return std::make_unique<AnsiWriter>(options.terminalBackground, options.palette);
        case Format::cp437: return std::make_unique<Cp437Writer>();
        case Format::ans: return std::make_unique<AnsWriter>(options.date, options.width);
        case Format::html: return std::make_unique<HtmlWriter>(options.caption ? *options.caption : noCaption,
                                                                options.terminalBackground);
        case Format::svg: return std::make_unique<SvgWriter>(options.terminalBackground);
        case Format::irc: return std::make_unique<IrcWriter>();
        case Format::png:
#ifdef BANNERIX_HAVE_PNG
            return std::make_unique<PngWriter>(options.font, options.terminalBackground);
#else
            // formatNamed knows png in this build too, so a caller can get this far and must be
            // ready for null.
            return nullptr;
#endif
    }
    // Reached only by a value that is none of the enumerators, since each case above returns.
    return nullptr;
}
