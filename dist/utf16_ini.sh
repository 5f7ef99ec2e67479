#!/usr/bin/env bash
# Ships an INI file kept as UTF-8 text in the repository the way the program
# writes its own: UTF-16LE with a byte-order mark and CRLF line ends.
set -euo pipefail
in=$1
out=$2
mkdir -p "$(dirname "$out")"
{
  printf '\xff\xfe'
  sed 's/\r$//; s/$/\r/' "$in" | iconv -f UTF-8 -t UTF-16LE
} >"$out.tmp"
mv "$out.tmp" "$out"
