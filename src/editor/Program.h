#pragma once

#include <functional>
#include <string_view>

#include "editor/EditState.h"
#include "editor/ResumeAt.h"
#include "editor/TrapBindings.h"

class Console;

// A failure raised while no error handler is active: the program ends.
struct UnhandledError {
    int code;
};

// The editor. It owns the state record; every command is a member function
// without arguments that reads and changes it, and ends at a fixed point.
class Program {
public:
    static constexpr std::string_view statusLine =
        "F1=restart, F2=save, F3=big/small/erase, F4=make box, F5=read file, F6=help.";

    explicit Program(Console& console);
    // The handlers it binds hold the program itself: it stays where it is.
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Runs from the start-up until the exit; returns the exit status.
    int run();

    const EditState& state() const { return st; }

    // Sees the code of every failure that reaches the error trap, before the
    // active handler runs (the fuzz tests hold the editor to its own calls).
    void watchErrorTrap(std::function<void(int)> watch) { errorTrapWatch = std::move(watch); }

    // Fixed points: restartProgram, exitProgram and printClosing in
    // editor/RestartExit.cpp; restoreScreen in editor/StartUp.cpp; keyStepLoop
    // in editor/KeyStep.cpp; smallTextMode in editor/SmallTextMode.cpp.
    [[noreturn]] void restartProgram();
    [[noreturn]] void exitProgram();
    [[noreturn]] void restoreScreen();
    [[noreturn]] void keyStepLoop();
    [[noreturn]] void smallTextMode();
    [[noreturn]] void printClosing();

    // Start-up and the capture's replay (editor/StartUp.cpp).
    [[noreturn]] void startUp();
    [[noreturn]] void editLoopHead();
    [[noreturn]] void beginEditing();
    bool openCapture();

    // The main loop's pass and its key dispatch (editor/KeyStep.cpp).
    void keyStep();
    void makeFunctionKeys();
    void bindFunctionKeys();
    // True where a drawing command may start, its print area then set.
    bool drawingScreen();
    void saveAndRestart();
    void wholeDrawingArea();
    void armTraps();
    void lineBreak();

    // Small-text mode's pass (editor/SmallTextMode.cpp).
    void makeSmallTextKeys();
    void smallTextPass();

    // Error handlers (editor/RestartExit.cpp).
    [[noreturn]] void startupErrorHandler();
    [[noreturn]] void editErrorHandler();
    [[noreturn]] void printerErrorHandler();

    // Capture commands: capture/SaveCommand.cpp, capture/GeneratePrograms.cpp,
    // capture/PrintCommand.cpp, capture/CopyCommand.cpp.
    void saveCommand();
    void generatePrograms();
    [[noreturn]] void printCommand();
    [[noreturn]] void copyCommand();

    // Drawing tools: tools/BoxTool.cpp, tools/ShadowTool.cpp.
    void boxTool();
    void boxPass();
    [[noreturn]] void shadowTool();

    // Viewers and shell: viewers/ReadFileCommand.cpp, viewers/HelpCommand.cpp,
    // viewers/ShellCommand.cpp.
    [[noreturn]] void readFileCommand();
    void chooseFile();
    [[noreturn]] void playFile();
    void playCharacter();
    [[noreturn]] void helpCommand();
    [[noreturn]] void shellCommand();

private:
    // The run loop's entries and recovery (editor/Program.cpp); the key's
    // glyph (editor/KeyStep.cpp).
    void enter(FixedPoint point);
    void editingScreen();
    FixedPoint recover(int code);
    void drawKeyGlyph();

    Console& con;
    EditState st;
    std::function<void(int)> errorTrapWatch;
    // The handlers the main loop's pass and small-text mode's pass bind.
    TrapBindings functionKeys;
    TrapBindings smallTextKeys;
};
