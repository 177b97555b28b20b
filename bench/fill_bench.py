#!/usr/bin/env python3
"""gridsmith fill against Qxw on every block pattern of the corpus, side by
side in one run (make bench). Both get the same list (the letters-only
entries of wamerican-large in upper case) and 60 s a pattern, each run a
process of its own, loading included. Every fill either makes is checked
here (fill_check.py), and GRD reads each of gridsmith's with 0 errors.
Prints the rows of scripts/bench and a table of every pattern.

  fill_bench.py GRIDSMITH GRD GRD.GSU CORPUS LIST WORK [QXW]
"""
import os
import signal
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fill_check  # noqa: E402

LIMIT = 60


def timed(command, out_path=None, timeout=LIMIT + 10):
    """(seconds, status, peak KB, standard output) of one run."""
    peak_file = out_path + '.peak' if out_path else None
    wrapped = (['/usr/bin/time', '-f', '%M', '-o', peak_file] if peak_file and os.path.exists('/usr/bin/time') else []) + command
    start = time.monotonic()
    # A session of its own: a run past its time is killed with every
    # process it started (the time command's child too).
    process = subprocess.Popen(wrapped, stdout=subprocess.PIPE, stderr=subprocess.PIPE, start_new_session=True)
    try:
        out, _ = process.communicate(timeout=timeout)
        status, output = process.returncode, out.decode('latin-1')
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        process.communicate()
        status, output = -1, ''
    seconds = time.monotonic() - start
    peak = None
    if peak_file and os.path.exists(peak_file):
        try:
            peak = int(open(peak_file).read().split()[-1])
        except (ValueError, IndexError):
            peak = None
    return seconds, status, peak, output


def run_gridsmith(gridsmith, grd, setup, pattern, grid_path, list_path, work, name):
    out = os.path.join(work, name + '.GRD')
    seconds, status, peak, _ = timed([gridsmith, 'fill', '--words=' + list_path, '--time-limit=%d' % LIMIT,
                                      grid_path, out], out)
    if status != 0:
        return None, seconds, peak, []
    filled = fill_check.grid_of_data_file(open(out, encoding='latin-1').read())
    faults = ['its words clash'] if filled is None else fill_check.check(pattern, filled, ENTRIES)
    # GRD reads the output with 0 errors.
    base = name.upper()
    os.replace(out, os.path.join(work, base + '.GRD'))
    grd_run = subprocess.run([grd, '/SOLVE', base], cwd=work, stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE)
    grd_out = grd_run.stdout.decode('latin-1')
    if grd_run.returncode != 0 or '\n0 errors detected' not in grd_out:
        faults.append('GRD does not read it with 0 errors: ' + grd_run.stderr.decode('latin-1').strip())
    return filled, seconds, peak, faults


def run_qxw(qxw, pattern, list_path, work, name):
    width = len(pattern[0])
    deck = os.path.join(work, name + '.qxd')
    lights = fill_check.lights(pattern)
    with open(deck, 'w') as f:
        for _, _, _, cells in lights:
            f.write(' '.join(str(y * width + x) for x, y in cells) + '\n')
    seconds, status, peak, output = timed([qxw, '-b', '-d', list_path, deck], deck, timeout=LIMIT)
    if status != 0:
        return None, seconds, peak, []
    words = [line.split()[1] for line in output.splitlines() if line.startswith('W') and len(line.split()) == 2]
    grid = [list(row) for row in pattern]
    for (_, _, _, cells), word in zip(lights, words):
        for (x, y), letter in zip(cells, word):
            grid[y][x] = letter.upper()
    filled = [''.join(r) for r in grid]
    faults = [] if len(words) == len(lights) else ['%d words for %d lights' % (len(words), len(lights))]
    return filled, seconds, peak, faults + fill_check.check(pattern, filled, ENTRIES)


