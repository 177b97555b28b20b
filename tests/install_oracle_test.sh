#!/bin/bash
# scripts/install-oracle with a registry that refuses the connection: it
# must give up at once (no retries), name the registry and the reason, say
# how to install the reader by hand, and install nothing.
#   install_oracle_test.sh SCRIPT
set -u
script=$1
for tool in npm node; do
  command -v $tool >/dev/null 2>&1 || { echo "$tool is not installed (apt-get install npm): skipped"; exit 77; }
done
T=$(mktemp -d "${TMPDIR:-/tmp}/oracle.XXXXXX")
trap 'rm -rf "$T"' EXIT
failed=0
HOME=$T npm_config_registry=http://127.0.0.1:9/ "$script" "$T/oracle" > "$T/out" 2>&1
status=$?
[ $status = 1 ] || { echo "FAILED: status $status, not 1"; failed=1; }
for line in "The npm registry http://127.0.0.1:9/ cannot be reached (connect ECONNREFUSED 127.0.0.1:9):" \
    "the independent .puz and ipuz reader is not installed, and its checks will be skipped." \
    "  npm install --prefix $T/oracle --no-audit --no-fund @xwordly/xword-parser@1.0.5"; do
  grep -qxF -- "$line" "$T/out" || { echo "FAILED: no line: $line"; failed=1; }
done
[ ! -e "$T/oracle/node_modules" ] || { echo "FAILED: something was installed"; failed=1; }
[ $failed = 0 ] || cat "$T/out"
exit $failed
