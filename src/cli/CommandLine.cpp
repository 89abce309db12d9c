#include "cli/CommandLine.h"

#include <cstdlib>
#include <span>
#include <stdexcept>

#include "cli/CliFailure.h"
#include "cli/ExportCommand.h"
#include "cli/HelpText.h"
#include "cli/Options.h"
#include "cli/RenderCommand.h"
#include "filters/FilterNames.h"
#include "platform/host/StandardOutput.h"

namespace {
int usageError(CliIo& io, const std::string& message) {
    std::fprintf(io.err, "bannerix: %s\nTry 'bannerix --help' for more information.\n", message.c_str());
    return 2;
}

int printed(CliIo& io, const std::string& text) {
    std::fputs(text.c_str(), io.out);
    if (std::fflush(io.out) != 0) {
        std::fprintf(io.err, "bannerix: cannot write standard output\n");
        return 1;
    }
    return 0;
}

int runSubcommand(Subcommand command, std::span<const std::string> args, CliIo& io) {
    CliOptions options = parseOptions(command, args);
    if (options.help) return printed(io, helpText());
    if (options.listFilters) return printed(io, filterList());
    return command == Subcommand::render ? renderCommand(options, io) : exportCommand(options, io);
}
}  // namespace

int runCommandLine(const std::vector<std::string>& args, CliIo& io) {
    const std::string& first = args.at(0);
    std::span<const std::string> rest(args.begin() + 1, args.end());
    try {
        if (first == "--help" || first == "-h") return printed(io, helpText());
        if (first == "--version") return printed(io, versionText());
        if (first == "render") return runSubcommand(Subcommand::render, rest, io);
        if (first == "export") return runSubcommand(Subcommand::exportCapture, rest, io);
        if (first.starts_with("-")) return usageError(io, "unknown option '" + first + "'");
        return usageError(io, "unknown command '" + first + "'");
    } catch (const UsageError& error) {
        return usageError(io, error.message);
    } catch (const CliFailure& failure) {
        std::fprintf(io.err, "bannerix: %s\n", failure.message.c_str());
        return 1;
    } catch (const std::exception& failure) {
        std::fprintf(io.err, "bannerix: %s\n", failure.what());
        return 1;
    }
}

CliIo processIo() {
    CliIo io;
    io.outIsTerminal = StandardOutput::isTerminal();
    io.terminalColumns = io.outIsTerminal ? StandardOutput::terminalColumns() : 80;
    io.env = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        if (value == nullptr) return std::nullopt;
        return std::string(value);
    };
    return io;
}
