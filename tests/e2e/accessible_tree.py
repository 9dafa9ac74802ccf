#!/usr/bin/python3
# Prints what assistive technology sees of one running program: every object of its accessible tree as a line of
# JSON, read through AT-SPI from the accessibility bus of the current session.
import json
import sys
import time

import pyatspi


def text_of(node):
    try:
        text = node.queryText()
    except NotImplementedError:
        return None
    return text.getText(0, -1)


def states_of(node):
    states = node.getState()
    return sorted(pyatspi.stateToString(s) for s in states.getStates())


def walk(node, depth, out):
    out.append(
        {
            "depth": depth,
            "role": node.getRoleName(),
            "name": node.name,
            "description": node.description,
            "text": text_of(node),
            "states": states_of(node),
        }
    )
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is not None:
            walk(child, depth + 1, out)


def find_application(name, timeout):
    deadline = time.monotonic() + timeout
    while True:
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            application = desktop.getChildAtIndex(index)
            if application is not None and application.name == name:
                return application
        if time.monotonic() > deadline:
            return None
        time.sleep(0.2)


def main():
    if len(sys.argv) != 2:
        print("usage: accessible_tree.py APPLICATION-NAME", file=sys.stderr)
        return 2
    application = find_application(sys.argv[1], 10.0)
    if application is None:
        print("no application named %s on the accessibility bus" % sys.argv[1], file=sys.stderr)
        return 1
    out = []
    walk(application, 0, out)
    for node in out:
        print(json.dumps(node))
    return 0


if __name__ == "__main__":
    sys.exit(main())
