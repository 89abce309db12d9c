/*
 * Runs the command line for tests in two ways and hands both back as a CliRun. runCli calls
 * runCommandLine in this process, with memory streams and a made-up terminal and environment.
 * runProgram forks and executes a program with files as its streams, and runBinary is that for the
 * built binary. linesOf then splits the kept output for row-by-row checks.
 */
#include "cli/CliTestSupport.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {
std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
}  // namespace

CliRun runCli(const std::vector<std::string>& args, const CliSetting& setting) {
    CliRun run;
    char* out = nullptr;
    char* err = nullptr;
    std::size_t outSize = 0;
    std::size_t errSize = 0;
    std::string input = setting.input;
    CliIo io;
    // fmemopen may refuse a size of zero, so an empty input asks for a one-byte buffer of the
    // library's own. Otherwise the stream reads from the local copy, which has to outlive it.
    io.in = fmemopen(input.empty() ? nullptr : input.data(), input.empty() ? 1 : input.size(), "r");
    io.out = open_memstream(&out, &outSize);
    io.err = open_memstream(&err, &errSize);
    io.outIsTerminal = setting.outIsTerminal;
    io.terminalColumns = setting.terminalColumns;
    // Only the setting's map is consulted, so the tester's own environment cannot leak in. An
    // absent name gives nullopt, while a variable set to "" is still found.
    io.env = [&](const char* name) -> std::optional<std::string> {
        auto found = setting.env.find(name);
        if (found == setting.env.end()) return std::nullopt;
        return found->second;
    };
    run.status = runCommandLine(args, io);
    std::fclose(io.in);
    // open_memstream brings the pointer and size up to date only on a flush or close, so the
    // streams are closed before the text is copied. The buffers are then the caller's to free.
    std::fclose(io.out);
    std::fclose(io.err);
    run.out.assign(out, outSize);
    run.err.assign(err, errSize);
    std::free(out);
    std::free(err);
    return run;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    // "A\n\nB\n" gives "A", "" and "B"; an empty text gives no lines at all.
    while (from < text.size()) {
        std::size_t end = text.find('\n', from);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(from, end - from));
        from = end + 1;
    }
    return lines;
}

CliRun runBinary(const std::vector<std::string>& args, const std::string& input,
                 const std::vector<std::string>& env) {
    return runProgram(BANNERIX_BINARY, args, input, env);
}

CliRun runProgram(const std::string& program, const std::vector<std::string>& args, const std::string& input,
                  const std::vector<std::string>& env) {
    auto dir = std::filesystem::temp_directory_path() / ("bannerix-cli-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the input is on disk before the
    // child opens it.
    std::ofstream(dir / "in", std::ios::binary) << input;
    pid_t child = fork();
    if (child == 0) {
        int in = open((dir / "in").c_str(), O_RDONLY);
        int out = open((dir / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int err = open((dir / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (const std::string& entry : env) envp.push_back(const_cast<char*>(entry.c_str()));
        envp.push_back(nullptr);
        execve(program.c_str(), argv.data(), envp.data());
        // Reached only if execve fails. _exit leaves the test process's copied stdio buffers and
        // exit handlers alone.
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    CliRun run;
    // A child ended by a signal has no exit code and is reported as -1.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = readAll(dir / "out");
    run.err = readAll(dir / "err");
    std::filesystem::remove_all(dir);
    return run;
}
