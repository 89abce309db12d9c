/*
 * Keeps a table of numbered channels, each empty or holding one file open for input or output. The
 * open methods fill a free slot; reads and writes go through reading() and writing(), which check
 * the number, then that the slot is open, then its direction. Output to a regular file reaches its
 * target only through closeAll, so destroying the table or calling discard drops it.
 */
#include "console/host/FileChannels.h"

#include "console/ErrorCode.h"
#include "console/host/DosPath.h"
#include "console/host/InputFile.h"
#include "console/host/OutputFile.h"
#include "console/screen/NumberText.h"

// Exactly one of the two pointers is set, and which one tells the channel's direction.
struct FileChannels::Channel {
    std::unique_ptr<InputFile> input;
    std::unique_ptr<OutputFile> output;
};

namespace {
constexpr std::string_view lineEndBytes = "\r\n";

// Slot 0 exists in the array but is refused here, so channel numbers index it directly.
void requireNumber(int channel) {
    if (channel < 1 || channel > FileChannels::maxChannel)
        throw ServiceError{ErrorCode::badChannel};
}
}  // namespace

// Constructor and destructor are defined here because unique_ptr needs the complete Channel to
// delete it.
FileChannels::FileChannels() = default;

// Whatever is still open was not closed complete: outputs are discarded.
FileChannels::~FileChannels() = default;

FileChannels::Channel& FileChannels::reading(int channel) {
    requireNumber(channel);
    auto& open = channels_[channel];
    if (!open) throw ServiceError{ErrorCode::badChannel};
    if (!open->input) throw ServiceError{ErrorCode::badFileMode};
    return *open;
}

FileChannels::Channel& FileChannels::writing(int channel) {
    requireNumber(channel);
    auto& open = channels_[channel];
    if (!open) throw ServiceError{ErrorCode::badChannel};
    if (!open->output) throw ServiceError{ErrorCode::badFileMode};
    return *open;
}

void FileChannels::openInput(const std::string& name, int channel) {
    requireNumber(channel);
    if (channels_[channel]) throw ServiceError{ErrorCode::fileAlreadyOpen};
    // The file is opened before the slot is filled, so a failed open leaves the channel free.
    auto file = InputFile::open(DosPath::resolveFile(name));
    channels_[channel] = std::make_unique<Channel>(Channel{std::move(file), nullptr});
}

void FileChannels::openHostInput(const std::filesystem::path& path, int channel) {
    requireNumber(channel);
    if (channels_[channel]) throw ServiceError{ErrorCode::fileAlreadyOpen};
    auto file = InputFile::open({path.parent_path(), path.filename().string()});
    channels_[channel] = std::make_unique<Channel>(Channel{std::move(file), nullptr});
}

void FileChannels::openOutput(const std::string& name, int channel) {
    requireNumber(channel);
    if (channels_[channel]) throw ServiceError{ErrorCode::fileAlreadyOpen};
    auto file = OutputFile::open(DosPath::resolveFile(name));
    channels_[channel] = std::make_unique<Channel>(Channel{nullptr, std::move(file)});
}

bool FileChannels::atEnd(int channel) {
    return reading(channel).input->atEnd();
}

std::string FileChannels::readLine(int channel) {
    return reading(channel).input->readLine();
}

std::string FileChannels::readChar(int channel) {
    return reading(channel).input->readChar();
}

void FileChannels::writeText(int channel, std::string_view text) {
    writing(channel).output->write(text);
}

void FileChannels::writeNumber(int channel, int value) {
    writing(channel).output->write(numberText(value));
}

void FileChannels::writeQuoted(int channel, std::string_view text) {
    std::string quoted;
    // The 4 extra bytes are the two quotes, CR and LF.
    quoted.reserve(text.size() + 4);
    quoted += '"';
    quoted += text;
    quoted += '"';
    quoted += lineEndBytes;
    writing(channel).output->write(quoted);
}

void FileChannels::lineEnd(int channel) {
    writing(channel).output->write(lineEndBytes);
}

void FileChannels::discard(int channel) noexcept {
    // A number out of range is ignored, since a throw from a noexcept function would end the
    // program.
    if (channel >= 1 && channel <= maxChannel) channels_[channel].reset();
}

void FileChannels::closeAll() {
    int failure = 0;
    // A failed commit does not stop the loop: if channel 4 fails and 5 succeeds, 5 is still
    // stored, both are closed, and 4's code is thrown at the end. Only the first failure is
    // reported.
    for (auto& open : channels_) {
        if (open && open->output) {
            try {
                // A file spoiled by an earlier write is discarded here without a throw, so that
                // failure is not raised twice.
                open->output->commit();
            } catch (const ServiceError& error) {
                if (failure == 0) failure = error.code;
            }
        }
        open.reset();
    }
    if (failure != 0) throw ServiceError{failure};
}
