#!/usr/bin/python3
"""Reads the desktop program's accessible tree over AT-SPI, as a screen reader does.

  accessibility_probe.py unnamed PID   every showing focusable object without a name; exit 1 if any
  accessibility_probe.py focused PID   the name of the object that has the keyboard focus
  accessibility_probe.py names PID     every showing named object: role, then name
"""
import sys
import time

import pyatspi

WALK_LIMIT = 5000


def application(pid, seconds=15):
    """The program's accessible application, once it has registered."""
    deadline = time.monotonic() + seconds
    while True:
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            app = desktop.getChildAtIndex(index)
            try:
                if app is not None and app.get_process_id() == pid:
                    return app
            except Exception:
                continue
        if time.monotonic() >= deadline:
            return None
        time.sleep(0.2)


def walk(node, path=""):
    """Every showing object under node, with a path of role names."""
    stack = [(node, path)]
    seen = 0
    while stack and seen < WALK_LIMIT:
        current, where = stack.pop()
        seen += 1
        try:
            states = current.getState()
            role = current.getRoleName()
            count = current.childCount
        except Exception:
            continue
        here = f"{where}/{role}"
        if states.contains(pyatspi.STATE_SHOWING) or where == "":
            yield current, states, here
        for index in reversed(range(count)):
            try:
                child = current.getChildAtIndex(index)
            except Exception:
                continue
            if child is not None:
                stack.append((child, here))


def main(argv):
    if len(argv) != 3 or argv[1] not in ("unnamed", "focused", "names"):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    app = application(int(argv[2]))
    if app is None:
        print(f"no accessible application with process id {argv[2]}", file=sys.stderr)
        return 1
    if argv[1] == "unnamed":
        unnamed = 0
        focusable = 0
        for node, states, path in walk(app):
            if not states.contains(pyatspi.STATE_FOCUSABLE):
                continue
            focusable += 1
            if not (node.name or "").strip():
                unnamed += 1
                print(f"unnamed: {path}")
        print(f"{focusable} focusable, {unnamed} without a name")
        return 1 if unnamed or not focusable else 0
    if argv[1] == "focused":
        for node, states, _ in walk(app):
            if states.contains(pyatspi.STATE_FOCUSED):
                print(node.name)
                return 0
        return 1
    for node, _, _ in walk(app):
        if (node.name or "").strip():
            print(f"{node.getRoleName()}\t{node.name}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
