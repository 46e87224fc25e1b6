#!/usr/bin/env bash
# Registers Cadro with the desktop for the current user: a desktop entry that opens
# `cadro:` links (the account e-mails' links) with the given program, made the default
# handler of that scheme.
#   Usage: scripts/install-desktop-entry.sh [path to the cadro program]
# The program defaults to the release build's.
set -euo pipefail
cd "$(dirname "$0")/.."

program="$(realpath -m "${1:-build/release/Cadro/cadro}")"
case "$program" in
    *$'\n'*|*$'\r'*) echo "The program's path may not contain a line break." >&2; exit 2 ;;
esac
[ -x "$program" ] || echo "Note: $program is not built yet; links open it once it is." >&2

# The Exec key's quoting: the path in double quotes with ", `, $ and \ escaped, then the
# value's own escaping (\ doubled) and % doubled so it is not read as a field code.
quoted="$program"
quoted="${quoted//\\/\\\\}"
quoted="${quoted//\"/\\\"}"
quoted="${quoted//\`/\\\`}"
quoted="${quoted//\$/\\\$}"
quoted="\"$quoted\""
quoted="${quoted//\\/\\\\}"
quoted="${quoted//%/%%}"

applications="${XDG_DATA_HOME:-$HOME/.local/share}/applications"
mkdir -p "$applications"
entry="$applications/cadro.desktop"
# Passed through the environment: awk would read escapes in a -v value.
EXEC_VALUE="$quoted" awk '{ i = index($0, "@EXEC@"); if (i) $0 = substr($0, 1, i - 1) ENVIRON["EXEC_VALUE"] substr($0, i + 6); print }' \
    scripts/cadro.desktop.in >"$entry.tmp"
mv "$entry.tmp" "$entry"

# The default handler, in the user's mimeapps.list: any earlier choice for the scheme is
# replaced; the rest of the file is kept as it was.
config="${XDG_CONFIG_HOME:-$HOME/.config}"
mkdir -p "$config"
list="$config/mimeapps.list"
touch "$list"
awk -v line="x-scheme-handler/cadro=cadro.desktop" '
    /^\[/ { if (inDefaults && !done) { print line; done = 1 } inDefaults = ($0 == "[Default Applications]") }
    inDefaults && /^x-scheme-handler\/cadro=/ { next }
    { print }
    END {
        if (!done) {
            if (!inDefaults) print "[Default Applications]"
            print line
        }
    }' "$list" >"$list.tmp"
mv "$list.tmp" "$list"

command -v update-desktop-database >/dev/null && update-desktop-database -q "$applications" || true
echo "Installed $entry; cadro: links now open $program."
