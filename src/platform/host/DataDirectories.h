#pragma once

#include <filesystem>
#include <vector>

// Where an installed copy keeps its data (the help text), so that it works
// wherever it was installed: `../share/bannerix` beside the directory of the
// executable first, then the directory chosen when the editor was built.
namespace DataDirectories {

// The directories to search, in order, for an executable at `executable`
// (nothing beside it when that is unknown, i.e. empty).
std::vector<std::filesystem::path> searchOrder(const std::filesystem::path& executable,
                                               const std::filesystem::path& configured);

// The running executable, or an empty path when the host cannot tell.
std::filesystem::path runningExecutable();

// The data directory chosen when the editor was built.
std::filesystem::path configured();

}  // namespace DataDirectories
