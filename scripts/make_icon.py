#!/usr/bin/python3
"""Draws the program's icon (a violet book with a gold key-hole clasp) and
writes app/resources/PasswordBook.ico with the usual Windows sizes."""
from pathlib import Path

from PIL import Image, ImageDraw

ROOT = Path(__file__).resolve().parent.parent
SCALE = 4  # draw large, then shrink, for smooth edges
SIZE = 256


def draw_icon() -> Image.Image:
    s = SIZE * SCALE
    image = Image.new("RGBA", (s, s), (0, 0, 0, 0))
    d = ImageDraw.Draw(image)
    u = s / 256
    # pages, seen at the right edge
    d.rounded_rectangle((52 * u, 30 * u, 218 * u, 232 * u), 18 * u, fill=(246, 244, 255))
    for i in range(4):
        y = (60 + 40 * i) * u
        d.line((206 * u, y, 214 * u, y), fill=(200, 196, 230), width=int(3 * u))
    # cover
    d.rounded_rectangle((36 * u, 22 * u, 204 * u, 226 * u), 20 * u, fill=(110, 40, 200))
    d.rounded_rectangle((36 * u, 22 * u, 74 * u, 226 * u), 20 * u, fill=(84, 24, 160))
    # mint label
    d.rounded_rectangle((94 * u, 52 * u, 186 * u, 96 * u), 10 * u, fill=(179, 242, 214))
    # clasp with key-hole
    d.ellipse((104 * u, 120 * u, 176 * u, 192 * u), fill=(250, 200, 70))
    d.ellipse((130 * u, 138 * u, 150 * u, 158 * u), fill=(84, 24, 160))
    d.polygon([(134 * u, 152 * u), (146 * u, 152 * u), (150 * u, 178 * u), (130 * u, 178 * u)],
              fill=(84, 24, 160))
    return image.resize((SIZE, SIZE), Image.LANCZOS)


def main() -> None:
    out = ROOT / "app" / "resources" / "PasswordBook.ico"
    draw_icon().save(out, sizes=[(16, 16), (24, 24), (32, 32), (48, 48), (64, 64), (256, 256)])
    print(f"wrote {out}")


if __name__ == "__main__":
    main()
