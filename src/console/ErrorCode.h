#pragma once

// The numbered failure codes of the console services. A failing service throws
// ServiceError; the program's run loop hands it to the active error handler.
namespace ErrorCode {
inline constexpr int illegalArgument = 5;
inline constexpr int outOfMemory = 7;
inline constexpr int deviceTimeout = 24;
inline constexpr int outOfPaper = 27;
inline constexpr int badChannel = 52;
inline constexpr int fileNotFound = 53;
inline constexpr int badFileMode = 54;
inline constexpr int fileAlreadyOpen = 55;
inline constexpr int deviceIoError = 57;
inline constexpr int diskFull = 61;
inline constexpr int inputPastEnd = 62;
inline constexpr int badFileName = 64;
inline constexpr int tooManyFiles = 67;
inline constexpr int deviceUnavailable = 68;
inline constexpr int diskWriteProtected = 70;
inline constexpr int diskNotReady = 71;
inline constexpr int diskMediaError = 72;
inline constexpr int pathAccessError = 75;
inline constexpr int pathNotFound = 76;
}  // namespace ErrorCode

struct ServiceError {
    int code;
};
