#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

// Numbered sequential files: channel 3 for reading, 4 and 5 for writing (any of
// 1 to 15 is accepted). Names are DOS-style and resolved by DosPath. Bytes are
// never translated; a line end written is CR LF. Every failure throws
// ServiceError with its numbered code.
class FileChannels {
public:
    static constexpr int maxChannel = 15;

    FileChannels();
    ~FileChannels();

    void openInput(const std::string& name, int channel);
    // Opens a file by its host path, with no DOS-style name lookup.
    void openHostInput(const std::filesystem::path& path, int channel);
    void openOutput(const std::string& name, int channel);
    bool atEnd(int channel);
    std::string readLine(int channel);
    std::string readChar(int channel);
    void writeText(int channel, std::string_view text);
    void writeNumber(int channel, int value);
    void writeQuoted(int channel, std::string_view text);
    void lineEnd(int channel);
    // Closes every channel; a file being written replaces its target only here,
    // once it is complete.
    void closeAll();
    // Closes one channel without storing anything: a file being written there
    // leaves its target as it was. Never fails.
    void discard(int channel) noexcept;

private:
    struct Channel;
    Channel& reading(int channel);
    Channel& writing(int channel);
    std::array<std::unique_ptr<Channel>, maxChannel + 1> channels_;
};
