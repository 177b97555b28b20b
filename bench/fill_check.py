#!/usr/bin/env python3
"""Checks a fill with code of its own, not the engine's (make bench and the
corpus test): every light of the pattern is an entry of the list, no entry
stands twice, and the blocks and fixed letters are those of the pattern.

As a module: pattern_of_solution(SOL text) and check(pattern, rows, entries).
"""


def pattern_of_solution(text):
    """The block pattern of a solved grid (rows of letters, '.' a block):
    rows of '#' and '.'."""
    return [''.join('#' if c == '.' else '.' for c in line.strip()) for line in text.splitlines() if line.strip()]


def runs(line):
    """(start, end) of every maximal run of two or more non-block cells of a
    row or column."""
    found, start = [], None
    for i, cell in enumerate(list(line) + ['#']):
        if cell != '#' and start is None:
            start = i
        elif cell == '#' and start is not None:
            if i - start >= 2:
                found.append((start, i))
            start = None
    return found


def lights(rows):
    """Every maximal run of two or more non-block cells, across then down:
    (direction, column, row, cells)."""
    columns = list(zip(*rows))
    across = [('across', s, r, [(x, r) for x in range(s, e)]) for r, line in enumerate(rows) for s, e in runs(line)]
    down = [('down', c, s, [(c, y) for y in range(s, e)]) for c, line in enumerate(columns) for s, e in runs(line)]
    return across + down


def check(pattern, filled, entries):
    """The faults of a filled grid (rows of letters and '#') against its
    pattern (rows of '#', '.' and fixed letters); empty when it is sound."""
    faults = []
    if len(filled) != len(pattern) or any(len(a) != len(b) for a, b in zip(filled, pattern)):
        return ['the filled grid has another size than the pattern']
    for r, (want, got) in enumerate(zip(pattern, filled)):
        for c, (w, g) in enumerate(zip(want, got)):
            if (w == '#') != (g == '#'):
                faults.append('cell %d,%d: the block pattern changed' % (c + 1, r + 1))
            elif w.isalpha() and w.upper() != g:
                faults.append('cell %d,%d: the fixed letter %s became %s' % (c + 1, r + 1, w, g))
            elif g != '#' and not ('A' <= g <= 'Z'):
                faults.append('cell %d,%d: %r is no letter' % (c + 1, r + 1, g))
    seen = {}
    for direction, column, row, cells in lights(pattern):
        word = ''.join(filled[y][x] for x, y in cells)
        where = '%d,%d %s' % (column + 1, row + 1, direction)
        fixed = all(pattern[y][x].isalpha() for x, y in cells)
        if word not in entries and not fixed:
            faults.append('%s: %s is no entry of the list' % (where, word))
        if word in seen:
            faults.append('%s: %s stands twice (also at %s)' % (where, word, seen[word]))
        seen[word] = where
    return faults


def grid_of_data_file(text):
    """The grid a data file's clues make, rows of letters and '#', read
    here rather than by the programs; None when its words clash."""
    lines = text.replace('\r', '').split('\n')
    width, height = (int(x) for x in lines[0].split(','))
    grid = [['#'] * width for _ in range(height)]
    import csv
    for fields in csv.reader([l for l in lines[2:] if l.strip()]):
        direction, _, solution, column, row, _ = fields
        x, y = int(column) - 1, int(row) - 1
        for letter in solution:
            if grid[y][x] not in ('#', letter):
                return None
            grid[y][x] = letter
            if direction == 'ACROSS':
                x += 1
            else:
                y += 1
    return [''.join(r) for r in grid]


def data_file_of_pattern(rows, title='"Pattern","Bench"'):
    """A data file whose clues are the pattern's lights, every letter
    unknown ('?'): the block pattern as GRDEDIT and gridsmith read it."""
    lines = ['%d,%d' % (len(rows[0]), len(rows)), title]
    for direction, column, row, cells in lights(rows):
        lines.append('%s,"","%s",%d,%d,0' % (direction.upper(), '?' * len(cells), column + 1, row + 1))
    return '\r\n'.join(lines) + '\r\n'


if __name__ == '__main__':
    # fill_check.py pattern SOLVED.SOL PATTERN.GRD: the solved grid's block
    # pattern written as a data file of unknown letters.
    import sys
    if len(sys.argv) == 4 and sys.argv[1] == 'pattern':
        with open(sys.argv[3], 'w', newline='') as out:
            out.write(data_file_of_pattern(pattern_of_solution(open(sys.argv[2]).read())))
    else:
        sys.exit('usage: fill_check.py pattern SOLVED.SOL PATTERN.GRD')
