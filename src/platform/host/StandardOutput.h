#pragma once

// What the command line may ask about its standard output without touching
// the terminal's modes.
namespace StandardOutput {
bool isTerminal();
// The terminal's width in columns, or 80 when it does not say.
int terminalColumns();
}  // namespace StandardOutput
