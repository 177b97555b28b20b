#!/usr/bin/env python3
"""Every block pattern of the corpus filled by gridsmith fill with Debian's
wamerican list (the one .ci/run installs), each fill checked by code of its
own (bench/fill_check.py): every light an entry of the list, none twice, the
pattern kept, and GRD reads the filled data file with 0 errors. A pattern
may end in a proof that no fill exists, never in a fault or a time-out.

  corpus_fill.py GRIDSMITH GRD GRD.GSU CORPUS BENCH_DIR
Exit status 77 (skipped) without the corpus or the list.
"""
import concurrent.futures
import os
import shutil
import subprocess
import sys
import tempfile

LIST = '/usr/share/dict/american-english'
SEEDS = range(4)
SECONDS = 30


def fill_one(name, gridsmith, grd, corpus, work, list_path, entries, fill_check):
    """(filled and sound, the proof that no fill exists, faults) of one pattern."""
    pattern = fill_check.pattern_of_solution(open(os.path.join(corpus, name + '.SOL')).read())
    grid = os.path.join(work, name + '.grid')
    with open(grid, 'w') as f:
        f.write('\n'.join(pattern) + '\n')
    out = os.path.join(work, name + '.GRD')
    # A search's time is heavy-tailed: where one seed runs out of time, as a
    # setter would, the next seed is tried.
    for seed in SEEDS:
        run = subprocess.run([gridsmith, 'fill', '--words=' + list_path, '--seed=%d' % seed,
                              '--time-limit=%d' % SECONDS, grid, out], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                             timeout=SECONDS + 60)
        message = run.stderr.decode('utf-8', 'replace').strip()
        if 'no fill found in' not in message:
            break
    if run.returncode == 1 and 'no fill exists' in message and not os.path.exists(out):
        return False, '%s (%s)' % (name, message.split('error: ')[-1]), []
    if run.returncode != 0:
        return False, None, ['%s: status %d: %s' % (name, run.returncode, message)]
    result = fill_check.grid_of_data_file(open(out, encoding='latin-1').read())
    faults = ['its words clash'] if result is None else fill_check.check(pattern, result, entries)
    check = subprocess.run([grd, '/SOLVE', name], cwd=work, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if check.returncode != 0 or '\n0 errors detected' not in check.stdout.decode('latin-1'):
        faults.append('GRD does not read it with 0 errors')
    return not faults, None, ['%s: %s' % (name, fault) for fault in faults]


def main():
    gridsmith, grd, setup, corpus, bench = sys.argv[1:6]
    if not os.path.isdir(corpus) or not os.path.exists(LIST):
        print('skipped: needs the corpus beside the project and wamerican (%s)' % LIST)
        return 77
    sys.path.insert(0, bench)
    import fill_check
    work = tempfile.mkdtemp(prefix='corpus-fill.')
    try:
        words = sorted({line.strip().upper() for line in open(LIST, encoding='utf-8', errors='replace')
                        if line.strip().isascii() and line.strip().isalpha() and len(line.strip()) >= 2})
        entries = set(words)
        list_path = os.path.join(work, 'LIST')
        with open(list_path, 'w') as f:
            f.write('\n'.join(words) + '\n')
        shutil.copy(setup, os.path.join(work, 'GRD.GSU'))
        names = sorted(n[:-4] for n in os.listdir(corpus) if n.endswith('.SOL'))
        # Three patterns at a time: each run is a process of its own.
        with concurrent.futures.ThreadPoolExecutor(max_workers=3) as pool:
            outcomes = list(pool.map(lambda name: fill_one(name, gridsmith, grd, corpus, work, list_path, entries,
                                                           fill_check), names))
        failures = [f for outcome in outcomes for f in outcome[2]]
        filled = sum(1 for outcome in outcomes if outcome[0])
        proved = [outcome[1] for outcome in outcomes if outcome[1]]
        print('%d patterns filled and checked; no fill exists for %d: %s' % (filled, len(proved), ', '.join(proved)))
        for failure in failures:
            print('FAILED', failure)
        return 1 if failures else 0
    finally:
        shutil.rmtree(work)


if __name__ == '__main__':
    sys.exit(main())
