"""Measures the printed pages of a PDF as a puzzle editor would before print.

Reads each page through mutool (its SVG: every glyph with its outline and
colour, every path) and poppler (pdftotext's words, pdffonts). Prints one
line of measures per page and a line per fault; the status is 0 without a
fault, 1 with one, 2 for a file that cannot be measured.
See measure-pdf beside it for the options.
"""
import argparse
import html
import math
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from html import unescape

SVG = '{http://www.w3.org/2000/svg}'
XLINK = '{http://www.w3.org/1999/xlink}href'
BLACK = ('#000000', '#000', 'black')
WHITE = ('#ffffff', '#fff', 'white')


class Box:
    __slots__ = ('x0', 'y0', 'x1', 'y1')

    def __init__(self, x0, y0, x1, y1):
        self.x0, self.y0, self.x1, self.y1 = x0, y0, x1, y1

    def union(self, other):
        if other is None:
            return self
        return Box(min(self.x0, other.x0), min(self.y0, other.y0),
                   max(self.x1, other.x1), max(self.y1, other.y1))

    def grown(self, d):
        return Box(self.x0 - d, self.y0 - d, self.x1 + d, self.y1 + d)

    def width(self):
        return self.x1 - self.x0

    def height(self):
        return self.y1 - self.y0

    def overlap(self, other):
        """How far the boxes overlap on each axis (negative: apart)."""
        return (min(self.x1, other.x1) - max(self.x0, other.x0),
                min(self.y1, other.y1) - max(self.y0, other.y0))

    def clearance(self, other):
        """The space between the boxes; negative when they overlap."""
        ox, oy = self.overlap(other)
        return max(-ox, -oy)

    def centre(self):
        return ((self.x0 + self.x1) / 2, (self.y0 + self.y1) / 2)

    def __repr__(self):
        return '%.1f,%.1f-%.1f,%.1f' % (self.x0, self.y0, self.x1, self.y1)


def run(args):
    done = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if done.returncode != 0:
        raise RuntimeError('%s failed: %s' % (args[0], done.stderr.decode(errors='replace').strip()))
    return done.stdout.decode('utf-8', errors='replace')


# --- Geometry of the SVG -----------------------------------------------------

def parse_matrix(text):
    if not text:
        return (1, 0, 0, 1, 0, 0)
    m = re.match(r'\s*matrix\(([^)]*)\)', text)
    if m:
        return tuple(float(v) for v in re.split(r'[ ,]+', m.group(1).strip()))
    m = re.match(r'\s*translate\(([^)]*)\)', text)
    if m:
        v = [float(x) for x in re.split(r'[ ,]+', m.group(1).strip())]
        return (1, 0, 0, 1, v[0], v[1] if len(v) > 1 else 0)
    m = re.match(r'\s*scale\(([^)]*)\)', text)
    if m:
        v = [float(x) for x in re.split(r'[ ,]+', m.group(1).strip())]
        return (v[0], 0, 0, v[1] if len(v) > 1 else v[0], 0, 0)
    raise ValueError('transform not understood: ' + text)


def compose(outer, inner):
    a, b, c, d, e, f = outer
    A, B, C, D, E, F = inner
    return (a * A + c * B, b * A + d * B, a * C + c * D, b * C + d * D,
            a * E + c * F + e, b * E + d * F + f)


def apply(m, x, y):
    return (m[0] * x + m[2] * y + m[4], m[1] * x + m[3] * y + m[5])


TOKEN = re.compile(r'[MmLlHhVvCcSsQqTtZzAa]|[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?')
ARITY = {'M': 2, 'L': 2, 'H': 1, 'V': 1, 'C': 6, 'S': 4, 'Q': 4, 'T': 2, 'A': 7, 'Z': 0}


