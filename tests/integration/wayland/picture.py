#!/usr/bin/python3
"""What a test reads in a screenshot.

  picture.py first A B X Y W H [GAP]   the box (x y w h) of the first thing,
      from the left, that differs between two pictures inside that region of
      a panel. A new tray item pushes what stands right of it (a clock)
      along: the item is the first run of changed columns, up to a gap of
      more than GAP columns (3) of background.
  picture.py shows PNG RRGGBB X Y [X Y ...]   whether each of those points
      is that colour, give or take what a compositor's blending and rounding
      change (a few units a channel).
  picture.py same PNG X0 Y0 X Y [X Y ...]   whether each of those points is
      the colour of the first, as closely."""
import subprocess
import sys


def rows(png, x, y, w, h):
    data = subprocess.run(["convert", png, "-crop", "%dx%d+%d+%d" % (w, h, x, y), "+repage", "-depth", "8", "rgb:-"],
                          check=True, capture_output=True).stdout
    return [data[r * w * 3:(r + 1) * w * 3] for r in range(h)]


def first(a, b, x, y, w, h, most_gap=3):
    x, y, w, h, most_gap = int(x), int(y), int(w), int(h), int(most_gap)
    before, after = rows(a, x, y, w, h), rows(b, x, y, w, h)
    changed = [[sum(abs(p - q) for p, q in zip(ra[c * 3:c * 3 + 3], rb[c * 3:c * 3 + 3])) > 90 for c in range(w)]
               for ra, rb in zip(before, after)]
    columns = [any(r[c] for r in changed) for c in range(w)]
    if not any(columns):
        return 1
    left = columns.index(True)
    right = left
    gap = 0
    for c in range(left, w):
        if columns[c]:
            right, gap = c, 0
        else:
            gap += 1
            if gap > most_gap:
                break
    lines = [r for r in range(h) if any(changed[r][left:right + 1])]
    print("%d %d %d %d" % (x + left, y + lines[0], right - left + 1, lines[-1] - lines[0] + 1))
    return 0


def shows(png, colour, *points):
    want = [int(colour[i:i + 2], 16) for i in (0, 2, 4)]
    for x, y in zip(points[::2], points[1::2]):
        got = rows(png, int(x), int(y), 1, 1)[0]
        if sum(abs(g - w) for g, w in zip(got, want)) > 24:
            return 1
    return 0


def same(png, x0, y0, *points):
    colour = "".join("%02x" % c for c in rows(png, int(x0), int(y0), 1, 1)[0])
    return shows(png, colour, *points)


if __name__ == "__main__":
    commands = {"first": first, "shows": shows, "same": same}
    sys.exit(commands[sys.argv[1]](*sys.argv[2:]) if sys.argv[1:2] and sys.argv[1] in commands else 2)
