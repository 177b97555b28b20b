// Reads exported .puz and ipuz files with a reader nobody here wrote (the
// npm package @xwordly/xword-parser) and compares what it sees with the
// solved grid and the data file:
//   node oracle_check.mjs PARSER_INDEX_MJS LIST
// where each line of LIST is: EXPORTED SOLVED.SOL DATA.GRD (tab-separated).
import { readFileSync } from 'fs';
import { pathToFileURL } from 'url';

const [parserPath, listPath] = process.argv.slice(2);
const { parse } = await import(pathToFileURL(parserPath).href);

class Failure extends Error {}
function fail(message) {
  throw new Failure(message);
}

const decode = (text) => text.replace(/&lt;/g, '<').replace(/&gt;/g, '>').replace(/&amp;/g, '&');

function check(exported, solPath, grdPath) {
let puzzle;
try {
  puzzle = parse(readFileSync(exported), { filename: exported });
} catch (e) {
  fail(`cannot read ${exported}: ${e.message}`);
}
const rows = readFileSync(solPath, 'latin1').split('\n').filter((line) => line.length > 0);
if (puzzle.grid.width !== rows[0].length || puzzle.grid.height !== rows.length)
  fail(`size ${puzzle.grid.width}x${puzzle.grid.height}`);
const seen = puzzle.grid.cells.map((row) => row.map((cell) => (cell.isBlack ? '.' : cell.solution)).join(''));
if (seen.join('\n') !== rows.join('\n')) fail('the solution differs from the solved grid');

// Version 1.0.5 of the reader hands out the clues of a .puz file to the
// across numbers first and then to the down ones, where the file interleaves
// them by number; for .puz the numbers and the texts are compared apart.
const isPuz = exported.toLowerCase().endsWith('.puz');
const key = (direction, number, text) => (isPuz ? [`${direction}|${number}`, `|${text}`] : [`${direction}|${number}|${text}`]);
const expected = [];
for (const line of readFileSync(grdPath, 'latin1').split(/\r?\n/)) {
  const m = /^(ACROSS|DOWN),"(.*)","[^"]*",\d+,\d+,(\d+)$/i.exec(line);
  if (m) expected.push(...key(m[1].toUpperCase(), m[3], m[2]));
}
const found = [];
for (const [direction, list] of [['ACROSS', puzzle.clues.across], ['DOWN', puzzle.clues.down]])
  for (const clue of list) found.push(...key(direction, clue.number, decode(clue.text)));
expected.sort();
found.sort();
if (expected.join('\n') !== found.join('\n')) {
  const missing = expected.filter((c) => !found.includes(c));
  const extra = found.filter((c) => !expected.includes(c));
  fail(`clues differ: missing ${missing.slice(0, 2).join('; ')} extra ${extra.slice(0, 2).join('; ')}`);
}
// The numbers in the cells, as the reader numbers the grid.
for (const [direction, list] of [['ACROSS', puzzle.clues.across], ['DOWN', puzzle.clues.down]])
  for (const clue of list)
    if (!puzzle.grid.cells.some((row) => row.some((cell) => cell.number === clue.number)))
      fail(`no cell carries the number of ${clue.number} ${direction}`);
}

let failed = false;
for (const line of readFileSync(listPath, 'utf8').split('\n')) {
  if (!line) continue;
  const [exported, sol, grd] = line.split('\t');
  try {
    check(exported, sol, grd);
  } catch (e) {
    console.log(`FAILED ${exported}: the independent reader: ${e.message}`);
    failed = true;
  }
}
process.exit(failed ? 1 : 0);
