#!/usr/bin/env python3
"""Checks an exported puzzle on its own terms, with code of its own (none of
the exporter's): the ipuz JSON against the solved grid and the data file's
clue numbers, every .puz checksum recomputed from the format's published
description, and the Exolve grid against the solved grid.

    check_export.py LIST

where each line of LIST is: ipuz|puz|exolve EXPORTED SOLVED.SOL DATA.GRD
(tab-separated). Every failure is printed; the status is 1 when any.
"""
import json
import re
import sys


class Failure(Exception):
    pass


def fail(message):
    raise Failure(message)


def solved_rows(path):
    with open(path) as f:
        return [line.rstrip('\n') for line in f if line.strip()]


def data_file_numbers(path):
    """(direction, number) of every clue line of the data file."""
    numbers = set()
    with open(path, encoding='utf-8', errors='surrogateescape') as f:
        for line in f:
            m = re.match(r'^(ACROSS|DOWN),(?:"[^"]*"|NULL),"[^"]*",\d+,\d+,(\d+)\s*$', line, re.I)
            if m:
                numbers.add((m.group(1).capitalize(), int(m.group(2))))
    return numbers


def check_ipuz(path, rows, grd):
    with open(path, encoding='utf-8') as f:
        doc = json.load(f)
    if doc.get('version') != 'http://ipuz.org/v2':
        fail('version is %r' % doc.get('version'))
    if doc.get('kind') != ['http://ipuz.org/crossword#1']:
        fail('kind is %r' % doc.get('kind'))
    dims = doc['dimensions']
    if (dims['width'], dims['height']) != (len(rows[0]), len(rows)):
        fail('dimensions %r' % dims)
    solution = [''.join('.' if c == '#' else c for c in row) for row in doc['solution']]
    if solution != rows:
        fail('solution differs from the solved grid')
    for r, row in enumerate(doc['puzzle']):
        for c, cell in enumerate(row):
            if (cell == '#') != (rows[r][c] == '.'):
                fail('puzzle cell %d,%d is %r' % (c + 1, r + 1, cell))
    listed = set()
    for direction in ('Across', 'Down'):
        for clue in doc['clues'][direction]:
            listed.add((direction, clue['number']))
            enumeration = clue['enumeration']
            if not re.fullmatch(r'\d+(,\d+)*', enumeration):
                fail('enumeration %r of %d %s' % (enumeration, clue['number'], direction))
    expected = data_file_numbers(grd)
    if listed != expected:
        fail('clue numbers differ from the data file: %s' % sorted(listed ^ expected)[:4])


def cksum(data, s=0):
    for b in data:
        s = ((s >> 1) | ((s & 1) << 15)) & 0xFFFF
        s = (s + b) & 0xFFFF
    return s


def check_puz(path, rows):
    with open(path, 'rb') as f:
        data = f.read()
    if data[2:14] != b'ACROSS&DOWN\0':
        fail('no magic at byte 2')
    if data[0x18:0x1C] != b'1.3\0':
        fail('version %r' % data[0x18:0x1C])
    width, height = data[0x2C], data[0x2D]
    count = int.from_bytes(data[0x2E:0x30], 'little')
    if (width, height) != (len(rows[0]), len(rows)):
        fail('size %dx%d' % (width, height))
    cells = width * height
    solution = data[0x34:0x34 + cells]
    fill = data[0x34 + cells:0x34 + 2 * cells]
    grid = [solution[r * width:(r + 1) * width].decode('ascii') for r in range(height)]
    if grid != rows:
        fail('solution differs from the solved grid')
    if any(f != (ord('.') if s == ord('.') else ord('-')) for s, f in zip(solution, fill)):
        fail("the player's grid is not empty")
    strings = data[0x34 + 2 * cells:].split(b'\0')
    title, author, copyright_ = strings[0:3]
    clues = strings[3:3 + count]
    notes = strings[3 + count]
    cib = cksum(data[0x2C:0x34])

    def strings_sum(s):
        for part in (title, author, copyright_):
            if part:
                s = cksum(part + b'\0', s)
        for clue in clues:
            s = cksum(clue, s)
        if notes:
            s = cksum(notes + b'\0', s)
        return s

    text = strings_sum(0)
    overall = strings_sum(cksum(fill, cksum(solution, cib)))
    if int.from_bytes(data[0:2], 'little') != overall:
        fail('file checksum wrong')
    if int.from_bytes(data[0x0E:0x10], 'little') != cib:
        fail('CIB checksum wrong')
    parts = (cib, cksum(solution), cksum(fill), text)
    low = bytes(b'ICHE'[i] ^ (parts[i] & 0xFF) for i in range(4))
    high = bytes(b'ATED'[i] ^ (parts[i] >> 8) for i in range(4))
    if data[0x10:0x14] != low or data[0x14:0x18] != high:
        fail('masked checksums wrong')
    # Standard numbering: one clue for every light of two or more letters.
    lights = 0
    for r in range(height):
        for c in range(width):
            if rows[r][c] == '.':
                continue
            if (c == 0 or rows[r][c - 1] == '.') and c + 1 < width and rows[r][c + 1] != '.':
                lights += 1
            if (r == 0 or rows[r - 1][c] == '.') and r + 1 < height and rows[r + 1][c] != '.':
                lights += 1
    if lights != count:
        fail('%d clues for %d lights' % (count, lights))


def check_exolve(path, rows):
    with open(path, encoding='utf-8') as f:
        lines = f.read().split('\n')
    if lines[0] != 'exolve-begin' or 'exolve-end' not in lines:
        fail('not framed by exolve-begin and exolve-end')
    start = lines.index('  exolve-grid:') + 1
    grid = [line.strip() for line in lines[start:start + len(rows)]]
    if grid != rows:
        fail('grid lines differ from the solved grid')
    if '  exolve-width: %d' % len(rows[0]) not in lines or '  exolve-height: %d' % len(rows) not in lines:
        fail('width or height wrong')


def check(kind, exported, sol, grd):
    rows = solved_rows(sol)
    if kind == 'ipuz':
        check_ipuz(exported, rows, grd)
    elif kind == 'puz':
        check_puz(exported, rows)
    else:
        check_exolve(exported, rows)


def main():
    failed = False
    with open(sys.argv[1]) as listing:
        for line in listing:
            kind, exported, sol, grd = line.rstrip('\n').split('\t')
            try:
                check(kind, exported, sol, grd)
            except (Failure, OSError, ValueError, KeyError, IndexError, TypeError) as e:
                print('FAILED %s: %s' % (exported, e))
                failed = True
    sys.exit(1 if failed else 0)


main()