def path_points(d):
    """The points of path data: ends and control points, absolute."""
    points, x, y, start = [], 0.0, 0.0, (0.0, 0.0)
    tokens, i, cmd = TOKEN.findall(d), 0, None
    while i < len(tokens):
        if tokens[i].isalpha():
            cmd = tokens[i]
            i += 1
            if cmd in 'Zz':
                x, y = start
                continue
        if cmd is None:
            break
        n = ARITY[cmd.upper()]
        v = [float(t) for t in tokens[i:i + n]]
        i += n
        if len(v) < n:
            break
        rel = cmd.islower()
        up = cmd.upper()
        if up == 'H':
            x = v[0] + (x if rel else 0)
        elif up == 'V':
            y = v[0] + (y if rel else 0)
        elif up == 'A':
            x, y = v[5] + (x if rel else 0), v[6] + (y if rel else 0)
        else:
            for k in range(0, n, 2):
                px, py = v[k] + (x if rel else 0), v[k + 1] + (y if rel else 0)
                if k + 2 < n:
                    points.append((px, py))
            x, y = v[n - 2] + (x if rel else 0), v[n - 1] + (y if rel else 0)
        if up == 'M':
            start = (x, y)
            cmd = 'l' if rel else 'L'
        points.append((x, y))
    return points


def box_of(points, m):
    if not points:
        return None
    xs, ys = zip(*(apply(m, px, py) for px, py in points))
    return Box(min(xs), min(ys), max(xs), max(ys))


class Glyph:
    __slots__ = ('char', 'size', 'x', 'y', 'ink', 'fill')

    def __init__(self, char, size, x, y, ink, fill):
        self.char, self.size, self.x, self.y, self.ink, self.fill = char, size, x, y, ink, fill


class Mark:
    """A path drawn on the page: its box and how it is painted."""
    __slots__ = ('box', 'fill', 'stroke', 'width')

    def __init__(self, box, fill, stroke, width):
        self.box, self.fill, self.stroke, self.width = box, fill, stroke, width


def read_svg(name):
    # mutool writes a glyph's text into data-text as it is: a page that shows
    # < & or " would not parse.
    with open(name, encoding='utf-8', errors='replace') as f:
        svg = re.sub(r'data-text="(.+?)"(?=\s|/?>)', lambda m: 'data-text="%s"' % html.escape(m.group(1)), f.read())
    root = ET.fromstring(svg)
    width = float(root.get('width').rstrip('pt'))
    height = float(root.get('height').rstrip('pt'))
    outlines = {}
    for el in root.iter(SVG + 'path'):
        if el.get('id'):
            outlines[el.get('id')] = path_points(el.get('d', ''))
    glyphs, marks = [], []

    def walk(el, m, fill, stroke, in_defs):
        tag = el.tag[len(SVG):] if el.tag.startswith(SVG) else el.tag
        if tag in ('defs', 'clipPath', 'mask', 'symbol', 'pattern'):
            return
        m = compose(m, parse_matrix(el.get('transform')))
        fill = el.get('fill', fill)
        stroke = el.get('stroke', stroke)
        if tag == 'use':
            ref = el.get(XLINK, '')[1:]
            ink = box_of(outlines.get(ref, []), m)
            size = math.hypot(m[2], m[3])
            glyphs.append(Glyph(el.get('data-text', ''), size, m[4], m[5], ink, fill))
        elif tag == 'path' and not el.get('id'):
            box = box_of(path_points(el.get('d', '')), m)
            if box is not None:
                scale = math.sqrt(abs(m[0] * m[3] - m[1] * m[2]))
                width = float(el.get('stroke-width', '1')) * scale if stroke not in (None, 'none') else 0
                marks.append(Mark(box, fill, stroke, width))
        elif tag == 'image':
            x, y = float(el.get('x', 0)), float(el.get('y', 0))
            w, h = float(el.get('width', 0)), float(el.get('height', 0))
            marks.append(Mark(box_of([(x, y), (x + w, y + h)], m), 'image', None, 0))
        for child in el:
            walk(child, m, fill, stroke, in_defs)

    walk(root, (1, 0, 0, 1, 0, 0), '#000000', None, False)
    return width, height, glyphs, marks


# --- Words as pdftotext finds them ---------------------------------------------

class Word:
    __slots__ = ('text', 'box', 'ink')

    def __init__(self, text, box):
        self.text, self.box, self.ink = text, box, None


