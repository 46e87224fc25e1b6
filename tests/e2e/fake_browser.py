#!/usr/bin/env python3
"""The browser of the end-to-end sign-ins, run by the application with one address.

Appends the address, one a line, to the file named by CADRO_FAKE_BROWSER_LOG. An http
address on this machine (the local identity provider) is also followed as a browser
would, redirects included, and the page it lands on is left alone; other addresses are
only recorded, since the tests reach no other machine.
"""
import os
import sys
import urllib.parse
import urllib.request


def main():
    if len(sys.argv) != 2:
        print("usage: fake_browser.py <address>", file=sys.stderr)
        return 2
    address = sys.argv[1]
    log = os.environ.get("CADRO_FAKE_BROWSER_LOG")
    if not log:
        print("fake_browser.py: CADRO_FAKE_BROWSER_LOG is not set", file=sys.stderr)
        return 2
    with open(log, "a", encoding="utf-8") as out:
        out.write(address + "\n")
    parsed = urllib.parse.urlsplit(address)
    if parsed.scheme == "http" and parsed.hostname in ("127.0.0.1", "localhost"):
        # Straight to the loopback, whatever proxy the environment names.
        opener = urllib.request.build_opener(urllib.request.ProxyHandler({}))
        with opener.open(address, timeout=20) as page:
            page.read()
    return 0


if __name__ == "__main__":
    sys.exit(main())
