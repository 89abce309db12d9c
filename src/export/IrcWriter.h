#pragma once

#include "export/CellWriter.h"

// Text for an IRC channel: one message line a row, characters as Unicode,
// colours as mIRC's control codes (^C and two digits for the foreground,
// then a comma and two for the background), given at the start of each line
// and again only where a cell shows a colour that differs from the last one
// given; a blank shows no foreground and a full block no background. A
// blank row is one blank cell, since IRC sends no empty message.
class IrcWriter : public CellWriter {
public:
    void rows(const CellGrid& grid, std::string& out) override;
    void finish(const Caption&, std::string&) override {}
    // Rows whose line is too long for IRC's 512-byte message.
    std::string shortcomings() const override;

    // The longest line that fits in an IRC message with the command before
    // it ("PRIVMSG #channel :", a few dozen bytes) and its CR LF.
    static constexpr std::size_t lineLimit = 400;

private:
    int longRows_ = 0;
};

// The mIRC colour number that shows each PC colour.
int ircColour(int pcColour);
