#include "support/Scenario.h"

#include "console/Cp437.h"

Scenario& Scenario::startEditing(std::string_view keys) {
    sim.key(" ");
    if (keys.empty()) return *this;
    sim.key(std::string(1, keys[0]), afterCurtain);
    sim.type(keys.substr(1));
    return *this;
}

std::optional<int> Scenario::run() {
    try {
        return program.run();
    } catch (const ScriptEnded&) {
        return std::nullopt;
    }
}

std::string Scenario::text(int row, int from, int to) const {
    std::string out;
    for (int col = from; col <= to; ++col) out += static_cast<char>(screen().cell(row, col).code);
    return out;
}

std::string Scenario::show(int row, int from, int to) const {
    std::string out;
    for (char c : text(row, from, to)) Cp437::appendUtf8(out, Cp437::toUnicode(static_cast<std::uint8_t>(c)));
    return out;
}
