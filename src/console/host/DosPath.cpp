/*
 * Turns DOS-style names into host paths and tests names against wildcard patterns. split refuses
 * malformed text, cuts the rest at separators and looks up the directories one by one through
 * findEntry; resolveFile does the same for the last component. Matching is separate: matches cuts
 * pattern and name with nameParts and hands each pair of parts to matchPart. Nothing is cached, so
 * a lookup reflects the disk at the time of the call.
 */
#include "console/host/DosPath.h"

#include <cctype>
#include <vector>

#include "console/ErrorCode.h"

namespace DosPath {
namespace {

bool isSeparator(char c) {
    return c == '\\' || c == '/';
}

char fold(char c) {
    // std::tolower is undefined for negative values other than EOF, so the char goes through
    // unsigned char first.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (fold(a[i]) != fold(b[i])) return false;
    }
    return true;
}

[[noreturn]] void malformed() {
    throw ServiceError{ErrorCode::badFileName};
}

std::string_view withoutDrive(std::string_view name) {
    if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]))) {
        name.remove_prefix(2);
    }
    return name;
}

std::vector<std::string> components(std::string_view text) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : text) {
        if (!isSeparator(c)) {
            part += c;
        } else if (!part.empty()) {
            parts.push_back(std::move(part));
            part.clear();
        }
    }
    if (!part.empty()) parts.push_back(std::move(part));
    return parts;
}

bool matchPart(std::string_view pattern, std::string_view text) {
    if (pattern.empty()) return text.empty();
    char p = pattern.front();
    pattern.remove_prefix(1);
    if (p == '*') {
        while (!pattern.empty() && pattern.front() == '*') pattern.remove_prefix(1);
        // Tries each length for the run, from nothing to the whole text: "*b" on "ab" fails at k =
        // 0 and succeeds at k = 1.
        for (std::size_t k = 0; k <= text.size(); ++k) {
            if (matchPart(pattern, text.substr(k))) return true;
        }
        return false;
    }
    if (text.empty()) return p == '?' && matchPart(pattern, text);
    if (p != '?' && fold(p) != fold(text.front())) return false;
    return matchPart(pattern, text.substr(1));
}

}  // namespace

bool hasWildcards(std::string_view text) {
    return text.find_first_of("*?") != std::string_view::npos;
}

std::string findEntry(const std::filesystem::path& dir, std::string_view component) {
    std::string exact(component);
    std::error_code ec;
    // symlink_status does not follow links, so a link whose target is missing still counts as an
    // exact name.
    if (exact == "." || exact == ".." ||
        std::filesystem::exists(std::filesystem::symlink_status(dir / exact, ec))) {
        return exact;
    }
    std::string found;
    int count = 0;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (sameIgnoringCase(name, component) && ++count == 1) found = name;
    }
    // With both "Data" and "DATA" present, "data" is ambiguous and comes back as typed.
    return count == 1 ? found : exact;
}

HostName split(std::string_view name) {
    if (name.find('\0') != std::string_view::npos) malformed();
    std::string_view rest = withoutDrive(name);
    if (rest.find(':') != std::string_view::npos) malformed();
    HostName host{!rest.empty() && isSeparator(rest.front()) ? "/" : ".", ""};
    std::vector<std::string> parts = components(rest);
    if (!parts.empty() && !isSeparator(rest.back())) {
        host.last = std::move(parts.back());
        parts.pop_back();
    }
    for (const std::string& part : parts) {
        if (hasWildcards(part)) malformed();
        // Each lookup searches the directory found so far, so components must be taken in order.
        // One that is not found is appended as typed, without an error here.
        host.directory /= findEntry(host.directory, part);
    }
    return host;
}

HostName resolveFile(std::string_view name) {
    if (name.empty() || hasWildcards(name)) malformed();
    HostName host = split(name);
    if (!host.last.empty()) host.last = findEntry(host.directory, host.last);
    return host;
}

NameParts nameParts(std::string_view name) {
    std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return {name, {}, false};
    return {name.substr(0, dot), name.substr(dot + 1), true};
}

bool matches(std::string_view pattern, std::string_view name) {
    NameParts p = nameParts(pattern);
    NameParts n = nameParts(name);
    // "*.*" matches "README" because its second "*" accepts the empty extension, while "*" does
    // not match "A.TXT".
    return matchPart(p.base, n.base) && matchPart(p.extension, n.extension);
}

}  // namespace DosPath
