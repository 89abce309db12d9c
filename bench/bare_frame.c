/* The least a program can cost per key on a terminal: it reads a key and
 * answers with one write of a frame read from a file beforehand, in raw
 * mode, until it reads "q". The pseudo-terminal measurement runs it with the
 * editor's own bytes for a key, so both answer with the same frame.
 *
 *   bannerix_bare_frame FRAME_FILE
 */
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include "raw_terminal.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: bannerix_bare_frame FRAME_FILE\n");
        return 2;
    }
    FILE* in = fopen(argv[1], "rb");
    if (in == NULL) {
        perror(argv[1]);
        return 1;
    }
    static char frame[1 << 20];
    size_t length = fread(frame, 1, sizeof frame, in);
    fclose(in);
    struct termios original = enterRawMode();
    char key = 0;
    while (read(STDIN_FILENO, &key, 1) == 1 && key != 'q') {
        if (write(STDOUT_FILENO, frame, length) < 0) break;
    }
    leaveRawMode(&original);
    return 0;
}