def main():
    gridsmith, grd, setup, corpus, list_path, work = sys.argv[1:7]
    qxw = sys.argv[7] if len(sys.argv) > 7 and sys.argv[7] else None
    global ENTRIES
    import shutil
    shutil.copy(setup, os.path.join(work, 'GRD.GSU'))
    ENTRIES = set(open(list_path).read().split())
    names = sorted(n[:-4] for n in os.listdir(corpus) if n.endswith('.SOL'))
    results = []
    all_faults = []
    for name in names:
        pattern = fill_check.pattern_of_solution(open(os.path.join(corpus, name + '.SOL')).read())
        grid_path = os.path.join(work, name + '.grid')
        with open(grid_path, 'w') as f:
            f.write('\n'.join(' '.join(row) for row in pattern) + '\n')
        g = run_gridsmith(gridsmith, grd, setup, pattern, grid_path, list_path, work, name)
        q = run_qxw(qxw, pattern, list_path, work, name) if qxw else (None, None, None, [])
        for who, result in (('gridsmith', g), ('Qxw', q)):
            all_faults += ['%s %s: %s' % (who, name, fault) for fault in result[3]]
        results.append((name, len(pattern[0]), len(pattern), g, q))

    def shown(result):
        filled, seconds, peak, faults = result
        if seconds is None:
            return '-'
        state = 'filled' if filled is not None and not faults else 'FAULTY' if filled is not None else 'none'
        return '%-6s %6.2f s %6s KB' % (state, seconds, peak if peak else '-')

    print('pattern       size    gridsmith                    Qxw')
    for name, width, height, g, q in results:
        print('%-12s %2dx%-2d   %-28s %s' % (name, width, height, shown(g), shown(q)))
    for fault in all_faults:
        print('fault:', fault)

    filled_g = {r[0] for r in results if r[3][0] is not None and not r[3][3]}
    filled_q = {r[0] for r in results if r[4][0] is not None and not r[4][3]}
    total = len(results)
    g_times = {r[0]: r[3][1] for r in results}
    q_times = {r[0]: r[4][1] for r in results}
    if qxw:
        holds = filled_q <= filled_g and len(filled_g) > len(filled_q)
        verdict = 'holds' if holds else 'FAILS'
        measured = '%d and %d of %d' % (len(filled_g), len(filled_q), total)
    else:
        holds = len(filled_g) == total
        verdict = ('holds' if holds else 'FAILS') + ' (Qxw not installed: apt-get install qxw)'
        measured = '%d and - of %d' % (len(filled_g), total)
    print('row:\tgridsmith fill and Qxw, corpus patterns filled in %d s (wamerican-large)\t%s\t'
          'every one Qxw fills, and more\t%s' % (LIMIT, measured, verdict))
    ok = holds
    both = sorted(filled_g & filled_q)
    if qxw and both:
        g_med = statistics.median(g_times[n] for n in both)
        q_med = statistics.median(q_times[n] for n in both)
        ratio = g_med / q_med
        verdict = 'holds' if ratio <= 0.1 else 'FAILS'
        ok = ok and ratio <= 0.1
        print('row:\tgridsmith fill against Qxw, median time over the %d patterns both fill (%.3f s, %.3f s)\t'
              '%.3f times\tat most 0.1\t%s' % (len(both), g_med, q_med, ratio, verdict))
        print('row:\tgridsmith fill and Qxw, worst time over the patterns both fill\t%.2f s and %.2f s\t-\t-' %
              (max(g_times[n] for n in both), max(q_times[n] for n in both)))
    elif not qxw:
        print('row:\tgridsmith fill against Qxw, median time\t-\tat most 0.1\t- (Qxw not installed)')
    fifteen = [r for r in results if r[1] == 15 and r[2] == 15]
    worst = max(r[3][1] for r in fifteen) if fifteen else 0
    all15 = all(r[0] in filled_g for r in fifteen)
    verdict = 'holds' if worst <= 1 and all15 else 'FAILS'
    ok = ok and verdict == 'holds'
    print('row:\tgridsmith fill, worst time of the %d 15x15 patterns\t%.2f s\tat most 1 s\t%s' % (len(fifteen), worst, verdict))
    peaks = [r[3][2] for r in results if r[3][2]]
    if peaks:
        peak = max(peaks)
        verdict = 'holds' if peak <= 100 * 1024 else 'FAILS'
        ok = ok and verdict == 'holds'
        q_peaks = [r[4][2] for r in results if r[4][2]]
        print('row:\tgridsmith fill peak memory with wamerican-large (Qxw: %s)\t%d KB\tat most 100 MB\t%s' %
              ('%d KB' % max(q_peaks) if q_peaks else '-', peak, verdict))
    verdict = 'holds' if not all_faults else 'FAILS'
    ok = ok and not all_faults
    print('row:\tevery fill checked by the bench (entries of the list, none twice, pattern kept, GRD 0 errors)\t'
          '%d faults\tnone\t%s' % (len(all_faults), verdict))
    return 0 if ok else 1


if __name__ == '__main__':
    sys.exit(main())
