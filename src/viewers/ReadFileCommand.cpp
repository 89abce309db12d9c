#include <chrono>
#include <string>

#include "console/Console.h"
#include "console/ErrorCode.h"
#include "console/screen/TextColour.h"
#include "editor/Program.h"
#include "font/Glyph.h"

namespace {
// One idle step of the delay between two characters of the played file.
constexpr auto idleStep = std::chrono::milliseconds(1);

// The answers taken for empty ones: the root, and its help text.
const std::string rootDirectory = ".";
const std::string defaultFile = "$$$.$$$";

// The feed flags belong to the running display only: however it is left,
// the main loop reads the keyboard and shows its cursor again.
struct FeedModeGuard {
    EditState& st;
    ~FeedModeGuard() {
        st.feedFromFile = 0;
        st.cursorHidden = 0;
    }
};
}  // namespace

// F5: asks for a directory and a file, then plays the file through the main
// loop's key dispatch as a moving banner.
void Program::readFileCommand() {
    FeedModeGuard guard{st};
    chooseFile();
    playFile();
}

void Program::chooseFile() {
    con.closeAll();
    con.setWidth(40);
    st.workValue = 5;
    con.clearPrintArea();
    con.locate(22, 1);
    st.penRow = bandTopRow;
    st.penCol = 1;
    st.feedFromFile = 1;
    con.printLine("Default directory = ROOT.");
    st.readDir = con.readLine("Enter directory.  \\");
    if (st.readDir.empty()) st.readDir = rootDirectory;
    st.readSpec = "\\" + st.readDir + "\\*.*";
    con.clearPrintArea();
    con.listFiles(st.readSpec);
    con.printLine();
    con.printLine("Default filename = $$$.$$$");
    st.readPath = con.readLine("Enter filename.  \\");
    if (st.readPath.empty()) st.readPath = defaultFile;
    con.clearPrintArea();
    st.readPath = "\\" + st.readDir + "\\" + st.readPath;
}

void Program::playFile() {
    con.setWidth(80);
    con.clearScreen();
    con.setColor(14, 4);
    con.locate(25, 1);
    for (st.loopIndex = 1; st.loopIndex <= 80; ++st.loopIndex) con.printText(" ");
    con.locate(25, 1);
    con.printText(" Space bar to pause    >>>  ");
    con.printText(st.readPath);
    con.printText("   >>>  speed (+  -  *) ");
    con.setColor(TextColour::drawingForeground, TextColour::drawingBackground);
    con.setColor(14, 1);
    con.clearPrintArea();
    con.openInput(st.readPath, 3);
    con.setCursor(0);
    st.cursorHidden = 1;
    bool afterCarriageReturn = false;
    while (!con.fileAtEnd(3)) {
        st.keyIn = con.fileReadChar(3);
        // A line feed that does not follow a carriage return ends a line of
        // this host's text files: it breaks the banner line as a return does.
        bool lineFeedAlone = st.keyIn == "\n" && !afterCarriageReturn;
        afterCarriageReturn = st.keyIn == "\r";
        if (lineFeedAlone) st.keyIn = "\r";
        if (st.keyIn == "*") continue;
        playCharacter();
    }
    con.tone(900, 1);
    con.setColor(15);
    con.printLine();
    con.printLine(" End of file ");
    con.sleepFor(0);
    throw ResumeAt{FixedPoint::restartProgram};
}

void Program::playCharacter() {
    st.pollKey = con.inkey();
    if (st.pollKey == "\x1b") throw ResumeAt{FixedPoint::restartProgram};
    if (st.keyIn != " " && st.keyIn != "-" && st.keyIn != "=") {
        st.delayLimit = st.workValue;
        con.delayUntil(con.now() + st.delayLimit * idleStep);
        st.loopIndex = st.delayLimit + 1;
    }
    if (st.pollKey == " ") st.pauseKey = std::string(1, con.waitKey());
    if (st.pollKey == "+") {
        st.workValue += 300;
        con.tone(200, 1);
    }
    if (st.pollKey == "-") {
        st.workValue -= 300;
        con.tone(900, 1);
        if (st.workValue < 0 || st.workValue > 32000) st.workValue = 50;
    }
    if (st.pollKey == "*") {
        con.tone(600, 1);
        st.workValue = 5;
    }
    if (st.keyIn == " ") {
        ++st.spaceRun;
        if (st.spaceRun > 1) {
            lineBreak();
            st.penRow = bandTopRow;
            st.penCol = 1;
            return;
        }
    } else {
        st.spaceRun = 0;
    }
    if (st.penCol > 50 && st.keyIn == " ") {
        lineBreak();
        st.savedRow = con.cursorRow();
        st.savedCol = con.cursorCol();
        st.penCol = 1;
        return;
    }
    keyStep();
}
