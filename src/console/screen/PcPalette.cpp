/*
 * Writes a colour's SGR parameters: red, green and blue for exact, the nearest 256-colour entry
 * for every other setting.
 */
#include "console/screen/PcPalette.h"

std::string PcPalette::sgrParameters(PcColours colours, bool foreground, int pc) {
    std::string out = foreground ? "38" : "48";
    if (colours != PcColours::exact) return out + ";5;" + std::to_string(nearest256(pc));
    const Rgb& c = pcPalette[static_cast<std::size_t>(pc & 15)];
    return out + ";2;" + std::to_string(c.r) + ";" + std::to_string(c.g) + ";" + std::to_string(c.b);
}
