/*
 * Builds the ordered list of data directories from the executable's path and a built-in directory,
 * without checking that either exists.
 */
#include "platform/host/DataDirectories.h"

#include <system_error>

namespace DataDirectories {

std::vector<std::filesystem::path> searchOrder(const std::filesystem::path& executable,
                                               const std::filesystem::path& configured) {
    std::vector<std::filesystem::path> dirs;
    // For /opt/b/bin/x this gives /opt/b/share/bannerix; the ".." is resolved in the text alone,
    // without touching the disk.
    if (!executable.empty())
        dirs.push_back((executable.parent_path() / ".." / "share" / "bannerix").lexically_normal());
    if (!configured.empty()) dirs.push_back(configured);
    return dirs;
}

std::filesystem::path runningExecutable() {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path{} : self;
}

std::filesystem::path configured() { return BANNERIX_DATA_DIR; }

}  // namespace DataDirectories
