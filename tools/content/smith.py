"""The blacksmith's pictures: the forge with its fire, the anvil, and the frames of its lists.

Drawn from small shapes in the shared palette, with the castle's canvas and colour letters.
"""
from castle import COLOURS, Canvas, grid_text


def forge_frame(flicker):
    """A stone furnace with a glowing mouth, a chimney, and the anvil in front of it."""
    c = Canvas(48, 32)
    c.rect(16, 0, 10, 6, "G")              # chimney
    c.rect(17, 1, 8, 5, "g")
    c.box(4, 5, 34, 22, "g", "k")          # the furnace's stones
    for y in range(7, 26, 4):
        off = 0 if (y // 4) % 2 else 4
        for x in range(5 + off, 37, 8):
            c.rect(x, y, 1, 3, "G")
        c.rect(5, y + 3, 32, 1, "G")
    c.box(11, 12, 20, 14, "D", "k")        # the mouth
    c.rect(12, 18, 18, 7, "R")
    c.rect(13, 20 - flicker, 16, 5 + flicker, "o")
    for x in range(14, 29, 3):
        c.rect(x, 16 + (x + flicker) % 3, 2, 6, "y")
    c.rect(16, 21, 10, 3, "w" if flicker else "y")
    # The anvil.
    c.rect(26, 24, 18, 2, "k")
    c.rect(27, 22, 16, 3, "G")
    c.rect(28, 22, 14, 1, "g")
    c.rect(23, 22, 4, 2, "G")
    c.rect(32, 25, 6, 4, "G")
    c.rect(30, 29, 10, 3, "k")
    c.rect(31, 29, 8, 2, "D")
    # Sparks over the anvil.
    for x, y in ((34, 19), (38, 17), (30, 18)) if flicker else ((36, 18), (31, 16)):
        c.dot(x, y, "y")
    return c.rows()


def slot_frame():
    """A sunken square a list's entry sits in."""
    c = Canvas(16, 16)
    c.box(0, 0, 16, 16, "D", "k")
    c.rect(1, 1, 14, 1, "G")
    c.rect(1, 1, 1, 14, "G")
    c.rect(2, 14, 13, 1, "d")
    return c.rows()


def selector_frame():
    """Gold corners that frame the chosen entry of a scrolling list."""
    c = Canvas(16, 16)
    for x, y in ((0, 0), (12, 0), (0, 12), (12, 12)):
        c.rect(x, y, 4, 4, "y")
    c.rect(1, 1, 14, 14, ".")
    for x, y in ((0, 0), (15, 0), (0, 15), (15, 15)):
        c.dot(x, y, "Y")
    return c.rows()


def smith_sprites():
    return {
        "smith_forge": grid_text("smith_forge", 48, 32, [forge_frame(0), forge_frame(1)], COLOURS),
        "smith_slot": grid_text("smith_slot", 16, 16, [slot_frame()], COLOURS),
        "smith_selector": grid_text("smith_selector", 16, 16, [selector_frame()], COLOURS),
    }
