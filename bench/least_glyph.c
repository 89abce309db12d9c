/* The least a program that draws glyphs can cost per key on a terminal: in
 * raw mode it reads a key, stores a glyph of 6 x 8 cells into a screen model
 * of 25 x 80 cells (the next place on the row, the pattern inverted at every
 * pass over the row, so that every key changes cells), compares the model
 * with what it last sent and answers with one write of the changed cells: a
 * cursor address where a run starts, the colour where it changes, each
 * cell's UTF-8 bytes. It ends when it reads "q". The pseudo-terminal
 * measurement runs it beside the editor and the bare program, to show what
 * the work of a glyph costs done by the plainest program.
 *
 *   bannerix_least_glyph
 */
#include <string.h>
#include <unistd.h>

#include "raw_terminal.h"

enum { ROWS = 25, COLUMNS = 80, GLYPH_ROWS = 6, GLYPH_COLUMNS = 8, TOP = 17, FIRST = 2, STEP = 10 };

typedef struct {
    unsigned char code, colour;
} Cell;

static Cell model[ROWS][COLUMNS], sent[ROWS][COLUMNS];
static const unsigned char pattern[GLYPH_ROWS] = {0x3c, 0x66, 0x66, 0x7e, 0x66, 0x66};
static const unsigned char blank = 32, solid = 219, blueArea = 0x17, glyphColour = 0x1f;
static char frame[4096];

static char* putNumber(char* out, int value) {
    if (value >= 10) *out++ = (char)('0' + value / 10);
    *out++ = (char)('0' + value % 10);
    return out;
}

static void storeGlyph(int column, unsigned char invert) {
    for (int row = 0; row < GLYPH_ROWS; ++row) {
        for (int col = 0; col < GLYPH_COLUMNS; ++col) {
            int on = ((pattern[row] ^ invert) >> (GLYPH_COLUMNS - 1 - col)) & 1;
            model[TOP + row][column + col] = (Cell){on ? solid : blank, glyphColour};
        }
    }
}

/* The changed cells as bytes; the pen and the cursor are kept across frames. */
static size_t encodeChanges(void) {
    static int pen = -1, cursorRow = -1, cursorCol = -1;
    char* out = frame;
    for (int row = 0; row < ROWS; ++row) {
        for (int col = 0; col < COLUMNS; ++col) {
            Cell want = model[row][col];
            if (want.code == sent[row][col].code && want.colour == sent[row][col].colour) continue;
            if (row != cursorRow || col != cursorCol) {
                *out++ = 27;
                *out++ = '[';
                out = putNumber(out, row + 1);
                *out++ = ';';
                out = putNumber(out, col + 1);
                *out++ = 'H';
            }
            if (want.colour != pen) {
                memcpy(out, "\x1b[1;37;44m", 10);
                out += 10;
                pen = want.colour;
            }
            if (want.code == solid) {
                memcpy(out, "\xe2\x96\x88", 3);
                out += 3;
            } else {
                *out++ = ' ';
            }
            sent[row][col] = want;
            cursorRow = row;
            cursorCol = col + 1;
        }
    }
    return (size_t)(out - frame);
}

int main(void) {
    for (int row = 0; row < ROWS; ++row) {
        for (int col = 0; col < COLUMNS; ++col) model[row][col] = sent[row][col] = (Cell){blank, blueArea};
    }
    struct termios original = enterRawMode();
    char key = 0;
    int column = FIRST;
    unsigned char invert = 0;
    while (read(STDIN_FILENO, &key, 1) == 1 && key != 'q') {
        storeGlyph(column, invert);
        column += STEP;
        if (column + GLYPH_COLUMNS > COLUMNS - 2) {
            column = FIRST;
            invert ^= 0xff;
        }
        if (write(STDOUT_FILENO, frame, encodeChanges()) < 0) break;
    }
    leaveRawMode(&original);
    return 0;
}
