#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// DOS-style names on the host's one file system. "\" (or "/") separates
// directories, a leading separator starts at the root, a drive prefix such as
// "C:" names the current drive, "*" and "?" are wildcards, and each component
// is found without regard to case when no entry has its exact name.
namespace DosPath {

// A name taken apart: the host directory it lies in, every component found as
// on a DOS disk, and its last component (empty when the name ends with a
// separator or is only a drive).
struct HostName {
    std::filesystem::path directory;
    std::string last;

    // The host path; a name that ends with a separator keeps it, so that it
    // can only name a directory.
    std::filesystem::path full() const { return directory / last; }
};

// Takes the name apart; the last component stays as typed. Throws
// ServiceError 64 for a malformed name: a NUL byte, a colon other than a
// drive prefix, a wildcard in a directory component.
HostName split(std::string_view name);

// The host name of a file: as split, with the last component found too.
// Throws 64 as split does, and for an empty name or one with wildcards.
HostName resolveFile(std::string_view name);

// The entry of dir that component names: the exact name when it exists, else
// the single entry that matches it without regard to case, else component.
std::string findEntry(const std::filesystem::path& dir, std::string_view component);

bool hasWildcards(std::string_view text);

// Whether a name matches a DOS pattern, without regard to case. The name and
// the extension (after the last dot) are matched apart: "*" matches any run
// within its part, "?" one character or none at the end of its part, and a
// pattern without a dot matches only names without an extension.
bool matches(std::string_view pattern, std::string_view name);

// A name cut at its last dot into name part and extension (without the dot).
// A leading dot belongs to the name part.
struct NameParts {
    std::string_view base;
    std::string_view extension;
    bool dot;
};
NameParts nameParts(std::string_view name);

}  // namespace DosPath
