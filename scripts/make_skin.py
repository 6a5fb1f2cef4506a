#!/usr/bin/python3
"""Draws the program's skin and button pictures and writes the window shapes.

One description holds both windows: the outline of each card (a closed curve
through the points below), the places of their controls and the controls'
colours. From it this script makes
  data/Forms.png, data/Forms2.png        the two window skins,
  data/*.bmp                             the fourteen button pictures,
  data/*@125.*, data/*@150.*, data/*@200.*
                                         the same sixteen pictures drawn
                                         at 125, 150 and 200 % of their
                                         size (120, 144 and 192 DPI),
  app/ui/windows/skin/window_shapes.cpp  the Win32 region data of both cards,
  app/ui/windows/skin/skin_layout.h      the windows' sizes, the controls'
                                         places and colours for the C++,
so the painted outline and the region the windows are cut to come from the
same pixel mask and cannot disagree, and the program puts its controls where
the skin has room for them. Run it with /usr/bin/python3 after changing
anything here and commit what it writes.

  scripts/make_skin.py           writes every file above
  scripts/make_skin.py --check   writes nothing; fails (status 1) naming each
                                 committed file that differs from what the
                                 script makes now (pictures by their pixels)

Needs python3-pil and fonts-dejavu-core.
"""
import math
import struct
import sys
import zlib
from pathlib import Path

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

ROOT = Path(__file__).resolve().parent.parent
DATA = ROOT / "data"
FONTS = Path("/usr/share/fonts/truetype/dejavu")
SS = 4  # supersampling factor for smooth edges

# The display scales the pictures are drawn at, in per cent, with their DPI.
# At 100 % the files carry no suffix; at the others their names end in
# "@125" and so on before the extension (data/Forms@150.png).
SCALES = [(100, 96), (125, 120), (150, 144), (200, 192)]
BASE_DPI = 96

# The scale being drawn: every length of the description below is in pixels
# at 100 % and is multiplied by K where it is drawn.  Whole scales stay
# integers so that 100 % draws exactly the same numbers as it always did.
K = 1
DPI = BASE_DPI


def set_scale(percent, dpi):
    global K, DPI
    K = percent // 100 if percent % 100 == 0 else percent / 100
    DPI = dpi


def scaled_length(value):
    """A length or coordinate of the layout at the scale being drawn, rounded
    as the program rounds it (app/ui/windows/skin/skin_scale.h)."""
    return (value * DPI + BASE_DPI // 2) // BASE_DPI


def button_piece(skin, box):
    """The piece of skin under a button at the scale being drawn: where the
    program puts the button, as large as the picture it wants."""
    x, y, w, h = (scaled_length(v) for v in box)
    return skin.crop((x, y, x + w, y + h))


def at_scale(name, percent):
    """The file name of a picture drawn at `percent`."""
    if percent == 100:
        return name
    stem, dot, extension = name.rpartition(".")
    return f"{stem}@{percent}{dot}{extension}"


def rows(first, last):
    """The whole pixel rows (or columns) at the scale being drawn that the
    100 % rows first to last cover: a line one pixel thick at 100 % stays
    a solid line of whole pixels at every scale.  Halves round up, as the
    program rounds its places."""
    return math.floor(first * K + 0.5), math.floor((last + 1) * K + 0.5) - 1

# ---------------------------------------------------------------- description

# The windows' sizes, which are those of their skins.
MAIN_SIZE = (800, 600)
EDITOR_SIZE = (300, 200)

# Controls of the main window: (x, y, width, height).
MAIN_LIST = (220, 175, 290, 300)
MAIN_SEARCH = (290, 518, 160, 15)
MAIN_BUTTONS = {  # file names of normal and pressed picture, label
    "add": ((553, 420, 50, 20), "add.bmp", "Add1.bmp", "Add"),
    "edit": ((553, 460, 50, 20), "Edit.bmp", "Edit1.bmp", "Edit"),
    "delete": ((553, 500, 60, 20), "Delete.bmp", "Delete1.bmp", "Delete"),
    "lock": ((545, 380, 50, 20), "Lock.bmp", "Lock1.bmp", "Lock"),  # the card narrows above Add
}
MAIN_MINIMISE = ((523, 111, 18, 17), "min.bmp", "min1.bmp")
MAIN_CLOSE = ((554, 113, 18, 17), "close.bmp", "close1.bmp")
MAIN_GADGETS = [MAIN_LIST, MAIN_SEARCH, MAIN_MINIMISE[0], MAIN_CLOSE[0]] + [
    b[0] for b in MAIN_BUTTONS.values()]

# Controls of the editor window.
ED_LOGIN_FIELD = (30, 40, 250, 20)
ED_PASSWORD_FIELD = (30, 90, 250, 20)  # room for 15 of the widest generated character
ED_LOGIN_LABEL = (50, 18, 80, 20)
ED_PASSWORD_LABEL = (50, 68, 80, 20)
ED_CLOSE_MARK = (270, 15, 15, 15)
ED_MESSAGE = (40, 120, 230, 20)  # room for "This username already exists!" on one line
ED_BUTTONS = {
    "random": ((210, 64, 70, 20), "Random.bmp", "Random1.bmp", "Random"),
    "ok": ((120, 150, 70, 20), "Ok.bmp", "Ok1.bmp", "OK"),
}
ED_FRAME = 2  # margin of the frames around the editor's fields
ED_SPINE = 22  # width of the editor's violet spine
ED_BLENDED = [ED_LOGIN_LABEL, ED_PASSWORD_LABEL, ED_CLOSE_MARK, ED_MESSAGE]  # periwinkle controls
ED_GADGETS = [ED_LOGIN_FIELD, ED_PASSWORD_FIELD, ED_LOGIN_LABEL, ED_PASSWORD_LABEL,
              ED_CLOSE_MARK, ED_MESSAGE] + [b[0] for b in ED_BUTTONS.values()]

# The controls' places by their names in the C++ (app/ui/windows/skin/skin_layout.h).
MAIN_PLACES = [
    ("kLoginList", MAIN_LIST), ("kSearchField", MAIN_SEARCH),
    ("kAddButton", MAIN_BUTTONS["add"][0]), ("kEditButton", MAIN_BUTTONS["edit"][0]),
    ("kDeleteButton", MAIN_BUTTONS["delete"][0]), ("kLockButton", MAIN_BUTTONS["lock"][0]),
    ("kMinimiseButton", MAIN_MINIMISE[0]), ("kCloseButton", MAIN_CLOSE[0]),
]
EDITOR_PLACES = [
    ("kLoginField", ED_LOGIN_FIELD), ("kPasswordField", ED_PASSWORD_FIELD),
    ("kLoginLabel", ED_LOGIN_LABEL), ("kPasswordLabel", ED_PASSWORD_LABEL),
    ("kRandomButton", ED_BUTTONS["random"][0]), ("kConfirmButton", ED_BUTTONS["ok"][0]),
    ("kCloseMark", ED_CLOSE_MARK), ("kMessageLine", ED_MESSAGE),
]

# Colours. The card's body is the editor labels' periwinkle so that those
# labels blend in.
PERIWINKLE = (174, 187, 254)
# The colours the program gives its controls, by their names in the C++.
CONTROL_COLOURS = [
    ("kPaleMint", (179, 242, 214), "the login list's and the editor fields' background"),
    ("kViolet", (130, 4, 255), "their text"),
    ("kVeryPaleGreen", (220, 255, 216), "the search field's background"),
    ("kBlue", (0, 0, 255), "its text"),
    ("kPeriwinkle", PERIWINKLE, "the editor's labels, close mark and message line: the card's body"),
    ("kBlack", (0, 0, 0), "the text of the labels and the close mark"),
    ("kRed", (255, 0, 0), "the message line's text"),
]
RIM = (52, 22, 112)
RIM_WIDTH = 3.4  # the dark line along the outline, half of it inside the card
HEADER_TOP = (128, 72, 236)
HEADER_BOTTOM = (96, 42, 200)
INK = (58, 30, 120)
GOLD = (250, 200, 70)
GOLD_DARK = (196, 140, 30)

SMOOTH, CORNER = False, True


def arc(cx, cy, r, a0, a1, n):
    """n outline points on the circle (cx, cy, r) from angle a0 to a1 (degrees)."""
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / (n - 1))),
             cy + r * math.sin(math.radians(a0 + (a1 - a0) * i / (n - 1))), SMOOTH)
            for i in range(n)]


