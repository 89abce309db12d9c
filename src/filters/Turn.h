#pragma once

#include <cstdint>

#include "console/screen/CellGrid.h"

// The mirrors and turns of a banner: flip mirrors it left to right, flop
// turns it upside down, halfTurn does both, and left and right give it a
// quarter turn counter-clockwise and clockwise.
enum class Turn { flip, flop, halfTurn, left, right };

// The character that shows a code page 437 character after the turn: the
// half blocks, the slashes and the box lines turn with the picture (a top
// half block turned left becomes a left half block), brackets are mirrored
// by flip and halfTurn, a quarter turn swaps '-' and '|'; any other
// character stays as it is.
std::uint8_t turnedCode(std::uint8_t code, Turn turn);

// The grid turned, every cell with its colours and its turned character.
CellGrid turned(const CellGrid& grid, Turn turn);
