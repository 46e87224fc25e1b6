#!/usr/bin/env bash
# The desktop entry install: the Exec key quotes an awkward program path so that a
# launcher gets it back exactly, and the user's mimeapps.list gains the cadro: handler
# in place of an earlier one, keeping everything else.
set -euo pipefail
script="$1"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir -p "$home/.config"
printf '[Added Associations]\nfoo=bar.desktop\n[Default Applications]\nx-scheme-handler/cadro=old.desktop\ntext/plain=editor.desktop\n' \
    >"$home/.config/mimeapps.list"
HOME="$home" XDG_DATA_HOME= XDG_CONFIG_HOME= bash "$script" '/opt/my apps/a"b$c%d\e`f/cadro' >/dev/null 2>&1

entry="$home/.local/share/applications/cadro.desktop"
grep -qx 'MimeType=x-scheme-handler/cadro;' "$entry" || fail "no scheme in the entry"
exec_line="$(grep '^Exec=' "$entry")"
[ "$exec_line" = 'Exec="/opt/my apps/a\\"b\\$c%%d\\\\e\\`f/cadro" %u' ] || fail "Exec is $exec_line"

expected='[Added Associations]
foo=bar.desktop
[Default Applications]
text/plain=editor.desktop
x-scheme-handler/cadro=cadro.desktop'
[ "$(cat "$home/.config/mimeapps.list")" = "$expected" ] || fail "mimeapps.list is: $(cat "$home/.config/mimeapps.list")"

# Installing again keeps one handler line.
HOME="$home" bash "$script" /usr/bin/cadro >/dev/null 2>&1
[ "$(grep -c 'x-scheme-handler/cadro=' "$home/.config/mimeapps.list")" = 1 ] || fail "handler listed twice"