# The main card, clockwise from the top of its dome. A curve passes through
# every point; CORNER points break it. Points at a row's centre (y + 0.5) with
# a whole x fix that row's edge exactly. The dome carries the window buttons,
# the wave at the top left the program's name; the card is pinched at the
# height of 260 and widest at 442.
MAIN_OUTLINE = [
    (468, 86.5, SMOOTH), (478, 86.12, SMOOTH), (490, 86.12, SMOOTH), (501, 86.5, SMOOTH),
    (512, 87.5, SMOOTH), (519, 88.5, SMOOTH), (548, 99, SMOOTH), (570, 108.5, SMOOTH),
    (588, 116.5, SMOOTH), (597, 126, SMOOTH), (600.5, 138, SMOOTH), (599, 151, SMOOTH),
    (593.5, 166, SMOOTH), (584, 187, SMOOTH), (571, 210, SMOOTH),
    *arc(552.55 + 64, 256.0, 64, 205, 155, 21),
    (566.5, 300, SMOOTH), (577, 326, SMOOTH), (591, 368, SMOOTH), (605, 410, SMOOTH),
    (611.5, 432, SMOOTH), (613.4, 441.5, SMOOTH), (613.7, 442.5, SMOOTH), (613.95, 443.5, SMOOTH),
    (614.15, 444.5, SMOOTH), (614.28, 445.5, SMOOTH), (614.37, 446.5, SMOOTH),
    (614.8, 460, SMOOTH), (615.15, 490, SMOOTH), (615.0, 520, SMOOTH), (613.8, 538, SMOOTH),
    (611, 547.5, SMOOTH), (606, 549.9, SMOOTH), (590, 550.15, SMOOTH), (545, 550.15, SMOOTH),
    (534, 549.8, SMOOTH), (530, 547.5, SMOOTH), (525, 546.8, CORNER), (520, 547.5, SMOOTH),
    (516, 551, SMOOTH), (505, 555, SMOOTH), (430, 560.5, SMOOTH), (360, 564, SMOOTH),
    (324, 565.5, SMOOTH), (304, 566.5, SMOOTH), (291, 566.8, SMOOTH), (278, 566.5, SMOOTH),
    (254, 565.5, SMOOTH), (220, 563, SMOOTH), (185, 557, SMOOTH), (165, 550, SMOOTH),
    (160, 547.5, SMOOTH), (157.2, 540, SMOOTH), (154.5, 520, SMOOTH), (151, 490, SMOOTH),
    (148, 465, SMOOTH), (145.8, 448.6, SMOOTH), (145.0, 445.6, SMOOTH), (144.3, 443.2, CORNER),
    (146.5, 420, SMOOTH), (154, 380, SMOOTH), (163.5, 335, SMOOTH), (172, 300, SMOOTH),
    *arc(179.45 - 64, 265.0, 64, 13, -12, 11),
    (172.5, 225, SMOOTH), (166, 195, SMOOTH), (160, 168, SMOOTH), (156.5, 145, SMOOTH),
    (159, 126, SMOOTH), (168, 116.5, SMOOTH), (169, 116.38, SMOOTH), (170, 116.5, SMOOTH),
    (200, 119.5, SMOOTH), (250, 126.5, SMOOTH), (295, 133.5, SMOOTH), (330, 137.2, SMOOTH),
    (355, 133, SMOOTH), (374, 116.5, SMOOTH), (400, 104, SMOOTH), (430, 94, SMOOTH),
    (454, 88.5, SMOOTH), (459, 87.5, SMOOTH),
]


def rounded_corner(cx, cy, r, a0, a1):
    return [(x, y, CORNER) for x, y, _ in arc(cx, cy, r, a0, a1, 24)]


