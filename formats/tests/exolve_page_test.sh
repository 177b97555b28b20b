#!/bin/bash
# An Exolve export in the place where the setter pastes it: between the
# backticks of the template literal that Exolve's page hands to createExolve.
#   exolve_page_test.sh BIN_DIR
# Chromium loads that page; the page's own script then judges what the
# browser made of it: no text of the puzzle ran as script, the literal's
# value is the exported file byte for byte, no line holds what Exolve's
# reader takes for a comment, no clue begins as a linked clue does, and
# each title, setter and clue, shown as HTML as Exolve shows them, reads as
# the data file's text. Exolve's script itself is packaged neither for
# Debian nor for npm, so the page carries a createExolve of its own that
# keeps the text it is given. Without Chromium the test is skipped (77).
set -u
bin=$(cd "$1" && pwd)
browser=$(command -v chromium || command -v chromium-browser || true)
if [ -z "$browser" ]; then
  echo "Chromium not installed: the Exolve page is not loaded"
  exit 77
fi
T=$(mktemp -d "${TMPDIR:-/tmp}/exolve-page.XXXXXX")
trap 'rm -rf "$T"' EXIT
cd "$T" || exit 1

# Each text that the page or Exolve's reader could take for something else.
title='Title ${document.title=9} `x` \x41 </script>'
setter='Setter # x #'
clues=('${document.title=9} `tick` \x41' 'Press # to call' ', then more' '& more #' "~{Brief}~ it's .")
printf '5,3\n"%s","%s"\n' "$title" "$setter" > PAGE.GRD
printf 'ACROSS,"%s","AVE IT",1,1,1\nDOWN,"%s","ANT",1,1,1\nDOWN,"%s","EAR",3,1,2\n' \
  "${clues[0]}" "${clues[1]}" "${clues[2]}" >> PAGE.GRD
printf 'DOWN,"%s","TOE",5,1,3\nACROSS,"%s","TERSE",1,3,4\n' "${clues[3]}" "${clues[4]}" >> PAGE.GRD
"$bin/gridsmith" export PAGE.GRD page.exolve || { echo "the export failed"; exit 1; }

# As the page lists them: title, setter, the across clues, the down clues.
expected_shown=$(python3 -c 'import json, sys; print(json.dumps(sys.argv[1:]).replace("</", "<\\/"))' \
  "$title" "$setter" "${clues[0]}" "${clues[4]}" "${clues[1]}" "${clues[2]}" "${clues[3]}")
expected_text=$(python3 -c 'import json, sys; print(json.dumps(open(sys.argv[1]).read()).replace("</", "<\\/"))' page.exolve)
{
  printf '<!DOCTYPE html>\n<html><head><meta charset="utf-8"><title>Exolve page</title></head><body>\n'
  printf '<script>\nlet given = null;\nfunction createExolve(text) { given = text; }\n</script>\n'
  printf '<script>\ncreateExolve(`\n'
  cat page.exolve
  printf '`);\n</script>\n'
  cat <<EOF
<script>
const expectedText = $expected_text;
const expectedShown = $expected_shown;
const faults = [];
if (document.title !== 'Exolve page') faults.push('a text ran as script: the title is ' + document.title);
if (given === null) faults.push('the puzzle text broke the page');
else {
  if (given !== '\n' + expectedText) faults.push('the template literal changed the text: ' + JSON.stringify(given));
  const shown = [];
  const show = (html) => { const d = document.createElement('div'); d.innerHTML = html; return d.textContent; };
  for (const line of given.split('\n')) {
    if (/#(\s|$)/.test(line)) faults.push('Exolve reads a comment in: ' + line);
    let m = line.match(/^  exolve-(?:title|setter): (.*)$/);
    if (m) shown.push(show(m[1]));
    m = line.match(/^    \d+ (.*) \([0-9,-]+\)$/);
    if (m) {
      if (/^[,&.]/.test(m[1])) faults.push('Exolve reads a linked clue or a full stop in: ' + line);
      shown.push(show(m[1]));
    }
  }
  if (JSON.stringify(shown) !== JSON.stringify(expectedShown))
    faults.push('the page shows ' + JSON.stringify(shown) + ' for ' + JSON.stringify(expectedShown));
}
const p = document.createElement('p');
p.id = 'verdict';
p.textContent = faults.length ? 'FAULTS: ' + faults.join(' | ') : 'PASSED';
document.body.appendChild(p);
</script>
</body></html>
EOF
} > page.html

sandbox=""
[ "$(id -u)" = 0 ] && sandbox=--no-sandbox
timeout 60 "$browser" --headless $sandbox --disable-gpu --no-first-run --disable-background-networking \
  --disable-component-update --disable-sync --user-data-dir="$T/profile" --dump-dom "file://$T/page.html" \
  > dom.html 2> chromium.log || { echo "Chromium did not load the page: $(tail -3 chromium.log)"; exit 1; }
verdict=$(grep -o '<p id="verdict">[^<]*' dom.html | sed 's/<p id="verdict">//')
if [ "$verdict" != PASSED ]; then
  echo "${verdict:-the page gave no verdict}"
  exit 1
fi
echo "the Exolve page shows every text as it is"
