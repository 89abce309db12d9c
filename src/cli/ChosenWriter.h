#pragma once

#include <memory>

#include "cli/CliIo.h"
#include "cli/Options.h"
#include "export/BitmapFont.h"
#include "export/Formats.h"

// The format the options and the setting ask for (ansi written to a terminal
// that takes colours, else utf8) and what its writer needs: the ans record's date,
// the picture's font. A picture, or code page 437 bytes, for a terminal is
// refused (UsageError), and so is a picture without its libraries (CliFailure).
struct ChosenWriter {
    Format format = Format::utf8;
    WriterOptions options;
    std::unique_ptr<BitmapFont> font;
};
ChosenWriter chooseWriter(const CliOptions& options, const CliIo& io);
