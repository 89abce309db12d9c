/*
 * Settles the palette by falling through tests from the user's refusal to 24-bit and then 256
 * colours, with pcColoursOfTerminal only gathering the inputs.
 */
#include "platform/terminal/TerminalPalette.h"

#include <cstdlib>

#include "platform/terminal/TerminalCapabilities.h"

PcColours choosePcColours(std::string_view choice, std::string_view colourTerm, int colours,
                          bool directColour, bool xtermItself) {
    if (choice == "terminal") return PcColours::terminal;
    constexpr int directColours = 1 << 24;
    if (directColour || colours >= directColours || colourTerm == "truecolor" ||
        colourTerm == "24bit") {
        return PcColours::exact;
    }
    // The choice "pc" counts only here, so it never lowers a 24-bit terminal to 256 colours.
    if (colours >= 256 || xtermItself || choice == "pc") return PcColours::nearest256;
    return PcColours::terminal;
}

PcColours pcColoursOfTerminal() {
    // An unset variable reads as empty, since a string_view must not be built from null.
    auto variable = [](const char* name) {
        const char* value = std::getenv(name);
        return std::string_view(value != nullptr ? value : "");
    };
    bool direct = flagCapability("RGB") || flagCapability("Tc");
    bool xtermItself = variable("TERM").starts_with("xterm") && !variable("XTERM_VERSION").empty();
    return choosePcColours(variable("BANNERIX_PALETTE"), variable("COLORTERM"),
                           numberCapability("colors"), direct, xtermItself);
}
