"""The mage tower's pictures: the starry veil over the hero's stage and the magic mist at the hero's feet.

Drawn from small shapes in the shared palette, with the castle's canvas and colour letters.
"""
from castle import COLOURS, Canvas, grid_text


def veil_frame():
    """A night-blue veil with stars, its lower edge torn into folds, that lifts off the chosen hero."""
    c = Canvas(32, 32)
    c.rect(0, 0, 32, 26, "D")
    for x in range(0, 32):
        fold = (0, 1, 3, 4, 3, 1)[x % 6]
        c.rect(x, 26, 1, fold + 1, "D")
        c.dot(x, 26 + fold, "d")
    for x in range(2, 32, 6):
        c.rect(x, 0, 1, 26 + (3 if x % 12 == 2 else 1), "d")  # the folds' shadows
    for x, y, big in ((4, 4, True), (13, 9, False), (22, 3, True), (27, 13, False), (7, 17, False),
                      (18, 20, True), (25, 22, False), (10, 12, False)):
        c.dot(x, y, "w")
        if big:
            for dx, dy in ((-1, 0), (1, 0), (0, -1), (0, 1)):
                c.dot(x + dx, y + dy, "c")
    return c.rows()


def mist_frame(step):
    """Violet mist curling at the hero's feet, with sparks rising through it."""
    c = Canvas(32, 8)
    for x in range(32):
        height = 2 + (x * 3 + step * 5) % 4 // 2 + (1 if (x + step * 2) % 7 < 3 else 0)
        c.rect(x, 8 - height, 1, height, "P")
        c.dot(x, 8 - height, "p")
    for k in range(4):
        x = (k * 9 + step * 3) % 32
        c.dot(x, 4 - (step + k) % 4, "c")
        c.dot(x, 7, "n")
    return c.rows()


def tower_sprites():
    return {
        "tower_veil": grid_text("tower_veil", 32, 32, [veil_frame()], COLOURS),
        "tower_mist": grid_text("tower_mist", 32, 8, [mist_frame(s) for s in range(4)], COLOURS, pivot=(0.5, 0)),
    }