def read_words(pdf, pages):
    xml = run(['pdftotext', '-bbox', '-enc', 'UTF-8', pdf, '-'])
    result, page = [], None
    for line in xml.splitlines():
        if '<page ' in line:
            page = []
            result.append(page)
        m = re.search(r'<word xMin="([^"]+)" yMin="([^"]+)" xMax="([^"]+)" yMax="([^"]+)">(.*)</word>', line)
        if m and page is not None:
            page.append(Word(unescape(m.group(5)), Box(*(float(m.group(k)) for k in range(1, 5)))))
    while len(result) < pages:
        result.append([])
    return result


def give_words_ink(words, glyphs):
    """A word's ink: the outlines of the glyphs drawn at its place."""
    cells = bucket(glyphs, lambda g: Box(g.x, g.y, g.x, g.y))
    single = set()
    for w in words:
        found = None
        for g in near(cells, w.box.grown(0.5)):
            if g.ink is None or g.char.isspace() or g.char not in w.text:
                continue
            if w.box.x0 - 0.5 <= g.x <= w.box.x1 + 0.5 and w.box.y0 - 0.5 <= g.y <= w.box.y1 + 0.5:
                found = g.ink.union(found)
                if len(w.text) == 1:
                    single.add(id(g))
        if found is None:  # no outline found: the word's box, less its leading
            b = w.box
            found = Box(b.x0, b.y0 + 0.15 * b.height(), b.x1, b.y1 - 0.15 * b.height())
        w.ink = found
    return single


CELL = 24.0


