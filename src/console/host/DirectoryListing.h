#pragma once

#include <string>

class TextScreen;

// Prints the entries of a directory that match a DOS-style pattern: the
// current directory line, 18-column cells, then the free space.
// Throws ServiceError 53 when nothing matches, 76 when the directory is missing.
void listFiles(TextScreen& screen, const std::string& pattern);