# The editor's card: a 294 x 195 rectangle with corners of about 10 pixels;
# the slightly uneven corners give exactly the rows the editor is cut to.
EDITOR_OUTLINE = [
    *rounded_corner(2.7 + 11.25, 1.9 + 11.25, 11.25, 180, 270),
    *rounded_corner(297.35 - 10.25, 2.2 + 10.25, 10.25, 270, 360),
    *rounded_corner(297.25 - 9.75, 197.05 - 9.75, 9.75, 0, 90),
    *rounded_corner(2.65 + 11.0, 197.35 - 11.0, 11.0, 90, 180),
]

# What the shapes must keep.
MAIN_BOUNDS = (144, 86, 615, 567)
MAIN_ROWS = [  # rows the main window's region is known by
    (468, 86, 501, 87), (459, 87, 512, 88), (454, 88, 519, 89),
    (168, 116, 170, 117), (374, 116, 588, 117),
    (179, 254, 553, 267), (144, 442, 614, 444),
    (160, 547, 520, 548), (530, 547, 611, 548),
    (254, 565, 324, 566), (278, 566, 304, 567),
]
MAIN_TALLEST = (179, 254, 553, 267)
MAIN_WIDEST = (144, 442, 614, 444)
MAIN_NOTCH_TOPS = set(range(116, 137)) | set(range(547, 550))
EDITOR_BOUNDS = (3, 2, 297, 197)
EDITOR_RECTS = [
    (10, 2, 290, 3), (8, 3, 292, 4), (7, 4, 294, 5), (6, 5, 295, 6), (5, 6, 295, 7),
    (4, 7, 296, 8), (4, 8, 297, 9), (3, 9, 297, 191), (4, 191, 296, 192), (5, 192, 296, 193),
    (5, 193, 295, 194), (6, 194, 294, 195), (8, 195, 293, 196), (9, 196, 291, 197),
]

# ------------------------------------------------------------------- geometry


def catmull_rom(p0, p1, p2, p3, n):
    """n points of the centripetal Catmull-Rom curve from p1 towards p2."""
    def knot(t, a, b):
        return t + max(math.hypot(b[0] - a[0], b[1] - a[1]), 1e-9) ** 0.5

    t0 = 0.0
    t1 = knot(t0, p0, p1)
    t2 = knot(t1, p1, p2)
    t3 = knot(t2, p2, p3)

    def mix(a, b, ta, tb, t):
        u, v = (tb - t) / (tb - ta), (t - ta) / (tb - ta)
        return (u * a[0] + v * b[0], u * a[1] + v * b[1])

    out = []
    for i in range(n):
        t = t1 + (t2 - t1) * i / n
        a1, a2, a3 = mix(p0, p1, t0, t1, t), mix(p1, p2, t1, t2, t), mix(p2, p3, t2, t3, t)
        out.append(mix(mix(a1, a2, t0, t2, t), mix(a2, a3, t1, t3, t), t1, t2, t))
    return out


def polygon(outline):
    """The closed curve of an outline as a dense polygon."""
    first = next(i for i, p in enumerate(outline) if p[2])
    pts = outline[first:] + outline[:first]
    corners = [i for i, p in enumerate(pts) if p[2]] + [len(pts)]
    poly = []
    for a, b in zip(corners, corners[1:]):
        piece = [pts[i % len(pts)][:2] for i in range(a, b + 1)]
        if len(piece) == 2:
            # A straight piece, in short steps like the curved ones.
            (ax, ay), (bx, by) = piece
            steps = max(1, int(math.hypot(bx - ax, by - ay) * 4))
            poly += [(ax + (bx - ax) * i / steps, ay + (by - ay) * i / steps) for i in range(steps)]
            continue
        # Mirror the end points so that each piece starts and ends straight.
        ext = [(2 * piece[0][0] - piece[1][0], 2 * piece[0][1] - piece[1][1])] + piece + [
            (2 * piece[-1][0] - piece[-2][0], 2 * piece[-1][1] - piece[-2][1])]
        for k in range(1, len(ext) - 2):
            length = math.hypot(ext[k + 1][0] - ext[k][0], ext[k + 1][1] - ext[k][1])
            poly += catmull_rom(ext[k - 1], ext[k], ext[k + 1], ext[k + 2], max(2, int(length * 4)))
    return poly


def row_spans(poly, height, scale=1):
    """Per pixel row of a (height * scale)-row image: the [left, right) spans of
    pixels whose centres lie inside the polygon (scaled by `scale`)."""
    crossings = [[] for _ in range(round(height * scale))]
    n = len(poly)
    for i in range(n):
        ax, ay = poly[i][0] * scale, poly[i][1] * scale
        bx, by = poly[(i + 1) % n][0] * scale, poly[(i + 1) % n][1] * scale
        if ay == by:
            continue
        lo, hi = min(ay, by), max(ay, by)
        for j in range(max(0, math.ceil(lo - 0.5)), min(len(crossings), math.ceil(hi - 0.5))):
            yc = j + 0.5
            if lo <= yc < hi:
                crossings[j].append(ax + (yc - ay) * (bx - ax) / (by - ay))
    spans = []
    for xs in crossings:
        xs.sort()
        row = [(math.ceil(a - 0.5), math.ceil(b - 0.5)) for a, b in zip(xs[0::2], xs[1::2])]
        spans.append([s for s in row if s[1] > s[0]])
    return spans


def rectangles(spans):
    """Region rectangles: consecutive rows with the same spans merged into one."""
    rects, top = [], 0
    for y in range(1, len(spans) + 1):
        if y == len(spans) or spans[y] != spans[top]:
            rects += [(l, top, r, y) for l, r in spans[top]]
            top = y
    return sorted(rects, key=lambda r: (r[1], r[0]))


def mask_image(spans, width):
    image = Image.new("L", (width, len(spans)), 0)
    draw = ImageDraw.Draw(image)
    for y, row in enumerate(spans):
        for l, r in row:
            draw.line((l, y, r - 1, y), fill=255)
    return image


