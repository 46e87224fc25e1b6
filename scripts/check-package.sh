#!/usr/bin/env bash
# Builds the Debian package and checks it as a user's machine would meet it: the files in
# their standard places, dependencies that apt resolves and that name no -dev package,
# and the packaged program, unpacked into a throwaway root, showing its bar under Xvfb
# against the local service (scripts/with-test-services.sh). The machine's own system is
# left untouched, so several checks may run at once.
set -euo pipefail
cd "$(dirname "$0")/.."

fail() { echo "check-package: $*" >&2; exit 1; }

# The local service listens on a port picked now and baked into the package as its
# production address; the program never honours an address given at launch.
port="$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
address="http://127.0.0.1:$port"
deb="$(bash scripts/package.sh --api-base "$address" | tail -n 1)"
[ -f "$deb" ] || fail "no package was built"

contents="$(dpkg-deb -c "$deb" | awk '{print $6}')"
for path in ./usr/bin/cadro ./usr/share/applications/cadro.desktop \
            ./usr/share/icons/hicolor/scalable/apps/cadro.svg ./usr/share/doc/cadro/copyright; do
    grep -qx "$path" <<<"$contents" || fail "$path is missing from the package"
done
depends="$(dpkg-deb -f "$deb" Depends)"
[ -n "$depends" ] || fail "the package names no dependency"
grep -q -- '-dev\b' <<<"$depends" && fail "a development package among the dependencies: $depends"
apt-get install --simulate -qq "./$deb" >/dev/null || fail "apt cannot resolve the package's dependencies"

root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
grep -qx 'MimeType=x-scheme-handler/cadro;' "$root/usr/share/applications/cadro.desktop" \
    || fail "the desktop entry does not open cadro: links"
grep -qx 'Exec=cadro %u' "$root/usr/share/applications/cadro.desktop" \
    || fail "the desktop entry does not start the installed program"

# The local service of the test build when there is one (scripts/test.sh), else built here.
service=build/asan/tests/support/fake/cadro-fake-service
if [ ! -x "$service" ]; then
    cmake --build build/package --target cadro-fake-service >/dev/null
    service=build/package/tests/support/fake/cadro-fake-service
fi
bash scripts/with-test-services.sh bash scripts/run-packaged.sh "$root/usr/bin/cadro" "$service" "$port" \
    build/package/installed-bar.png
echo "The package is sound: $deb"
