#include "export/HtmlWriter.h"

#include <cstdio>

#include "console/screen/Cp437.h"
#include "console/screen/PcPalette.h"
#include "export/ColourRuns.h"

namespace {
std::string hexColour(const Rgb& c) {
    // Room for '#', six hex digits and the terminating zero, which fits as long as each channel is
    // at most 255.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
    return text;
}

// The widest advance of a character in the fonts of the page's font stack,
// in hundredths of an em: the monospace fonts with full blocks are 0.55 to
// 0.602 em wide.
constexpr int advance = 61;
// What the page's own margin and a scroll bar take from the viewport's width.
constexpr int pageSides = 32;

// The banner's font: one with full blocks and box lines first, rows that
// touch (line height 1), and a size at which its columns fit the viewport's
// width, never larger than the reader's own text size.
std::string bannerStyle(int columns) {
    std::string style =
        "pre.banner{display:inline-block;margin:0;"
        "font-family:\"DejaVu Sans Mono\",\"Cascadia Mono\",Consolas,monospace;line-height:1";
    if (columns > 0) {
        // The banner's width in ems, written without the locale's decimal sign.
        long long hundredths = static_cast<long long>(columns) * advance;
        std::string ems = std::to_string(hundredths / 100) + "." + std::to_string(hundredths % 100 / 10) +
                          std::to_string(hundredths % 10);
        style += ";font-size:min(1rem,calc((100vw - " + std::to_string(pageSides) + "px) / " + ems + "))";
    }
    return style + "}\n";
}

std::string styleSheet(int columns) {
    std::string css = bannerStyle(columns) +
                      ".k{animation:blink 1s steps(1) infinite}@keyframes blink{50%{color:transparent}}\n";
    for (std::size_t i = 0; i < pcPalette.size(); ++i) {
        css += ".f" + std::to_string(i) + "{color:" + hexColour(pcPalette[i]) + "}";
        css += ".b" + std::to_string(i) + "{background:" + hexColour(pcPalette[i]) + "}";
        css += '\n';
    }
    return css;
}

std::string cellText(const Cell& cell) {
    std::string utf8;
    Cp437::appendUtf8(utf8, Cp437::toUnicode(shownCode(cell)));
    return utf8;
}
}  // namespace

// Works in a single pass over the input, so the '&' of a reference it has just written is not
// escaped again. Bytes of multi-byte UTF-8 characters never equal these ASCII characters and pass
// through unchanged.
std::string escapeHtml(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

void HtmlWriter::start(std::string& out, int columns) {
    if (started_) return;
    started_ = true;
    std::string title = escapeHtml(caption_.title.empty() ? caption_.text : caption_.title);
    out += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" + title +
           "</title>\n<style>\n" + styleSheet(columns) + "</style>\n</head>\n<body>\n";
    out += "<pre class=\"banner\" role=\"img\" aria-labelledby=\"banner-text\">\n";
}

void HtmlWriter::rows(const CellGrid& grid, std::string& out) {
    start(out, grid.width());
    for (int row = 1; row <= grid.rows(); ++row) {
        forEachColourRun(grid, row, [&](const Cell& colours, int from, int to) {
            out += "<span class=\"f" + std::to_string(colours.fg) +
                   (terminalBackground_ ? "" : " b" + std::to_string(colours.bg)) + (colours.blink ? " k" : "") +
                   "\">";
            std::string text;
            for (int col = from; col <= to; ++col) text += cellText(grid.at(row, col));
            out += escapeHtml(text) + "</span>";
        });
        if (!grid.continues()) out += '\n';
    }
}

void HtmlWriter::finish(const Caption& caption, std::string& out) {
    start(out, 0);
    out += "</pre>\n<p id=\"banner-text\" hidden>" + escapeHtml(caption.text) + "</p>\n</body>\n</html>\n";
}
