#!/usr/bin/python3
"""Converts the whole list in the running program through the accessibility bus.

    atspi-batch.py PID PROFILE      (TC_ATSPI_HOME: the program's home; TC_ATSPI_SHOTS: a folder
                                     for screenshots, optional)

Picks PROFILE as atspi-pick.py does, gives the list the focus, selects every row with Ctrl+A,
presses "Start Convert", and waits until every row's status says "Done: " and every output is in
the output folder (the home's Videos folder, the default). Takes a picture of the list while the batch runs and of the summary
box, then presses its OK.
"""
import importlib.machinery
import os
import subprocess
import sys

import gi

gi.require_version('Atspi', '2.0')
from gi.repository import Atspi  # noqa: E402

here = os.path.dirname(os.path.abspath(__file__))
pick = importlib.machinery.SourceFileLoader('atspi_pick', os.path.join(here, 'atspi-pick.py')).load_module()


def shot(name):
    folder = os.environ.get('TC_ATSPI_SHOTS')
    if folder:
        os.makedirs(folder, exist_ok=True)
        subprocess.run(['import', '-window', 'root', os.path.join(folder, name)], check=False)


def cells(table, column):
    return [table.get_accessible_at(row, column) for row in range(table.get_n_rows())]


def main():
    pid, profile = int(sys.argv[1]), sys.argv[2]
    home = os.environ['TC_ATSPI_HOME']
    sys.argv = [sys.argv[0], str(pid), profile]
    pick.main()
    app = pick.program(pid)
    files = pick.wait_for('the list', lambda: pick.find(app, Atspi.Role.TABLE, 'Files'))
    table = files.get_table_iface()
    rows = pick.wait_for('the rows', lambda: table.get_n_rows() >= 3 and table.get_n_rows())
    print('atspi: %d rows' % rows)
    # A click on the first row's name gives the list the keyboard, as a user's would.
    box = table.get_accessible_at(0, 1).get_component_iface().get_extents(Atspi.CoordType.SCREEN)
    subprocess.run(['xdotool', 'mousemove', str(box.x + box.width // 2), str(box.y + box.height // 2), 'click', '1'],
                   check=True)
    pick.wait_for('the list to have the focus', lambda: files.get_state_set().contains(Atspi.StateType.FOCUSED))
    subprocess.run(['xdotool', 'key', 'ctrl+a'], check=True)
    pick.wait_for('every row selected', lambda: table.get_n_selected_rows() == rows)
    start = pick.wait_for('the start button', lambda: pick.find(app, Atspi.Role.PUSH_BUTTON, 'Start Convert'))
    pick.act(start, ('press', 'click'))
    status_column = table.get_n_columns() - 1
    pick.wait_for('the batch to run', lambda: any(c.get_name().startswith('Converting') for c in cells(table, status_column)))
    shot('batch-running.png')
    box = pick.wait_for('the summary box', lambda: pick.find(app, Atspi.Role.ALERT, 'Convert Finished') or
                        pick.find(app, Atspi.Role.DIALOG, 'Convert Finished'))
    statuses = [c.get_name() for c in cells(table, status_column)]
    print('atspi: statuses %s' % statuses)
    if not all(s.startswith('Done: ') for s in statuses):
        sys.exit('atspi: not every row is done: %s' % statuses)
    for s in statuses:
        output = os.path.join(home, 'Videos', s[len('Done: '):])
        if not os.path.isfile(output) or os.path.getsize(output) == 0:
            sys.exit('atspi: no output %s' % output)
    shot('batch-summary.png')
    ok = pick.wait_for('the box\'s OK', lambda: pick.find(box, Atspi.Role.PUSH_BUTTON, 'OK'))
    pick.act(ok, ('press', 'click'))
    shot('batch-after.png')
    print('atspi: converted %d files' % rows)


if __name__ == '__main__':
    main()
