#!/usr/bin/python3
"""What a test asks of GNOME Shell over the session bus.

  gnome.py pointer    a pointer and keyboard through Mutter's remote desktop,
                      fed the commands of pointer.c on stdin ("move X Y",
                      "down B", "up B"), "double B" (a double click) and
                      "key KEYSYM", each answered "ok"
  gnome.py shot PNG   the whole screen, through the shell's screenshot service
  gnome.py windows    every window as "focused title", one a line
  gnome.py overview   "true" while the shell shows its overview, else "false"

The shell answers screenshots and window lists only to a few bus names of its
own desktop (the portal's): the test takes one of them on its private bus.
"""
import sys
import time

ALLOWED_NAME = "org.freedesktop.impl.portal.desktop.gnome"
BUTTONS = {"1": 0x110, "2": 0x112, "3": 0x111}  # BTN_LEFT, BTN_MIDDLE, BTN_RIGHT


def bus():
    import dbus
    return dbus.SessionBus()


def pointer(width, height):
    import dbus
    b = bus()
    desktop = b.get_object("org.gnome.Mutter.RemoteDesktop", "/org/gnome/Mutter/RemoteDesktop")
    path = desktop.CreateSession(dbus_interface="org.gnome.Mutter.RemoteDesktop")
    session = dbus.Interface(b.get_object("org.gnome.Mutter.RemoteDesktop", path),
                             "org.gnome.Mutter.RemoteDesktop.Session")
    session.Start()
    print("ok", flush=True)
    for line in sys.stdin:
        words = line.split()
        if words[0] == "move":
            # Motion without a screen cast stream is relative only: into a
            # corner first, then to the point (it is not accelerated). The
            # bottom one: crossing the top bar with a menu open would open
            # the menu of what the pointer passes over instead.
            session.NotifyPointerMotionRelative(-100000.0, 100000.0)
            session.NotifyPointerMotionRelative(float(words[1]), float(words[2]) - (int(height) - 1))
        elif words[0] in ("down", "up"):
            session.NotifyPointerButton(BUTTONS[words[1]], words[0] == "down")
        elif words[0] == "double":
            # Both clicks inside the double-click time, whatever the test's pace.
            for pressed in (True, False, True, False):
                session.NotifyPointerButton(BUTTONS[words[1]], pressed)
        elif words[0] == "key":
            keysym = int(words[1], 0)
            session.NotifyKeyboardKeysym(keysym, True)
            session.NotifyKeyboardKeysym(keysym, False)
        else:
            print("unknown command %s" % line, file=sys.stderr)
            return 2
        # A call that answers after the events: they are in.
        b.get_object("org.gnome.Shell", "/org/gnome/Shell").Get(
            "org.gnome.Shell", "ShellVersion", dbus_interface="org.freedesktop.DBus.Properties")
        print("ok", flush=True)
    session.Stop()
    return 0


def allowed(call):
    """Runs call under the allowed name; the shell learns who owns it a moment
    after the name is taken, so a refusal is tried again for a while."""
    import dbus
    b = bus()
    if b.request_name(ALLOWED_NAME, dbus.bus.NAME_FLAG_DO_NOT_QUEUE) not in (
            dbus.bus.REQUEST_NAME_REPLY_PRIMARY_OWNER, dbus.bus.REQUEST_NAME_REPLY_ALREADY_OWNER):
        print("%s is taken" % ALLOWED_NAME, file=sys.stderr)
        return None
    deadline = time.time() + 20
    while True:
        try:
            return call(b)
        except dbus.DBusException as e:
            if "AccessDenied" not in e.get_dbus_name() or time.time() > deadline:
                print(e, file=sys.stderr)
                return None
            time.sleep(0.2)


def shot(png):
    def take(b):
        return b.get_object("org.gnome.Shell.Screenshot", "/org/gnome/Shell/Screenshot").Screenshot(
            False, False, png, dbus_interface="org.gnome.Shell.Screenshot")
    reply = allowed(take)
    return 0 if reply and reply[0] else 1


def windows():
    def get(b):
        return b.get_object("org.gnome.Shell.Introspect", "/org/gnome/Shell/Introspect").GetWindows(
            dbus_interface="org.gnome.Shell.Introspect")
    reply = allowed(get)
    if reply is None:
        return 1
    for properties in reply.values():
        print("%s %s" % ("true" if properties.get("has-focus") else "false", properties.get("title", "")))
    return 0


def overview():
    shown = bus().get_object("org.gnome.Shell", "/org/gnome/Shell").Get(
        "org.gnome.Shell", "OverviewActive", dbus_interface="org.freedesktop.DBus.Properties")
    print("true" if shown else "false")
    return 0


def main(argv):
    commands = {"pointer": pointer, "shot": shot, "windows": windows, "overview": overview}
    if len(argv) < 2 or argv[1] not in commands:
        print(__doc__, file=sys.stderr)
        return 2
    return commands[argv[1]](*argv[2:])


if __name__ == "__main__":
    sys.exit(main(sys.argv))