def bucket(items, box_of_item):
    cells = {}
    for item in items:
        b = box_of_item(item)
        for i in range(int(b.x0 // CELL), int(b.x1 // CELL) + 1):
            for j in range(int(b.y0 // CELL), int(b.y1 // CELL) + 1):
                cells.setdefault((i, j), []).append(item)
    return cells


def near(cells, b):
    seen = set()
    for i in range(int(b.x0 // CELL), int(b.x1 // CELL) + 1):
        for j in range(int(b.y0 // CELL), int(b.y1 // CELL) + 1):
            for item in cells.get((i, j), ()):
                if id(item) not in seen:
                    seen.add(id(item))
                    yield item


def overlapping_words(words, tolerance):
    cells = bucket(words, lambda w: w.ink)
    pairs = []
    for a in words:
        for b in near(cells, a.ink):
            if id(a) < id(b):
                ox, oy = a.ink.overlap(b.ink)
                if ox > tolerance and oy > tolerance:
                    pairs.append((a, b))
    return pairs


# --- The grid's numbers and letters ------------------------------------------

def number_runs(glyphs):
    """Runs of digits drawn side by side at one size: the numbers."""
    runs, current = [], []
    for g in glyphs:
        if g.char.isdigit() and g.ink is not None:
            if current and (abs(current[-1].size - g.size) > 0.01 or abs(current[-1].y - g.y) > 0.01
                            or not 0 < g.x - current[-1].x < g.size):
                runs.append(current)
                current = []
            current.append(g)
        elif current:
            runs.append(current)
            current = []
    if current:
        runs.append(current)
    return runs


def number_letter_gaps(glyphs):
    """Each grid number with the letter of its cell: the nearest letter
    drawn larger than the number, below it and not to its left, as a cell's
    letter stands to its number (a clue's digits sit among letters of their
    own size, and a superscript or subscript beside its base letter, and are
    not paired)."""
    letters = [g for g in glyphs if g.char.isalpha() and g.ink is not None]
    cells = bucket(letters, lambda g: g.ink)
    gaps = []
    for run_ in number_runs(glyphs):
        ink = None
        for g in run_:
            ink = g.ink.union(ink)
        size = run_[0].size
        cx, cy = ink.centre()
        best = None
        for letter in near(cells, ink.grown(3 * size)):
            if letter.size < 1.3 * size:
                continue
            lx, ly = letter.ink.centre()
            if ly <= cy or lx < ink.x0:
                continue
            distance = math.hypot(lx - cx, ly - cy)
            if distance < 2.5 * letter.size and (best is None or distance < best[0]):
                best = (distance, letter)
        if best is not None:
            gaps.append((ink.clearance(best[1].ink), ''.join(g.char for g in run_), best[1].char, ink))
    return gaps


# --- Colours, margins, fonts, text -------------------------------------------

def is_black(colour):
    return colour is not None and colour.lower() in BLACK


def is_white(colour):
    return colour is not None and colour.lower() in WHITE


def colour_faults(glyphs, marks, line_width):
    faults = []
    for g in glyphs:
        if g.ink is not None and not g.char.isspace() and not is_black(g.fill):
            faults.append('text "%s" drawn in %s' % (g.char, g.fill))
            break
    for mark in marks:
        if mark.stroke not in (None, 'none') and not is_black(mark.stroke) and not is_white(mark.stroke):
            faults.append('a line drawn in %s at %r' % (mark.stroke, mark.box))
            break
    for mark in marks:
        thin = min(mark.box.width(), mark.box.height()) <= line_width
        if thin and mark.fill not in (None, 'none', 'image') and not is_black(mark.fill) and not is_white(mark.fill):
            faults.append('a line filled in %s at %r' % (mark.fill, mark.box))
            break
    return faults


def margin_faults(width, height, margin, glyphs, marks):
    inside = Box(margin, margin, width - margin, height - margin).grown(0.01)
    faults = []

    def outside(b):
        return b.x0 < inside.x0 or b.y0 < inside.y0 or b.x1 > inside.x1 or b.y1 > inside.y1

    for g in glyphs:
        if g.ink is not None and outside(g.ink):
            faults.append('text "%s" outside the margins at %r' % (g.char, g.ink))
            break
    for mark in marks:
        if is_white(mark.fill) and mark.stroke in (None, 'none'):
            continue  # paper colour: not seen
        b = mark.box.grown(mark.width / 2)
        if outside(b):
            faults.append('a drawing outside the margins at %r' % b)
            break
    return faults


def font_faults(pdf):
    faults = []
    lines = run(['pdffonts', pdf]).splitlines()[2:]
    for line in lines:
        fields = line.split()
        # name type... encoding emb sub uni object-id generation
        if len(fields) >= 7 and fields[-5] != 'yes':
            faults.append('font %s not embedded' % fields[0])
    return faults


QUOTES = str.maketrans({'\u2018': "'", '\u2019': "'", '\u201a': "'", '`': "'", '\u2032': "'",
                        '\u201c': '"', '\u201d': '"', '\u201e': '"', '\u00a0': ' ', '\u2026': '...',
                        '\ufb01': 'fi', '\ufb02': 'fl', '\ufb00': 'ff', '\ufb03': 'ffi', '\ufb04': 'ffl'})


def comparable(text):
    return re.sub(r'\s+', '', text.translate(QUOTES))


def missing_texts(pdf, expected_file):
    page = comparable(run(['pdftotext', '-enc', 'UTF-8', pdf, '-']))
    missing = []
    with open(expected_file, encoding='utf-8') as f:
        for line in f:
            want = comparable(line)
            if not want:
                continue
            if want in page:
                continue
            # A line broken at a hyphen the page added, or after one of its
            # own that pdftotext took out when it joined the lines.
            pattern = '-?'.join('-?' if c == '-' else re.escape(c) for c in want)
            if not re.search(pattern, page):
                missing.append(line.strip())
    return missing


# --- The report --------------------------------------------------------------

def measure(args):
    pages = int(re.search(r'Pages:\s+(\d+)', run(['pdfinfo', args.pdf])).group(1))
    words = read_words(args.pdf, pages)
    faults = []
    summary = {'pages': pages, 'overlaps': 0, 'gap': None, 'type': None}
    with tempfile.TemporaryDirectory() as tmp:
        run(['mutool', 'draw', '-q', '-F', 'svg', '-O', 'text=path', '-o',
             os.path.join(tmp, 'page%d.svg'), args.pdf])
        for n in range(1, pages + 1):
            width, height, glyphs, marks = read_svg(os.path.join(tmp, 'page%d.svg' % n))
            page_words = words[n - 1]
            letters = give_words_ink(page_words, glyphs)
            pairs = overlapping_words(page_words, args.tolerance)
            gaps = number_letter_gaps(glyphs)
            inked = [g for g in glyphs if g.ink is not None and not g.char.isspace()]
            rounded = [round(g.size, 1) for g in inked]
            common = max(set(rounded), key=rounded.count) if rounded else 0
            # The grid's numbers: runs of digits set smaller than the page's
            # common type (a clue's digits are set in it), blank grid or not.
            grid_numbers = [r for r in number_runs(glyphs) if r[0].size < 0.9 * common]
            numbers = set(id(g) for run_ in grid_numbers for g in run_)
            # The type of the text: grid numbers and letters (words of one
            # character) aside.
            sizes = [g.size for g in inked if id(g) not in numbers and id(g) not in letters]
            body = max(set(round(s, 1) for s in sizes), key=[round(s, 1) for s in sizes].count) if sizes else 0
            smallest = min(sizes) if sizes else 0
            least_gap = min(gaps, key=lambda gap: gap[0]) if gaps else None
            number_size = min((r[0].size for r in grid_numbers), default=0)
            print('page %d: %.0fx%.0f pt, %d words, text %.2f pt (smallest %.2f), numbers %.2f pt, '
                  'overlaps %d, number-to-letter gap %s' % (
                      n, width, height, len(page_words), body, smallest, number_size, len(pairs),
                      '%.2f pt' % least_gap[0] if least_gap else 'none'))
            page_faults = []
            for a, b in pairs[:5]:
                page_faults.append('"%s" overlaps "%s" at %r' % (a.text, b.text, a.ink))
            if len(pairs) > 5:
                page_faults.append('%d more overlaps' % (len(pairs) - 5))
            for gap, number, letter, ink in sorted(gaps, key=lambda g: g[0])[:3]:
                if gap < args.min_gap:
                    page_faults.append('number %s is %.2f pt from its letter %s at %r' % (number, gap, letter, ink))
            if args.min_text is not None and smallest < args.min_text - 0.01:
                page_faults.append('text set at %.2f pt, under %.2f pt' % (smallest, args.min_text))
            if args.min_number is not None and grid_numbers and number_size < args.min_number - 0.01:
                page_faults.append('numbers set at %.2f pt, under %.2f pt' % (number_size, args.min_number))
            page_faults += margin_faults(width, height, args.margin, glyphs, marks)
            page_faults += colour_faults(glyphs, marks, args.line_width)
            faults += ['page %d: %s' % (n, f) for f in page_faults]
            summary['overlaps'] += len(pairs)
            if least_gap and (summary['gap'] is None or least_gap[0] < summary['gap']):
                summary['gap'] = least_gap[0]
            if sizes and (summary['type'] is None or smallest < summary['type']):
                summary['type'] = smallest
    faults += font_faults(args.pdf)
    if args.text:
        faults += ['text missing: %s' % t for t in missing_texts(args.pdf, args.text)]
    if args.pages is not None and pages > args.pages:
        faults.append('%d pages, at most %d expected' % (pages, args.pages))
    print('summary: %d page(s), smallest text %s, overlaps %d, least number-to-letter gap %s' % (
        pages, '%.2f pt' % summary['type'] if summary['type'] is not None else 'none', summary['overlaps'],
        '%.2f pt' % summary['gap'] if summary['gap'] is not None else 'none'))
    for f in faults:
        print('FAULT ' + f)
    return 1 if faults else 0


def main():
    p = argparse.ArgumentParser(prog='measure-pdf', description=__doc__)
    p.add_argument('pdf')
    p.add_argument('--margin', type=float, default=18, help='blank border of the paper, pt (18)')
    p.add_argument('--min-gap', type=float, default=1, help='least space between a number and its letter, pt (1)')
    p.add_argument('--min-text', type=float, help='smallest type allowed, numbers aside, pt')
    p.add_argument('--min-number', type=float, help='smallest grid number allowed, pt')
    p.add_argument('--pages', type=int, help='most pages allowed')
    p.add_argument('--text', help='file of texts that must each be on the pages, one a line')
    p.add_argument('--tolerance', type=float, default=0.1, help='overlap of two words tolerated, pt (0.1)')
    p.add_argument('--line-width', type=float, default=3, help='a fill this thin or thinner is a line, pt (3)')
    args = p.parse_args()
    try:
        return measure(args)
    except (RuntimeError, OSError, ET.ParseError, ValueError, AttributeError) as e:
        print('measure-pdf: %s: %s' % (args.pdf, e), file=sys.stderr)
        return 2


if __name__ == '__main__':
    sys.exit(main())