class Card:
    """One window's card: its region rectangles (at 100 %), and its pixel mask
    and smooth coverage at the scale being drawn."""

    def __init__(self, outline, size):
        self.poly = polygon(outline)
        self.spans = row_spans(self.poly, size[1])
        self.rects = rectangles(self.spans)
        self.size = (round(size[0] * K), round(size[1] * K))
        require(self.size[0] == size[0] * K and self.size[1] == size[1] * K,
                f"{size} is no whole size at {K}")
        self.scaled_spans = row_spans(self.poly, size[1], K)
        self.mask = mask_image(self.scaled_spans, self.size[0])
        # The same curve sampled finer: coverage for smooth painting. It is
        # only ever used inside the mask.
        fine = mask_image(row_spans(self.poly, size[1], SS * K), self.size[0] * SS)
        self.coverage = fine.resize(self.size, Image.BOX)

    def bounds(self):
        return (min(r[0] for r in self.rects), min(r[1] for r in self.rects),
                max(r[2] for r in self.rects), max(r[3] for r in self.rects))

    def stroke(self, width):
        """Coverage of a line of the given width (pixels) along the outline."""
        fine = Image.new("L", (self.size[0] * SS, self.size[1] * SS), 0)
        pts = [(x * SS * K, y * SS * K) for x, y in self.poly]
        ImageDraw.Draw(fine).line(pts + pts[:1], fill=255, width=max(1, round(width * SS * K)),
                                  joint="curve")
        return fine.resize(self.size, Image.BOX)

    def stitches(self, inset, dash, gap, keep):
        """Coverage of a dashed seam `inset` pixels inside the outline, drawn
        where keep(x, y) holds."""
        n = len(self.poly)
        fine = Image.new("L", (self.size[0] * SS, self.size[1] * SS), 0)
        draw = ImageDraw.Draw(fine)
        run, dash_start = 0.0, None
        prev = None
        for i in range(n):
            ax, ay = self.poly[i - 8]
            bx, by = self.poly[(i + 8) % n]
            length = math.hypot(bx - ax, by - ay) or 1.0
            x, y = self.poly[i]
            # The outline runs clockwise, so the inside lies to the right.
            point = (x - (by - ay) / length * inset, y + (bx - ax) / length * inset)
            if prev is not None:
                run += math.hypot(point[0] - prev[0], point[1] - prev[1])
            on = run % (dash + gap) < dash and keep(*point)
            if on and dash_start is None:
                dash_start = point
            elif not on and dash_start is not None:
                f = SS * K
                draw.line((dash_start[0] * f, dash_start[1] * f, prev[0] * f, prev[1] * f),
                          fill=255, width=round(1.3 * f))
                dash_start = None
            prev = point
        return fine.resize(self.size, Image.BOX)

    def contains(self, box):
        x, y, w, h = box
        return all(any(l <= x and x + w <= r for l, r in self.spans[row])
                   for row in range(y, y + h))


# ---------------------------------------------------------------- the checks


def require(condition, message):
    if not condition:
        raise SystemExit(f"make_skin.py: {message}")



def check_main(card):
    rects = card.rects
    require(card.bounds() == MAIN_BOUNDS, f"main bounds {card.bounds()}")
    for row in MAIN_ROWS:
        require(row in rects, f"main shape lacks row {row}")
    tops = {}
    for r in rects:
        tops.setdefault(r[1], []).append(r)
    for top, band in tops.items():
        want = 2 if top in MAIN_NOTCH_TOPS else 1
        require(len(band) == want, f"band at {top} has {len(band)} rectangles")
    require(MAIN_NOTCH_TOPS <= set(tops), "a notch row is missing")
    taller = [r for r in rects if r != MAIN_TALLEST and r[3] - r[1] >= MAIN_TALLEST[3] - MAIN_TALLEST[1]]
    require(not taller, f"as tall as {MAIN_TALLEST}: {taller}")
    wider = [r for r in rects if r != MAIN_WIDEST and r[2] - r[0] >= MAIN_WIDEST[2] - MAIN_WIDEST[0]]
    require(not wider, f"as wide as {MAIN_WIDEST}: {wider}")
    for gadget in MAIN_GADGETS:
        require(card.contains(gadget), f"main gadget {gadget} sticks out of the shape")


def check_editor(card):
    require(card.rects == EDITOR_RECTS, f"editor rectangles {card.rects}")
    require(card.bounds() == EDITOR_BOUNDS, f"editor bounds {card.bounds()}")
    for gadget in ED_GADGETS:
        require(card.contains(gadget), f"editor gadget {gadget} sticks out of the shape")


def check_blend(editor):
    """The editor's labels, close mark and message line paint their own
    periwinkle background: the skin under them and on the pixel ring around
    them must be that colour too (the fields' frames may touch them)."""
    frames = [(x - ED_FRAME, y - ED_FRAME, x + w + ED_FRAME, y + h + ED_FRAME)
              for x, y, w, h in (ED_LOGIN_FIELD, ED_PASSWORD_FIELD)]
    for x, y, w, h in ED_BLENDED:
        for py in range(y - 1, y + h + 1):
            for px in range(x - 1, x + w + 1):
                if any(l <= px < r and t <= py < b for l, t, r, b in frames):
                    continue
                got = editor.getpixel((px, py))
                require(max(abs(a - b) for a, b in zip(got, PERIWINKLE)) <= 1,
                        f"editor skin at {(px, py)} is {got}, not the labels' colour")


# ------------------------------------------------------------------- painting


def font(name, size):
    return ImageFont.truetype(str(FONTS / name), round(size * K))


def vgradient(size, top, bottom):
    """An RGB image fading from `top` (first row) to `bottom` (last row)."""
    column = Image.new("RGB", (1, size[1]))
    for y in range(size[1]):
        t = y / max(1, size[1] - 1)
        column.putpixel((0, y), tuple(round(a + (b - a) * t) for a, b in zip(top, bottom)))
    return column.resize(size, Image.NEAREST)


def flat(size, colour):
    return Image.new("RGB", size, colour)


def scaled(alpha, factor):
    return alpha.point(lambda v: round(v * factor))


