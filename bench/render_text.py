"""The text the render benchmarks feed to `bannerix render`: words the font
draws, from a fixed seed, so every run and every program gets the same bytes."""

import random

WORDS = ("sign banner welcome open today sale ticket exit north south office "
         "room hall floor coffee lunch menu price free entry staff only quiet "
         "please thank you 2026 A1 B2 NEW OLD BIG").split()


def make_text(size):
    """Lines of 20 to 60 characters, about `size` bytes in all, and their count."""
    rng = random.Random(12)
    lines = []
    total = 0
    while total < size:
        line = []
        goal = rng.randint(20, 60)
        while sum(len(w) + 1 for w in line) < goal:
            line.append(rng.choice(WORDS))
        text = " ".join(line)
        lines.append(text)
        total += len(text) + 1
    return "\n".join(lines) + "\n", len(lines)


def make_line(size):
    """One line of `size` bytes of words."""
    rng = random.Random(13)
    words = []
    total = 0
    while total < size:
        words.append(rng.choice(WORDS))
        total += len(words[-1]) + 1
    return " ".join(words)[:size] + "\n"
