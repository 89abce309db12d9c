#pragma once

#include "export/CellWriter.h"

// Text for an IRC channel: one message line a row, characters as Unicode,
// colours as mIRC's control codes (^C and two digits for the foreground,
// then a comma and two for the background), given at the start of each line
// and again only where a cell shows a colour that differs from the last one
// given; a blank shows no foreground and a full block no background. A
// blank row is one blank cell, since IRC sends no empty message. A row that
// comes in pieces is one line: the colours given and the line's length run
// on from piece to piece.
class IrcWriter : public CellWriter {
public:
    void rows(const CellGrid& grid, std::string& out) override;
    bool takesPieces() const override { return true; }
    void finish(const Caption&, std::string&) override {}
    // Rows whose line is too long for IRC's 512-byte message.
    std::string shortcomings() const override;

    // The longest line that fits in an IRC message with the command before
    // it ("PRIVMSG #channel :", a few dozen bytes) and its CR LF.
    static constexpr std::size_t lineLimit = 400;

private:
    // The colours given last on the line being written, and the code for a
    // cell that needs others.
    struct LineColours {
        int fg = -1;
        int bg = -1;
        void show(const Cell& cell, std::string& out);
    };

    LineColours colours_;
    std::size_t lineBytes_ = 0;  // of the line being written, before this grid
    int longRows_ = 0;
};

// The mIRC colour number that shows each PC colour.
int ircColour(int pcColour);