def fine_shape(size, draw_fn):
    """Coverage of shapes drawn at SS times the size, for smooth edges."""
    fine = Image.new("L", (size[0] * SS, size[1] * SS), 0)
    draw_fn(ImageDraw.Draw(fine), SS * K)
    return fine.resize(size, Image.BOX)


def paint(base, colour, alpha):
    """Lays `colour` (an RGB tuple or image) over `base` through `alpha`."""
    layer = colour if isinstance(colour, Image.Image) else flat(base.size, colour)
    return Image.composite(layer, base, alpha)


def soft_shadow(size, box, radius, blur, offset=(0, 2), strength=0.35):
    """Alpha of a blurred rounded-box shadow."""
    x0, y0, x1, y1 = box
    dx, dy = offset
    shadow = Image.new("L", size, 0)
    ImageDraw.Draw(shadow).rounded_rectangle(
        ((x0 + dx) * K, (y0 + dy) * K, (x1 + dx) * K, (y1 + dy) * K), radius * K, fill=255)
    return scaled(shadow.filter(ImageFilter.GaussianBlur(blur * K)), strength)


def rounded(size, box, radius):
    return fine_shape(size, lambda d, s: d.rounded_rectangle(
        tuple(v * s for v in box), radius * s, fill=255))


def text_centered(draw, centre, text, fnt, fill):
    l, t, r, b = draw.textbbox((0, 0), text, font=fnt)
    draw.text((centre[0] * K - (l + r) / 2, centre[1] * K - (t + b) / 2), text, font=fnt, fill=fill)


def card_body(card, body):
    """The card itself: body colour, a soft darkening towards the edge, a light
    line inside the top of the rim and the dark rim on the mask's edge."""
    size = card.size
    image = flat(size, RIM)
    image = paint(image, body, card.mask)
    # Towards the edge the card turns a little darker, as if it bulged.
    inner = card.mask.filter(ImageFilter.GaussianBlur(5 * K))
    edge = ImageChops.multiply(ImageChops.invert(inner), card.mask)
    image = paint(image, (40, 20, 110), scaled(edge, 0.22))
    # Light from above: a pale line just inside the rim on the upper half.
    fade = Image.linear_gradient("L").resize(size).transpose(Image.FLIP_TOP_BOTTOM)
    fade = fade.point(lambda v: max(0, v * 2 - 255))
    light = ImageChops.multiply(card.stroke(RIM_WIDTH + 1.8), fade)
    image = paint(image, (255, 255, 255), scaled(ImageChops.multiply(light, card.mask), 0.45))
    image = paint(image, RIM, card.stroke(RIM_WIDTH))
    # Whatever lies outside the shape is cut away by the window region.
    return Image.composite(image, flat(size, RIM), card.mask)


def padlock(image, centre, scale):
    """A small gold padlock, the program's sign, centred on its body's top."""
    cx, cy = centre
    size = image.size
    u = scale

    def shackle(d, s):
        w = round(2.6 * u * s)
        d.arc(((cx - 6 * u) * s, (cy - 13 * u) * s, (cx + 6 * u) * s, (cy - u) * s), 180, 360, fill=255, width=w)
        for side in (-1, 1):
            x = cx + side * (6 * u - 1.3 * u)
            d.line((x * s, (cy - 7 * u) * s, x * s, (cy - 2 * u) * s), fill=255, width=w)

    def body(d, s):
        d.rounded_rectangle(((cx - 9 * u) * s, (cy - 3 * u) * s, (cx + 9 * u) * s, (cy + 10 * u) * s),
                            3 * u * s, fill=255)

    def keyhole(d, s):
        d.ellipse(((cx - 2 * u) * s, (cy + 0.5 * u) * s, (cx + 2 * u) * s, (cy + 4.5 * u) * s), fill=255)
        d.polygon([((cx - 1.1 * u) * s, (cy + 3 * u) * s), ((cx + 1.1 * u) * s, (cy + 3 * u) * s),
                   ((cx + 1.6 * u) * s, (cy + 7.5 * u) * s), ((cx - 1.6 * u) * s, (cy + 7.5 * u) * s)], fill=255)

    body_alpha = fine_shape(size, body)
    image = paint(image, (30, 10, 70), scaled(body_alpha.filter(ImageFilter.GaussianBlur(1.5 * K)), 0.5))
    image = paint(image, (225, 225, 240), fine_shape(size, shackle))
    gold = flat(size, GOLD)
    gold.paste(vgradient((size[0], round(13 * u * K) + 1), (255, 226, 120), GOLD_DARK),
               (0, round((cy - 3 * u) * K)))
    image = paint(image, gold, body_alpha)
    return paint(image, (90, 40, 20), fine_shape(size, keyhole))


def magnifier(image, centre, colour):
    cx, cy = centre

    def glass(d, s):
        d.ellipse(((cx - 6) * s, (cy - 6) * s, (cx + 3) * s, (cy + 3) * s), outline=255, width=round(2 * s))
        d.line(((cx + 1.5) * s, (cy + 1.5) * s, (cx + 6) * s, (cy + 6) * s), fill=255, width=round(2.6 * s))

    return paint(image, colour, fine_shape(image.size, glass))


def field_frame(image, box, radius, margin, blur=3.0):
    """A sunken frame around a real control: a shadow, a dark border and a
    pale lower edge, leaving the control's own rectangle to the control."""
    x, y, w, h = box
    outer = (x - margin, y - margin, x + w + margin - 1, y + h + margin - 1)
    size = image.size
    image = paint(image, (30, 10, 90), soft_shadow(size, outer, radius, blur, (0, 2), 0.30))
    image = paint(image, (255, 255, 255), scaled(rounded(size, (outer[0], outer[1] + 1, outer[2], outer[3] + 1), radius), 0.6))
    image = paint(image, RIM, rounded(size, outer, radius))
    image = paint(image, vgradient(size, (132, 116, 214), (150, 150, 236)),
                  rounded(size, (outer[0] + 1, outer[1] + 1, outer[2] - 1, outer[3] - 1), radius - 1))
    return image


