#!/usr/bin/python3
"""Drives one running application as a user would: finds its controls by their accessible
names over AT-SPI and clicks them with xdotool.

    atspi_driver.py PID [--timeout SECONDS]

Reads one command a line on standard input and answers each with one line:
    click NAME    waits for a control called NAME (before a text of that name) to
                  show, stay in place and take input, then clicks its middle -> "ok X Y"
    rightclick NAME   the same with the right button                     -> "ok X Y"
    key KEYSYM    presses a key (Escape) in the window with the focus     -> "ok"
    wait NAME     waits for something called NAME on screen               -> "ok X Y W H"
    gone NAME     waits until nothing called NAME is on screen            -> "ok"
    text NAME     the names shown inside NAME, " | " between them         -> "ok TEXT"
    controls      every control that shows (buttons, toggles, sliders, fields, menu
                  items) as JSON: role, name, states, extents, a slider's range
                                                                          -> "ok [...]"
    value NAME    the value, range and text a control gives                -> "ok {...}"
    setvalue NAME >> NUMBER   sets a control's value as an assistive technology does
    field NAME    the role of the text field NAME and the text its text interface gives,
                  " | " between them                                      -> "ok ROLE | TEXT"
    listen        starts keeping the text that the application's change events say was
                  inserted                                                -> "ok"
    heard         what was kept so far, " | " between the texts          -> "ok TEXTS"
A NAME may be a path, "Outer >> Inner": Inner searched only inside Outer.
Any failure answers "error REASON" and the driver reads on. Waits are bounded by the
timeout (10 s by default); the application answers AT-SPI only while its event loop runs,
so its side keeps the loop turning while it waits for the answer.
"""
import json
import subprocess
import sys
import time

import pyatspi
from gi.repository import Atspi, GLib

SEPARATOR = " >> "
POLL_SECONDS = 0.05


def normalised(text):
    return " ".join((text or "").split())


def showing(node):
    try:
        states = node.getState()
    except Exception:
        return False
    return states.contains(pyatspi.STATE_SHOWING) and states.contains(pyatspi.STATE_VISIBLE)


def children(node):
    try:
        count = node.childCount
    except Exception:
        return []
    found = []
    for i in range(count):
        try:
            child = node.getChildAtIndex(i)
        except Exception:
            child = None
        if child is not None:
            found.append(child)
    return found


def shown_nodes(root):
    """Every node under root (root excluded) that shows, depth first; a hidden node hides
    what it holds."""
    for child in children(root):
        if not showing(child):
            continue
        yield child
        yield from shown_nodes(child)


def name_of(node):
    try:
        return normalised(node.name)
    except Exception:
        return ""


# The roles a user acts on: each must have a name and tell its state.
CONTROL_ROLES = {
    "push button", "toggle button", "check box", "radio button", "slider", "spin button",
    "text", "entry", "password text", "menu item", "check menu item", "radio menu item",
    "page tab", "combo box", "switch",
}


def role_of(node):
    try:
        return node.getRoleName()
    except Exception:
        return ""


def state_names(node):
    states = node.getState()
    return [name for name, state in (("checked", pyatspi.STATE_CHECKED), ("checkable", pyatspi.STATE_CHECKABLE),
                                     ("enabled", pyatspi.STATE_ENABLED), ("sensitive", pyatspi.STATE_SENSITIVE),
                                     ("focused", pyatspi.STATE_FOCUSED), ("selected", pyatspi.STATE_SELECTED))
            if states.contains(state)]


def value_of(node):
    """A control's value and range, and the text its text interface gives."""
    found = {}
    try:
        value = node.queryValue()
        found.update(minimum=value.minimumValue, maximum=value.maximumValue, current=value.currentValue)
    except NotImplementedError:
        pass
    try:
        text = node.queryText()
        found["text"] = text.getText(0, -1)
    except NotImplementedError:
        pass
    return found


