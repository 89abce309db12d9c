#!/bin/sh
# The manual page as it is installed: mandoc's lint and groff's warnings
# (with tables) have nothing to say, and its title line carries the build's
# version.
#   check_manual.sh PAGE VERSION
# Exits 77 (skipped) when neither mandoc nor groff is installed.
page=$1 version=$2
status=0
if ! command -v mandoc >/dev/null && ! command -v groff >/dev/null; then
    echo "skipped: neither mandoc nor groff is installed (Debian packages mandoc, groff-base)"
    exit 77
fi
if command -v mandoc >/dev/null; then
    out=$(mandoc -Tlint "$page" 2>&1)
    [ -z "$out" ] || { echo "mandoc -Tlint:"; echo "$out"; status=1; }
else
    echo "mandoc is not installed: its lint is left out"
fi
if command -v groff >/dev/null; then
    out=$(groff -ww -t -man -Tutf8 -z "$page" 2>&1)
    [ -z "$out" ] || { echo "groff -ww:"; echo "$out"; status=1; }
else
    echo "groff is not installed: its warnings are left out"
fi
title=$(grep -m 1 '^\.TH ' "$page")
echo "$title" | grep -q "^\.TH BANNERIX 1 [0-9-]* \"bannerix $version\" " ||
    { echo "the title line is not version $version: $title"; status=1; }
exit $status