def main_skin(card):
    size = card.size
    body = vgradient(size, (186, 197, 255), (166, 180, 252))
    image = card_body(card, body)
    # The header: the wave and the dome in the cover's violet, down to a seam
    # just above the login list.
    seam = 163
    header = Image.new("L", size, 0)
    ImageDraw.Draw(header).rectangle((0, 0, size[0], rows(0, seam - 1)[1]), fill=255)
    header = ImageChops.multiply(header, card.coverage)
    header_alpha = ImageChops.multiply(header, ImageChops.invert(card.stroke(RIM_WIDTH)))
    image = paint(image, vgradient(size, HEADER_TOP, HEADER_BOTTOM).transform(
        size, Image.AFFINE, (1, 0, 0, 0, 1, -70 * K)), header_alpha)
    # A soft gloss over the dome.
    gloss = Image.new("L", size, 0)
    ImageDraw.Draw(gloss).ellipse((330 * K, 40 * K, 640 * K, 150 * K), fill=255)
    gloss = ImageChops.multiply(gloss.filter(ImageFilter.GaussianBlur(14 * K)), header_alpha)
    image = paint(image, (255, 255, 255), scaled(gloss, 0.14))
    draw = ImageDraw.Draw(image)
    dark, light = rows(seam, seam), rows(seam + 1, seam + 1)
    spans = card.scaled_spans[dark[0]]
    left, right = spans[0][0] + round(2 * K), spans[-1][1] - round(3 * K)
    draw.rectangle((left, dark[0], right, dark[1]), fill=(70, 30, 150))
    draw.rectangle((left, light[0], right, light[1]), fill=(214, 220, 255))
    # Stitching along the header's edge, as on a leather cover.
    stitches = card.stitches(6.5, 5, 3.5, lambda x, y: y < seam - 6)
    image = paint(image, (206, 186, 255), scaled(stitches, 0.75))
    # A darker seam runs round the body as well.
    body_stitches = card.stitches(6.5, 5, 3.5, lambda x, y: y > seam + 6)
    image = paint(image, (120, 120, 220), scaled(body_stitches, 0.8))
    # The name and the sign.
    image = padlock(image, (190, 146), 1.0)
    draw = ImageDraw.Draw(image)
    title = font("DejaVuSans-BoldOblique.ttf", 21)
    draw.text((207 * K, 158 * K), "Password Book", font=title, fill=(40, 12, 96), anchor="ls")
    draw.text((206 * K, 157 * K), "Password Book", font=title, fill=(255, 255, 255), anchor="ls")
    # The login list and the search field sit in sunken frames.
    image = field_frame(image, MAIN_LIST, 9, 6)
    image = field_frame(image, MAIN_SEARCH, 8, 4)
    draw = ImageDraw.Draw(image)
    hint = font("DejaVuSans-Oblique.ttf", 11)
    text_centered(draw, (365, 495), "Double click: copy password  \u00b7  Right click: copy login", hint, INK)
    label = font("DejaVuSans-Bold.ttf", 12)
    draw.text((264 * K, 525 * K), "Search", font=label, fill=INK, anchor="rm")
    image = magnifier(image, (276, 525), INK)
    return image


def editor_skin(card):
    size = card.size
    image = card_body(card, flat(size, PERIWINKLE))
    # A violet spine down the left side, like the cover of a book.
    spine = Image.new("L", size, 0)
    ImageDraw.Draw(spine).rectangle((0, 0, rows(0, ED_SPINE - 1)[1], size[1]), fill=255)
    spine = ImageChops.multiply(ImageChops.multiply(spine, card.coverage), ImageChops.invert(card.stroke(RIM_WIDTH)))
    image = paint(image, vgradient(size, HEADER_TOP, HEADER_BOTTOM), spine)
    draw = ImageDraw.Draw(image)
    top, bottom = round(4 * K), size[1] - round(5 * K)
    dark, light = rows(ED_SPINE, ED_SPINE), rows(ED_SPINE + 1, ED_SPINE + 1)
    draw.rectangle((dark[0], top, dark[1], bottom), fill=(70, 30, 150))
    draw.rectangle((light[0], top, light[1], bottom), fill=(214, 220, 255))
    # The same seams as on the main card.
    image = paint(image, (206, 186, 255), scaled(card.stitches(5, 5, 3.5, lambda x, y: x < ED_SPINE - 3), 0.75))
    image = paint(image, (120, 120, 220), scaled(card.stitches(5, 5, 3.5, lambda x, y: x > ED_SPINE + 4), 0.8))
    image = padlock(image, (ED_SPINE / 2 + 2.5, 28), 0.62)
    # A thin frame makes the close mark read as a button; it keeps clear of
    # the mark so that its own background meets plain periwinkle.
    x, y, w, h = ED_CLOSE_MARK
    ring = fine_shape(size, lambda d, s: d.rounded_rectangle(
        ((x - 3.5) * s, (y - 3.5) * s, (x + w + 3.5) * s - 1, (y + h + 3.5) * s - 1), 3.5 * s,
        outline=255, width=round(1.2 * s)))
    image = paint(image, (100, 96, 206), ring)
    # The fields have no edge of their own; the labels above them end one
    # pixel short of the frames.
    image = field_frame(image, ED_LOGIN_FIELD, 4, ED_FRAME, 1.0)
    image = field_frame(image, ED_PASSWORD_FIELD, 4, ED_FRAME, 1.0)
    return image


# ------------------------------------------------------------------- buttons


