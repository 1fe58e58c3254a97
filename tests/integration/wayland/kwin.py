#!/usr/bin/python3
"""What a test asks of KWin over the session bus.

  kwin.py shot PNG      the whole workspace, through ScreenShot2 (KWin started
                        with KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1), in
                        KWin's logical pixels at every scale
  kwin.py windows LOG   every window as "active x y w h taskbar switcher class
                        caption", one a line (taskbar and switcher: whether
                        the task manager and the window switcher list it): a
                        script KWin runs prints them to its own log, LOG
  kwin.py panels LOG    every panel (a dock window) as "x y w h", one a line
  kwin.py popups LOG    every menu and tooltip a client shows, as "menu x y w h"
                        or "tooltip x y w h", one a line
"""
import os
import subprocess
import sys
import tempfile
import time


def shot(png):
    import dbus
    import threading
    read_end, write_end = os.pipe()
    chunks = []

    # KWin writes the picture while the call is out: read it as it comes,
    # or a big picture fills the pipe and KWin waits.
    def read():
        while True:
            data = os.read(read_end, 1 << 20)
            if not data:
                return
            chunks.append(data)

    # A daemon: should KWin never close its end, the script still ends.
    reader = threading.Thread(target=read, daemon=True)
    reader.start()
    # The bus keeps a copy of the writing end: dropped after the call, so
    # that the pipe ends once KWin has closed its own.
    pipe = dbus.types.UnixFd(write_end)
    os.close(write_end)
    try:
        reply = dbus.SessionBus().get_object("org.kde.KWin", "/org/kde/KWin/ScreenShot2").CaptureWorkspace(
            {"native-resolution": False}, pipe, dbus_interface="org.kde.KWin.ScreenShot2", timeout=30)
    except dbus.DBusException as e:
        print("ScreenShot2: %s" % e, file=sys.stderr)
        return 1
    finally:
        del pipe
    reader.join(30)
    if reader.is_alive():
        print("ScreenShot2: KWin did not finish writing the picture within 30 s", file=sys.stderr)
        return 1
    width, height, stride = int(reply["width"]), int(reply["height"]), int(reply["stride"])
    data = b"".join(chunks)
    # QImage's 32-bit formats lie in memory as B, G, R, A on this machine.
    rows = b"".join(data[r * stride:r * stride + width * 4] for r in range(height))
    with tempfile.NamedTemporaryFile(suffix=".bgra") as raw:
        raw.write(rows)
        raw.flush()
        subprocess.run(["convert", "-size", "%dx%d" % (width, height), "-depth", "8", "bgra:" + raw.name,
                        "-alpha", "off", png], check=True)
    return 0


WINDOWS = """
for (const w of workspace.clientList()) {
    if (w.desktopWindow || w.dock || !w.managed)
        continue;
    const g = w.frameGeometry;
    print(marker, w === workspace.activeClient, g.x, g.y, g.width, g.height, !w.skipTaskbar, !w.skipSwitcher,
          w.resourceClass || "-", w.caption);
}
"""

PANELS = """
for (const w of workspace.clientList()) {
    if (!w.dock)
        continue;
    const g = w.frameGeometry;
    print(marker, g.x, g.y, g.width, g.height);
}
"""

POPUPS = """
for (const w of workspace.clientList()) {
    if (!w.popupWindow)
        continue;
    const g = w.frameGeometry;
    print(marker, w.tooltip ? "tooltip" : "menu", g.x, g.y, g.width, g.height);
}
"""


def run_script(body, log):
    """Runs body in KWin, which prints each line it makes, after marker, to
    its own log; prints those lines."""
    import dbus
    marker = "script-%d-%d" % (os.getpid(), int(time.time() * 1000))
    with tempfile.NamedTemporaryFile("w", suffix=".js", delete=False) as f:
        f.write('const marker = "%s";\n%s\nprint(marker, "end");\n' % (marker, body))
        path = f.name
    scripting = None
    try:
        scripting = dbus.SessionBus().get_object("org.kde.KWin", "/Scripting")
        scripting.loadScript(path, marker, dbus_interface="org.kde.kwin.Scripting", signature="ss")
        scripting.start(dbus_interface="org.kde.kwin.Scripting")
        deadline = time.time() + 30
        while time.time() < deadline:
            with open(log, errors="replace") as f:
                lines = [l.split(marker, 1)[1].strip() for l in f if marker in l]
            if lines and lines[-1] == "end":
                for line in lines[:-1]:
                    print(line)
                return 0
            time.sleep(0.1)
        print("KWin ran no script", file=sys.stderr)
        return 1
    finally:
        if scripting is not None:
            try:
                scripting.unloadScript(marker, dbus_interface="org.kde.kwin.Scripting")
            except dbus.DBusException:
                pass
        os.unlink(path)


def windows(log):
    return run_script(WINDOWS, log)


def panels(log):
    return run_script(PANELS, log)


def popups(log):
    return run_script(POPUPS, log)


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    return {"shot": shot, "windows": windows, "panels": panels, "popups": popups}[argv[1]](*argv[2:])


if __name__ == "__main__":
    sys.exit(main(sys.argv))
