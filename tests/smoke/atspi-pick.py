#!/usr/bin/python3
"""Picks a profile in the running program through the accessibility bus alone.

    atspi-pick.py PID PROFILE

Finds the program's profile field (a combo box named "Profile:"), presses it, presses the
"Common Video" category in the menu that opens, selects PROFILE in the "Profiles" list and waits
until the field says PROFILE. Every wait is for an event of the program, bounded so that a broken
program fails instead of hanging.
"""
import sys
import time
import warnings

import gi

gi.require_version('Atspi', '2.0')
from gi.repository import Atspi  # noqa: E402

# Debian 12's bindings name the action calls of this library version deprecated; they are the
# ones it has.
warnings.simplefilter('ignore', DeprecationWarning)

LIMIT = 90.0


def wait_for(what, probe):
    deadline = time.monotonic() + LIMIT
    while time.monotonic() < deadline:
        try:
            found = probe()
        except gi.repository.GLib.Error:
            found = None
        if found:
            return found
        time.sleep(0.2)
    sys.exit('atspi: gave up waiting for %s' % what)


def walk(node, depth=0):
    if node is None or depth > 40:
        return
    yield node
    for i in range(node.get_child_count()):
        yield from walk(node.get_child_at_index(i), depth + 1)


def find(root, role, name):
    for node in walk(root):
        if node.get_role() == role and node.get_name() == name:
            return node
    return None


def act(node, wanted):
    action = node.get_action_iface()
    if action is None:
        sys.exit('atspi: %s "%s" offers no actions' % (node.get_role_name(), node.get_name()))
    names = [action.get_action_name(i) for i in range(action.get_n_actions())]
    for i, name in enumerate(names):
        if name.replace(' ', '').lower() in wanted:
            action.do_action(i)
            print('atspi: %s "%s": %s' % (node.get_role_name(), node.get_name(), name))
            return
    sys.exit('atspi: %s "%s" has actions %s, none of %s' % (node.get_role_name(), node.get_name(), names, wanted))


def program(pid):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def main():
    pid, profile = int(sys.argv[1]), sys.argv[2]
    Atspi.init()
    app = wait_for('the program on the bus', lambda: program(pid))
    field = wait_for('the profile field', lambda: find(app, Atspi.Role.COMBO_BOX, 'Profile:'))
    act(field, ('press', 'showmenu'))
    category = wait_for('the "Common Video" category', lambda: find(app, Atspi.Role.PUSH_BUTTON, 'Common Video'))
    act(category, ('press',))
    profiles = wait_for('the profile list', lambda: find(app, Atspi.Role.LIST, 'Profiles'))
    item = wait_for('the profile "%s"' % profile, lambda: find(profiles, Atspi.Role.LIST_ITEM, profile))
    act(item, ('toggle', 'select'))
    wait_for('the field to show "%s"' % profile, lambda: field.get_description() == profile)
    print('atspi: picked %s' % profile)


if __name__ == '__main__':
    main()