def push_button(skin, box, label, pressed):
    """A violet pill button on the piece of skin it is painted over."""
    x, y, w, h = box
    image = button_piece(skin, box)
    size = image.size
    pill = (0.5, 0.5, w - 1.5, h - 1.5 - (0 if pressed else 1))
    radius = (h - 2) / 2
    if not pressed:
        image = paint(image, (30, 10, 80), scaled(rounded(size, (0.5, 1.5, w - 1.5, h - 0.5), radius), 0.45))
    image = paint(image, RIM, rounded(size, pill, radius))
    inner = (pill[0] + 1, pill[1] + 1, pill[2] - 1, pill[3] - 1)
    if pressed:
        fill = vgradient(size, (70, 26, 160), (104, 56, 214))
    else:
        fill = vgradient(size, (150, 100, 250), (98, 46, 206))
    image = paint(image, fill, rounded(size, inner, radius - 1))
    if pressed:
        shade = rounded(size, (inner[0], inner[1], inner[2], inner[1] + 4), radius - 1)
        image = paint(image, (40, 10, 100), scaled(shade, 0.5))
    else:
        gloss = rounded(size, (inner[0] + 2, inner[1] + 0.5, inner[2] - 2, inner[1] + h / 2 - 2), radius - 3)
        image = paint(image, (255, 255, 255), scaled(gloss, 0.22))
    draw = ImageDraw.Draw(image)
    fnt = font("DejaVuSans-Bold.ttf", 11)
    shift = 1 if pressed else 0
    centre = (w / 2 + shift, (pill[1] + pill[3]) / 2 + shift)
    text_centered(draw, (centre[0], centre[1] + 1), label, fnt, (40, 10, 90))
    text_centered(draw, centre, label, fnt, (255, 255, 255) if not pressed else (232, 224, 255))
    return image


def round_button(skin, box, glyph, pressed):
    """A small round window button (minimise or close) on the header."""
    x, y, w, h = box
    image = button_piece(skin, box)
    size = image.size
    c = ((w - 1) / 2, (h - 1) / 2)
    r = 7.5
    disc = lambda d, s, rr=r, dy=0.0: d.ellipse(((c[0] - rr + 0.5) * s, (c[1] - rr + 0.5 + dy) * s,
                                                   (c[0] + rr + 0.5) * s, (c[1] + rr + 0.5 + dy) * s), fill=255)
    if not pressed:
        image = paint(image, (20, 0, 60), scaled(fine_shape(size, lambda d, s: disc(d, s, r, 1.0)), 0.5))
    image = paint(image, (44, 14, 100), fine_shape(size, disc))
    top, bottom = ((96, 50, 196), (126, 80, 232)) if pressed else (
        (196, 160, 255) if glyph == "min" else (255, 150, 190), (140, 90, 240) if glyph == "min" else (214, 60, 120))
    image = paint(image, vgradient(size, top, bottom), fine_shape(size, lambda d, s: disc(d, s, r - 1.2)))
    shift = 0.6 if pressed else 0.0
    ink = (255, 255, 255)

    def mark(d, s):
        cx, cy = c[0] + 0.5 + shift, c[1] + 0.5 + shift
        if glyph == "min":
            d.line(((cx - 3.6) * s, (cy + 0.2) * s, (cx + 3.6) * s, (cy + 0.2) * s), fill=255, width=round(2 * s))
        else:
            for sx in (-1, 1):
                d.line(((cx - 3.2) * s, (cy - 3.2 * sx) * s, (cx + 3.2) * s, (cy + 3.2 * sx) * s),
                       fill=255, width=round(1.9 * s))

    return paint(image, ink, fine_shape(size, mark))


class Output:
    """Where the made files go: into the tree, or (check) only compared with
    the committed ones, pictures by their pixels and texts byte for byte."""

    def __init__(self, check):
        self.check = check
        self.stale = []
        self.count = 0

    def picture(self, image, path, kind, encode=None):
        """`encode` makes the file's bytes where PIL's own writer does not."""
        self.count += 1
        if not self.check:
            if encode is None:
                image.save(path, kind)
            else:
                path.write_bytes(encode(image))
            return
        try:
            with Image.open(path) as committed:
                current = (committed.format == kind and committed.mode == image.mode and
                           committed.size == image.size and committed.tobytes() == image.tobytes())
        except OSError:
            current = False
        if not current:
            self.stale.append(path)

    def text(self, path, content):
        self.count += 1
        if not self.check:
            path.write_text(content)
        elif not path.is_file() or path.read_text() != content:
            self.stale.append(path)


def png_chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def up_filtered_png(image):
    """An 8-bit RGB PNG whose every row is filtered by the row above ("Up"),
    with nothing but the pixels in it.  PIL chooses a filter per row, Paeth
    for most of the skin's rows, whose undoing is the slowest part of
    reading the large pictures; Up costs a subtraction per byte and packs
    the skins' vertical gradients as tightly."""
    width, height = image.size
    above = Image.new("RGB", image.size, (0, 0, 0))
    above.paste(image.crop((0, 0, width, height - 1)), (0, 1))
    deltas = ImageChops.subtract_modulo(image, above).tobytes()
    row = width * 3
    filtered = b"".join(b"\x02" + deltas[y * row:(y + 1) * row] for y in range(height))
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header) +
            png_chunk(b"IDAT", zlib.compress(filtered, 9)) + png_chunk(b"IEND", b""))


def save_png(out, image, name, percent):
    # The 100 % skins stay as PIL has always written them.
    out.picture(image, DATA / at_scale(name, percent), "PNG",
                None if percent == 100 else up_filtered_png)


def save_bmp(out, image, name, box):
    # PIL writes RGB images as uncompressed 24-bit BMPs, which the program
    # reads itself.
    path = DATA / name
    out.picture(image.convert("RGB"), path, "BMP")
    if path in out.stale:
        return
    size = tuple(scaled_length(v) for v in box[2:4])
    with Image.open(path) as written:
        require(written.mode == "RGB" and written.size == size, f"{name} is {written.size}")
    header = path.read_bytes()
    require(header[28] == 24 and header[30:34] == bytes(4), f"{name} is not an uncompressed 24-bit BMP")


def write_buttons(out, skin, buttons, percent):
    for box, normal, pressed, label in buttons.values():
        save_bmp(out, push_button(skin, box, label, False), at_scale(normal, percent), box)
        save_bmp(out, push_button(skin, box, label, True), at_scale(pressed, percent), box)


