#include "console/Console.h"
#include "editor/Program.h"
#include "effects/CurtainTransition.h"
#include "viewers/HelpViewer.h"

// F6: the help viewer, the curtain, and the drawing area back from the last capture.
// Files still open (the read-file display's) are closed first: the viewer
// needs channel 3, and the display does not come back.
void Program::helpCommand() {
    con.closeAll();
    helpViewer(con);
    curtainTransition(con, st.curtainMode);
    throw ResumeAt{FixedPoint::restoreScreen};
}
