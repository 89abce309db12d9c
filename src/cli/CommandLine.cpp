/*
 * Runs one command line and turns its outcome into an exit status: 0 for printed help, 2 for wrong
 * usage, 1 for a failure, else what the subcommand returns. A leading subcommand name picks the
 * option set to parse; without one, options are parsed for the program itself. Failures thrown
 * while parsing or running end as one message on io.err.
 */
#include "cli/CommandLine.h"

#include <cstdlib>
#include <span>
#include <new>
#include <stdexcept>

#include "cli/HelpText.h"
#include "cli/OptionTable.h"
#include "cli/Options.h"
#include "export/CliFailure.h"
#include "filters/FilterNames.h"
#include "platform/host/OutputInterrupts.h"
#include "platform/host/StandardOutput.h"

namespace {
int usageError(CliIo& io, const std::string& message) {
    std::fprintf(io.err, "bannerix: %s\nTry 'bannerix --help' for more information.\n", message.c_str());
    return 2;
}

int printed(CliIo& io, const std::string& text) {
    std::fputs(text.c_str(), io.out);
    // Text may still sit in the stream's buffer after fputs, so flushing here lets a full disk or
    // closed pipe change the status to 1.
    if (std::fflush(io.out) != 0) {
        std::fprintf(io.err, "bannerix: cannot write standard output\n");
        return 1;
    }
    return 0;
}

// Help and version come first, as in every subcommand; else the subcommand runs.
int runParsed(const SubcommandRow* subcommand, const CliOptions& options, CliIo& io) {
    if (options.help) return printed(io, helpText());
    if (options.version) return printed(io, versionText());
    if (options.listFilters) return printed(io, filterList());
    if (subcommand == nullptr && !options.operands.empty()) {
        return usageError(io, "unknown command '" + options.operands.front() + "'");
    }
    if (subcommand == nullptr) return usageError(io, "no command given");
    // Lives until the subcommand has returned; the help, version and filter list paths leave
    // before it is set up.
    OutputInterrupts::Installed interrupts;
    return subcommand->run(options, io);
}
}  // namespace

int runCommandLine(const std::vector<std::string>& args, CliIo& io) {
    // args must hold at least one argument, without the program's name: at() throws outside the
    // try, so an empty list is not turned into a status.
    const std::string& first = args.at(0);
    try {
        const SubcommandRow* subcommand = subcommandNamed(first);
        if (subcommand != nullptr) {
            std::span<const std::string> rest(args.begin() + 1, args.end());
            return runParsed(subcommand, parseOptions(subcommand->command, rest), io);
        }
        if (!first.starts_with("-")) return usageError(io, "unknown command '" + first + "'");
        return runParsed(nullptr, parseOptions(Subcommand::program, args), io);
    } catch (const UsageError& error) {
        return usageError(io, error.message);
    } catch (const CliFailure& failure) {
        std::fprintf(io.err, "bannerix: %s\n", failure.message.c_str());
        return 1;
    } catch (const std::bad_alloc&) {
        // The two memory handlers must stay ahead of std::exception, their base class, which would
        // otherwise catch them first. A length_error means a container was asked to exceed its
        // maximum size, so it is reported alike.
        std::fprintf(io.err, "bannerix: out of memory\n");
        return 1;
    } catch (const std::length_error&) {
        std::fprintf(io.err, "bannerix: out of memory\n");
        return 1;
    } catch (const std::exception&) {
        // Never the library's own words: they name its internals, not the user's files.
        std::fprintf(io.err, "bannerix: stopped by an unexpected failure; the output was not written\n");
        return 1;
    }
}

CliIo processIo() {
    CliIo io;
    io.outIsTerminal = StandardOutput::isTerminal();
    io.terminalColumns = io.outIsTerminal ? StandardOutput::terminalColumns() : 80;
    io.env = [](const char* name) -> std::optional<std::string> {
        // An unset variable gives nullopt, a variable set to nothing gives an empty string. The
        // value is copied because later changes to the environment may overwrite getenv's storage.
        const char* value = std::getenv(name);
        if (value == nullptr) return std::nullopt;
        return std::string(value);
    };
    return io;
}
