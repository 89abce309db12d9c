#pragma once

#include <string>

// The editor's one record of state, zeroed at launch and by every restart.
struct EditState {
    std::string keyIn;
    int curtainMode = 0;
    int penRow = 0;
    int penCol = 0;
    std::string pollKey;
    int loopIndex = 0;
    int savedRow = 0;
    int lineNo = 0;
    int savedCol = 0;
    int cursorHidden = 0;
    int feedFromFile = 0;
    int workValue = 0;
    int saveThenReturn = 0;
    std::string readDir;
    std::string readSpec;
    std::string readPath;
    int delayLimit = 0;
    std::string pauseKey;
    int spaceRun = 0;
    int shadowPending = 0;
    std::string copyName;
};
