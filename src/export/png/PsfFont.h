#pragma once

#include <memory>
#include <string>

#include "export/BitmapFont.h"

// The console font that pictures draw text characters with by default, from
// Debian's console-data package.
inline constexpr char defaultPsfFont[] = "/usr/share/consolefonts/default8x16.psf.gz";
inline constexpr char fontPackage[] = "console-data";

// Reads a PC screen font, version 1 or 2, plain or compressed with gzip.
// Returns null and says why in error when the file cannot be read or is no
// such font.
std::unique_ptr<BitmapFont> loadPsfFont(const std::string& path, std::string& error);
