"""Pixel art of the defence tutorial: the guide's pointing glove and the swipe hint (a glove dragging along a
dotted trail). Drawn from letter templates in the text-grid format of defence_sprites."""
from defence_sprites import canvas, rows, sprite_text, stamp

INK = "1a1c2c"

# A white glove pointing down; the fingertip is the bottom middle.
POINTER = """
....kk..........
...kwwk.........
...kwwk.........
...kwwkkk.......
...kwwkwwkkk....
..kkwwkwwkwwkk..
.kwkwwwwwkwwkwk.
.kwwwwwwwwwwwwk.
.kwwwwwwwwwwwwk.
..kwwwwwwwwwwk..
..kwwwwwwwwwwk..
...kwwwwwwwwk...
....kwwwwwwk....
....kkkkkkkk....
....kccccccK....
....kkkkkkkk....
"""

# The swipe: a dotted trail up and to the right, the glove at its start.
TRAIL = """
..............yy
...........y..yy
................
........y.......
................
.....y..........
"""


def pointer():
    c = canvas(16, 16)
    stamp(c, POINTER)
    return rows(c[::-1])  # the glove points down at the tip


def swipe():
    c = canvas(24, 24)
    stamp(c, TRAIL, 8, 0)
    glove = canvas(16, 16)
    stamp(glove, POINTER)
    stamp(c, "\n".join(rows(glove[::-1])), 0, 8)
    return rows(c)


COLOURS = {"k": INK, "w": "f4f4f4", "c": "3b5dc9", "K": "29366f", "y": "ffcd75"}


def sprite_files():
    return {
        "def_tut_pointer.txt": sprite_text("def_tut_pointer", [pointer()], COLOURS, pivot=(0.5, 0)),
        "def_tut_swipe.txt": sprite_text("def_tut_swipe", [swipe()], COLOURS),
    }
