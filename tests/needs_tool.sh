#!/bin/sh
# Runs a test that needs a tool, or skips it (status 77) naming the tool and
# the Debian package that brings it:
#   needs_tool.sh TOOL PACKAGE COMMAND [ARGUMENT...]
# Looked up when the test runs, not when the build is configured, so a tool
# installed later is used at once.
tool=$1 package=$2
shift 2
if ! command -v "$tool" >/dev/null 2>&1; then
  echo "$tool is not installed (apt-get install $package): skipped"
  exit 77
fi
exec "$@"
