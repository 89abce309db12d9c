#include "console/host/DirectoryListing.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <vector>

#include "console/ErrorCode.h"
#include "console/host/DosPath.h"
#include "console/screen/NumberText.h"
#include "console/screen/TextScreen.h"

namespace fs = std::filesystem;

namespace {

constexpr int cellWidth = 18;

struct Entry {
    std::string name;
    bool directory;
};

std::string folded(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Sorted by name without regard to case; names that differ only in case keep byte order.
bool byName(const Entry& a, const Entry& b) {
    std::string fa = folded(a.name), fb = folded(b.name);
    return fa != fb ? fa < fb : a.name < b.name;
}

// The matching entries of dir; hidden entries (a leading dot) are not listed.
std::vector<Entry> matchingEntries(const fs::path& dir, std::string_view pattern) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) throw ServiceError{ErrorCode::pathNotFound};
    std::vector<Entry> entries;
    fs::directory_iterator it(dir, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        std::error_code kind;
        if (name.front() != '.' && DosPath::matches(pattern, name)) {
            entries.push_back({name, it->is_directory(kind)});
        }
    }
    if (ec) throw ServiceError{ErrorCode::pathAccessError};
    if (entries.empty()) throw ServiceError{ErrorCode::fileNotFound};
    std::sort(entries.begin(), entries.end(), byName);
    return entries;
}

std::string padded(std::string text, std::size_t width) {
    if (text.size() < width) text.resize(width, ' ');
    return text;
}

// The name in 8 columns, the extension with its dot in 4, the kind in 6; a
// longer name keeps every character and takes as many whole cells as it
// needs (whole rows when it is wider than a row).
std::string cellText(const Entry& entry, int rowWidth) {
    DosPath::NameParts parts = DosPath::nameParts(entry.name);
    std::string extension;
    if (parts.dot) extension.append(1, '.').append(parts.extension);
    std::string text = padded(std::string(parts.base), 8) + padded(extension, 4) +
                       (entry.directory ? "<DIR> " : "      ");
    std::size_t unit = text.size() > static_cast<std::size_t>(rowWidth) ? rowWidth : cellWidth;
    return padded(text, (text.size() + unit - 1) / unit * unit);
}

std::string currentDirectoryLine() {
    std::error_code ec;
    std::string path = fs::current_path(ec).string();
    if (ec) throw ServiceError{ErrorCode::pathNotFound};
    std::replace(path.begin(), path.end(), '/', '\\');
    return "C:" + path;
}

}  // namespace

void listFiles(TextScreen& screen, const std::string& pattern) {
    DosPath::HostName where = DosPath::split(pattern);
    std::string wanted = where.last.empty() ? "*.*" : where.last;
    std::vector<Entry> entries = matchingEntries(where.directory, wanted);
    std::string directoryLine = currentDirectoryLine();
    screen.printLine(directoryLine);
    for (const Entry& entry : entries) {
        screen.printText(cellText(entry, screen.width()), false);
        if (screen.col() - 1 + cellWidth >= screen.width()) screen.lineEnd();
    }
    screen.lineEnd();
    std::error_code ec;
    auto space = fs::space(where.directory, ec);
    screen.printText(numberText(ec ? 0 : static_cast<long long>(space.available)), false);
    screen.printLine("Bytes free");
}