def extents(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


class Driver:
    def __init__(self, pid, timeout):
        self.pid = pid
        self.timeout = timeout
        self.inserted = []

    def on_text_changed(self, event):
        try:
            if event.source.get_process_id() != self.pid or not event.type.endswith(":insert"):
                return
        except Exception:
            return
        self.inserted.append(str(event.any_data))

    def application(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in children(desktop):
            try:
                if app.get_process_id() == self.pid:
                    return app
            except Exception:
                continue
        return None

    def find(self, path, acts=False):
        """The first shown node at the end of the path, or None. With `acts`, a control
        comes before a text of the same name (a field named as its heading), as a user
        clicks what acts."""
        app = self.application()
        if app is None:
            return None
        # What the application said since the last look (names, states) is read afresh.
        Atspi.Accessible.clear_cache(app)
        scopes = [app]
        for step in path:
            matches = []
            for scope in scopes:
                matches.extend(n for n in shown_nodes(scope) if name_of(n) == step)
            if not matches:
                return None
            scopes = matches
        if acts:
            scopes.sort(key=lambda node: role_of(node) not in CONTROL_ROLES)
        for node in scopes:
            try:
                x, y, w, h = extents(node)
            except Exception:
                # Gone while we looked (a page leaving): as if never found.
                continue
            if w > 0 and h > 0:
                return node
        return None

    def shown_names(self):
        """What shows now, for the text of a failure."""
        app = self.application()
        if app is None:
            return "the application is not on the AT-SPI bus"
        names = [name_of(n) for n in shown_nodes(app)]
        return "shown: " + " | ".join(n for n in names if n)[:1500]

    def not_shown(self, argument):
        return "error not shown: %s; %s" % (argument, self.shown_names())

    def poll(self, done):
        deadline = time.monotonic() + self.timeout
        while True:
            # Lets the library take in the application's events.
            while GLib.MainContext.default().iteration(False):
                pass
            try:
                result = done()
            except Exception:
                # The tree changed under the look (a page replaced): look again.
                result = None
            if result:
                return result
            if time.monotonic() > deadline:
                return None
            time.sleep(POLL_SECONDS)

    def answer(self, line):
        verb, _, argument = line.partition(" ")
        path = [normalised(step) for step in argument.split(SEPARATOR)]
        if verb == "listen":
            pyatspi.Registry.registerEventListener(self.on_text_changed, "object:text-changed")
            return "ok"
        if verb == "heard":
            while GLib.MainContext.default().iteration(False):
                pass
            return "ok " + " | ".join(self.inserted)
        if not argument.strip() and verb != "controls":
            return "error no name given"
        if verb == "wait":
            node = self.poll(lambda: self.find(path))
            if node is None:
                return self.not_shown(argument)
            return "ok %d %d %d %d" % extents(node)
        if verb == "controls":
            app = self.application()
            if app is None:
                return "error the application is not on the AT-SPI bus"
            Atspi.Accessible.clear_cache(app)
            found = []
            for node in shown_nodes(app):
                try:
                    role = node.getRoleName()
                    if role not in CONTROL_ROLES:
                        continue
                    entry = {"role": role, "name": name_of(node), "states": state_names(node),
                             "extents": list(extents(node))}
                    if role == "slider":
                        entry.update(value_of(node))
                    found.append(entry)
                except Exception:
                    continue  # gone while we looked
            return "ok " + json.dumps(found)
        if verb == "value":
            node = self.poll(lambda: self.find(path, acts=True))
            if node is None:
                return self.not_shown(argument)
            return "ok " + json.dumps(value_of(node))
        if verb == "setvalue":
            # "setvalue NAME >> NUMBER": the value set as an assistive technology sets it.
            node = self.poll(lambda: self.find(path[:-1]))
            if node is None:
                return self.not_shown(argument)
            node.queryValue().currentValue = float(path[-1])
            return "ok"
        if verb == "key":
            # One key (an X keysym: Escape, Return) to the window with the focus.
            run = subprocess.run(["xdotool", "key", argument.strip()], capture_output=True, text=True, timeout=10)
            if run.returncode != 0:
                return "error xdotool: " + normalised(run.stderr)
            return "ok"
        if verb in ("click", "rightclick"):
            # A control still moving (a card sliding in, a row changing) is clicked only
            # once its place holds between two looks, and only once it takes input: a page
            # coming in takes no clicks until it is in place, and the last pixels of its
            # spring can hold still between two looks on a busy machine.
            last = []

            def settled():
                node = self.find(path, acts=True)
                if node is None:
                    return None
                box = extents(node)
                steady = bool(last) and last[-1] == box
                last.append(box)
                takes_input = {"enabled", "sensitive"} <= set(state_names(node))
                return node if steady and takes_input else None

            node = self.poll(settled)
            if node is None:
                return self.not_shown(argument)
            x, y, w, h = extents(node)
            cx, cy = x + w // 2, y + h // 2
            button = "3" if verb == "rightclick" else "1"
            run = subprocess.run(["xdotool", "mousemove", str(cx), str(cy), "click", button],
                                 capture_output=True, text=True, timeout=10)
            if run.returncode != 0:
                return "error xdotool: " + normalised(run.stderr)
            return "ok %d %d" % (cx, cy)
        if verb == "gone":
            if self.poll(lambda: self.find(path) is None) is None:
                return "error still shown: " + argument
            return "ok"
        if verb == "field":
            node = self.poll(lambda: self.find(path))
            if node is None:
                return self.not_shown(argument)
            return "ok %s | %s" % (node.getRoleName(), node.queryText().getText(0, -1))
        if verb == "text":
            node = self.poll(lambda: self.find(path))
            if node is None:
                return self.not_shown(argument)
            names = [name_of(n) for n in shown_nodes(node)]
            return "ok " + " | ".join(n for n in names if n)
        return "error unknown command: " + verb


def main():
    if len(sys.argv) < 2:
        print("usage: atspi_driver.py PID [--timeout SECONDS]", file=sys.stderr)
        return 2
    pid = int(sys.argv[1])
    timeout = 10.0
    if len(sys.argv) >= 4 and sys.argv[2] == "--timeout":
        timeout = float(sys.argv[3])
    driver = Driver(pid, timeout)
    print("ready", flush=True)
    for line in sys.stdin:
        line = line.rstrip("\n")
        if not line:
            continue
        try:
            reply = driver.answer(line)
        except Exception as failure:  # a dead node, a lost bus: reported, never fatal
            reply = "error " + normalised("%s: %s" % (type(failure).__name__, failure))
        print(reply, flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
