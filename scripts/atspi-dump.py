#!/usr/bin/python3
"""Lists what an assistive tool sees of a running program through AT-SPI: one line per element,
indented by depth, with its role, its name and, after "--", its description.

    scripts/atspi-dump.py [PROGRAM] [--unnamed]

PROGRAM is the application's name as AT-SPI lists it (default "vemo"). With --unnamed only the
interactive elements without a name are listed, and the exit status is 1 when there is one.
Needs python3-pyatspi and a session bus with the AT-SPI registry; Qt programs register with it
when QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 is set or a screen reader runs."""

import sys

import pyatspi

INTERACTIVE = {
    pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX,
    pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY,
    pyatspi.ROLE_PASSWORD_TEXT, pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_SPIN_BUTTON,
    pyatspi.ROLE_LIST, pyatspi.ROLE_TREE, pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_TABLE,
    pyatspi.ROLE_PAGE_TAB, pyatspi.ROLE_MENU, pyatspi.ROLE_MENU_ITEM,
    pyatspi.ROLE_CHECK_MENU_ITEM, pyatspi.ROLE_SLIDER, pyatspi.ROLE_TABLE_COLUMN_HEADER,
    pyatspi.ROLE_FRAME, pyatspi.ROLE_DIALOG, pyatspi.ROLE_WINDOW,
}
MAX_DEPTH = 40


def walk(node, depth, unnamed_only, found):
    if node is None or depth > MAX_DEPTH:
        return
    try:
        role = node.getRole()
        name = node.name or ""
        description = node.description or ""
    except Exception:  # an element that went away while we looked
        return
    unnamed = role in INTERACTIVE and not name.strip()
    if unnamed:
        found.append(node)
    if unnamed or not unnamed_only:
        line = "  " * depth + "[%s] %s" % (node.getRoleName(), repr(name))
        if description:
            line += " -- " + repr(description)
        print(line)
    for index in range(node.childCount):
        try:
            child = node.getChildAtIndex(index)
        except Exception:
            continue
        walk(child, depth + 1, unnamed_only, found)


def main():
    args = [arg for arg in sys.argv[1:] if not arg.startswith("--")]
    unnamed_only = "--unnamed" in sys.argv
    program = args[0] if args else "vemo"
    desktop = pyatspi.Registry.getDesktop(0)
    found = []
    apps = [app for app in desktop if app is not None and app.name == program]
    if not apps:
        print("no application named %r on the bus" % program, file=sys.stderr)
        return 2
    for app in apps:
        walk(app, 0, unnamed_only, found)
    return 1 if unnamed_only and found else 0


if __name__ == "__main__":
    sys.exit(main())
