#!/usr/bin/env python3
"""The puzzle of the formats benchmark's text rows, on standard output: 100 x
100 cells of 3 x 3 blocks of letters, every light's solution its own, each
clue a long text with markup and characters beyond ASCII."""
import random
import sys

random.seed(7)
SIZE = 100
TEXT = ("Long clue %d with <i>markup</i>, caf\u00e9 \u2014 na\u00efve words &amp; more words "
        "to read, and some more plain words after them (3)")

used, letters = set(), {}
for top in range(0, SIZE - 2, 4):
    for left in range(0, SIZE - 2, 4):
        while True:
            tile = [[chr(65 + random.randrange(26)) for _ in range(3)] for _ in range(3)]
            words = ["".join(row) for row in tile] + ["".join(tile[r][c] for r in range(3)) for c in range(3)]
            if len(set(words)) == 6 and not used & set(words):
                break
        used |= set(words)
        for r in range(3):
            for c in range(3):
                letters[(left + c, top + r)] = tile[r][c]

lines = []
for column, row in sorted(letters, key=lambda cell: (cell[1], cell[0])):
    for across in (True, False):
        if ((column - 1, row) if across else (column, row - 1)) in letters:
            continue
        word = "".join(letters[(column + i, row) if across else (column, row + i)] for i in range(3))
        lines.append('%s,"%s","%s",%d,%d,0' % ("ACROSS" if across else "DOWN", TEXT % len(lines), word,
                                             column + 1, row + 1))
sys.stdout.buffer.write(("%d,%d\r\n\"Text\",\"Bench\"\r\n" % (SIZE, SIZE) + "\r\n".join(lines) + "\r\n").encode())
