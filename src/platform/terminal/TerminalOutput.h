#pragma once

#include <string_view>

// Writes all the bytes to fd, going on where a signal cuts a write short;
// stops where the write fails. Safe in a signal handler.
void writeAll(int fd, std::string_view bytes);
