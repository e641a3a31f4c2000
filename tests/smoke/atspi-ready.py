#!/usr/bin/python3
"""Waits until the session's accessibility bus and its registry answer.

    atspi-ready.py

A busy machine can take longer to start the bus and the registry than a client's first call
waits for; a client that gives up then never sees any program. Asking here first, with a long
limit per call and again after each refusal, lets the program and the client start on a bus
that is there.
"""
import sys
import time

import gi

gi.require_version('Gio', '2.0')
from gi.repository import Gio, GLib  # noqa: E402

LIMIT = 120.0
CALL_MS = 30000


def ask(what, call):
    deadline = time.monotonic() + LIMIT
    last = None
    while time.monotonic() < deadline:
        try:
            return call()
        except GLib.Error as error:
            last = error.message
            time.sleep(0.5)
    sys.exit('atspi: %s did not answer: %s' % (what, last))


def main():
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    address = ask('the accessibility bus', lambda: session.call_sync(
        'org.a11y.Bus', '/org/a11y/bus', 'org.a11y.Bus', 'GetAddress', None,
        GLib.VariantType.new('(s)'), Gio.DBusCallFlags.NONE, CALL_MS, None).unpack()[0])
    bus = ask('the accessibility bus\'s address', lambda: Gio.DBusConnection.new_for_address_sync(
        address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
        None, None))
    ask('the registry', lambda: bus.call_sync(
        'org.a11y.atspi.Registry', '/org/a11y/atspi/accessible/root', 'org.freedesktop.DBus.Peer', 'Ping', None,
        None, Gio.DBusCallFlags.NONE, CALL_MS, None))
    print('atspi: the accessibility bus answers')


if __name__ == '__main__':
    main()
