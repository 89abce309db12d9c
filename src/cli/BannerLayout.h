#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "console/screen/CellGrid.h"
#include "console/screen/TextColour.h"
#include "font/Glyph.h"

enum class Align { left, centre, right };

// How text becomes banner lines.
struct BannerStyle {
    int width = 80;  // the columns to fill; 0 means no limit
    Align align = Align::left;
    bool shadow = false;
    Cell colours{32, TextColour::drawingForeground, TextColour::drawingBackground, false};
};

// Lays text out in the editor's glyphs, one banner line (six rows) at a time,
// as the editor's band draws it: each glyph's rectangle overwrites what lies
// under it, and the pen moves by the glyph's advance. A glyph starts a new
// line where the editor breaks one: when the pen has passed the last column
// from which the widest glyph still fits (70 of 80). The break falls after
// the last space of the line when it has one (the space itself is dropped),
// else between glyphs (a space that would start the new line is dropped too).
// Characters without a glyph are skipped. Each banner line is handed on as
// soon as it is complete, trailing blank columns cut, shadowed and aligned as
// the style asks.
class BannerLayout {
public:
    using Emit = std::function<void(CellGrid&&)>;

    BannerLayout(BannerStyle style, Emit emit);

    // One line of text without its line end: one banner line or more.
    void addLine(std::string_view text);

    // The column after which the editor's band starts a new line at this width.
    static int lastPenColumn(int width);

private:
    void breakLine();
    void emitLine(std::size_t count);
    CellGrid draw(std::size_t count) const;
    void castShadow(CellGrid& grid) const;
    CellGrid aligned(CellGrid&& grid) const;

    BannerStyle style_;
    Emit emit_;
    std::vector<const Glyph*> line_;
    int penCol_ = 1;
};
