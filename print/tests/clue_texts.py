#!/usr/bin/env python3
"""Prints what a printed page must show of a data file, one text a line: the
title, the author and every clue's text with its markup dropped and its
references decoded (the text a reader sees). A reference to another clue
(=SOLUTION, ~SOLUTION) is left out: the page shows it in words.
    clue_texts.py PUZZLE.GRD"""
import html
import re
import sys

TAGS = re.compile(r'</?(i|b|u|s|em|strong|sup|sub|big|small)>|<br/?>', re.I)


def text_of(raw):
    # A valid UTF-8 sequence is that character; any other byte its CP437 one.
    out, i = '', 0
    while i < len(raw):
        for n in (4, 3, 2, 1):
            try:
                out += raw[i:i + n].decode('utf-8')
                i += n
                break
            except UnicodeDecodeError:
                continue
        else:
            out += bytes([raw[i]]).decode('cp437')
            i += 1
    return html.unescape(TAGS.sub(' ', out)).replace('\t', ' ')


def main():
    lines = open(sys.argv[1], 'rb').read().split(b'\n')
    strings = [re.findall(rb'"([^"]*)"', line) for line in lines]
    header = strings[1] if len(strings) > 1 else []
    texts = [s for s in header if s.strip()]
    for found in strings[2:]:
        if found and not found[0].startswith((b'=', b'~')):
            texts.append(found[0])
    for raw in texts:
        text = text_of(raw).strip()
        if text:
            print(text)


main()