def write_pictures(out, percent, dpi):
    """The sixteen pictures at one scale."""
    set_scale(percent, dpi)
    skin = main_skin(Card(MAIN_OUTLINE, MAIN_SIZE))
    save_png(out, skin, "Forms.png", percent)
    write_buttons(out, skin, MAIN_BUTTONS, percent)
    for (box, normal, pressed), glyph in ((MAIN_MINIMISE, "min"), (MAIN_CLOSE, "close")):
        save_bmp(out, round_button(skin, box, glyph, False), at_scale(normal, percent), box)
        save_bmp(out, round_button(skin, box, glyph, True), at_scale(pressed, percent), box)
    editor = editor_skin(Card(EDITOR_OUTLINE, EDITOR_SIZE))
    if percent == 100:
        check_blend(editor)
    save_png(out, editor, "Forms2.png", percent)
    write_buttons(out, editor, ED_BUTTONS, percent)


# --------------------------------------------------------------- region data


def cpp_rects(name, rects):
    lines = [f"constexpr RECT {name}[] = {{"]
    row = []
    for r in rects:
        row.append("{%d, %d, %d, %d}," % r)
        if len(row) == 4:
            lines.append("    " + " ".join(row))
            row = []
    if row:
        lines.append("    " + " ".join(row))
    lines.append("};")
    return lines


def write_shapes(out, main, editor):
    lines = [
        "// Generated by scripts/make_skin.py from the same outlines that paint",
        "// data/Forms.png and data/Forms2.png. Do not edit by hand: change the",
        "// script and run it again.",
        '#include "app/ui/windows/skin/window_shapes.h"',
        "",
        "#include <iterator>",
        "",
        "namespace pb::skin {",
        "",
        "namespace {",
        "",
        f"// {len(main.rects)} rectangles, {len(set(r[1] for r in main.rects))} distinct tops, "
        f"{pixels(main.rects)} pixels.",
        *cpp_rects("kMainRects", main.rects),
        "",
        f"// {len(editor.rects)} rectangles, {pixels(editor.rects)} pixels.",
        *cpp_rects("kEditorRects", editor.rects),
        "",
        "constexpr WindowShape kMainShape{{%d, %d, %d, %d}, kMainRects," % main.bounds(),
        "                                 static_cast<int>(std::size(kMainRects))};",
        "constexpr WindowShape kEditorShape{{%d, %d, %d, %d}, kEditorRects," % editor.bounds(),
        "                                   static_cast<int>(std::size(kEditorRects))};",
        "",
        "}  // namespace",
        "",
        "const WindowShape& MainWindowShape() { return kMainShape; }",
        "",
        "const WindowShape& EditorWindowShape() { return kEditorShape; }",
        "",
        "}  // namespace pb::skin",
        "",
    ]
    out.text(ROOT / "app" / "ui" / "windows" / "skin" / "window_shapes.cpp", "\n".join(lines))


def cpp_places(places):
    return ["inline constexpr Box %s{%d, %d, %d, %d};" % (name, *box) for name, box in places]


def write_layout(out):
    lines = [
        "#pragma once",
        "// Generated by scripts/make_skin.py from the description that paints",
        "// data/Forms.png and data/Forms2.png and checks that every control lies",
        "// inside its card. Do not edit by hand: change the script and run it again.",
        "",
        "#include <cstdint>",
        "",
        '#include "toolkit/base/win.h"',
        "",
        "namespace pb::skin {",
        "",
        "// A control's place in its window: left, top, width, height (window pixels).",
        "struct Box {",
        "  int32_t x, y, width, height;",
        "};",
        "",
        "// The main window, as large as its skin, and its controls.",
        "inline constexpr int32_t kMainWidth = %d;" % MAIN_SIZE[0],
        "inline constexpr int32_t kMainHeight = %d;" % MAIN_SIZE[1],
        *cpp_places(MAIN_PLACES),
        "",
        "// The editor, as large as its skin, and its controls.",
        "inline constexpr int32_t kEditorWidth = %d;" % EDITOR_SIZE[0],
        "inline constexpr int32_t kEditorHeight = %d;" % EDITOR_SIZE[1],
        *cpp_places(EDITOR_PLACES),
        "",
        "// The controls' colours.",
        *[line for name, colour, what in CONTROL_COLOURS for line in (
            f"// {what[0].upper()}{what[1:]}.",
            "inline constexpr COLORREF %s = RGB(%d, %d, %d);" % (name, *colour))],
        "",
        "}  // namespace pb::skin",
        "",
    ]
    out.text(ROOT / "app" / "ui" / "windows" / "skin" / "skin_layout.h", "\n".join(lines))


def pixels(rects):
    return sum((r[2] - r[0]) * (r[3] - r[1]) for r in rects)


def main(arguments):
    require(arguments in ([], ["--check"]), "usage: make_skin.py [--check]")
    out = Output(check=arguments == ["--check"])
    main_card = Card(MAIN_OUTLINE, MAIN_SIZE)
    editor_card = Card(EDITOR_OUTLINE, EDITOR_SIZE)
    check_main(main_card)
    check_editor(editor_card)

    if not out.check:
        DATA.mkdir(exist_ok=True)
    for percent, dpi in SCALES:
        write_pictures(out, percent, dpi)
    write_shapes(out, main_card, editor_card)
    write_layout(out)

    pictures = {"Forms.png", "Forms2.png", *MAIN_MINIMISE[1:], *MAIN_CLOSE[1:]} | {
        name for b in (*MAIN_BUTTONS.values(), *ED_BUTTONS.values()) for name in b[1:3]}
    expected = {at_scale(name, percent) for name in pictures for percent, _ in SCALES}
    for path in out.stale:
        print(f"make_skin.py: {path.relative_to(ROOT)} is not what the script makes now")
    require(not out.stale, "run scripts/make_skin.py and commit what it writes")
    names = {p.name for p in DATA.iterdir()} if DATA.is_dir() else set()
    require(len(expected) == 18 * len(SCALES) and names == expected, f"data/ holds {sorted(names)}")
    if out.check:
        print(f"make_skin.py: all {out.count} generated files are current")
        return
    print(f"main shape: {len(main_card.rects)} rectangles, "
          f"{len(set(r[1] for r in main_card.rects))} distinct tops, {pixels(main_card.rects)} pixels")
    print(f"editor shape: {len(editor_card.rects)} rectangles, {pixels(editor_card.rects)} pixels")


if __name__ == "__main__":
    main(sys.argv[1:])
