#!/usr/bin/python3
"""Draws the setup program's artwork into installer/ from the editor's own (resources/): its
paper, its brown border, its black bars, its title font. header.bmp (150 x 57, the pages'
header), welcome.bmp (164 x 314, the welcome and finish pages) and setup.ico (16 to 256 pixels,
the setup program's and the uninstaller's icon). The build uses the committed files; run this with
Debian's python3 and python3-pil after changing the editor's artwork."""

import sys
from pathlib import Path

from PIL import Image, ImageDraw

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "resources"))
# the editor's palette, fonts and lettering
from draw_images import BAR, BORDER, LABEL, LABEL_FONT, PAPER, TITLE_FONT, ink_mask, paste_ink  # noqa: E402


def lettering(image, text, left, top, height, colour, font=TITLE_FONT, width=None):
    mask = ink_mask(text, font, height)
    scaled = round(mask.width * height / mask.height)
    mask = mask.resize((min(scaled, width) if width else scaled, height), Image.LANCZOS)
    paste_ink(image, mask, left, top, colour)
    return mask.width


def draw_header():
    """The editor's page in small, on the right of the header, where MUI puts it."""
    image = Image.new("RGB", (150, 57), PAPER)
    draw = ImageDraw.Draw(image)
    draw.rectangle((0, 0, 4, 56), fill=BORDER)
    draw.rectangle((145, 0, 149, 56), fill=BORDER)
    lettering(image, "MURIK RE", 14, 6, 16, BORDER, width=122)
    lettering(image, "CONVERTER", 14, 26, 9, LABEL, font=LABEL_FONT, width=122)
    draw.rectangle((9, 42, 140, 48), fill=BAR)
    return image


def draw_welcome():
    """The editor's panel upright: the title in its brown, a label and its bar beneath."""
    image = Image.new("RGB", (164, 314), BORDER)
    draw = ImageDraw.Draw(image)
    draw.rectangle((10, 0, 153, 313), fill=PAPER)
    top = 24
    for word in ["MURIK", "RE", "CONVERTER"]:
        lettering(image, word, 22, top, 26 if word != "CONVERTER" else 18, BORDER, width=120)
        top += 40
    for label, top in [("SET ORIGINAL FILE", 160), ("SET EXPORT FOLDER", 220)]:
        lettering(image, label, 22, top, 10, LABEL, font=LABEL_FONT, width=120)
        draw.rectangle((12, top + 20, 151, top + 30), fill=BAR)
    lettering(image, "CONVERT", 22, 280, 10, LABEL, font=LABEL_FONT)
    return image


def draw_icon(size):
    """A tile of the editor: brown edges, paper, a black bar, the title's M."""
    image = Image.new("RGBA", (size, size), BORDER + (255,))
    draw = ImageDraw.Draw(image)
    edge = max(1, size // 8)
    draw.rectangle((edge, 0, size - 1 - edge, size - 1), fill=PAPER + (255,))
    letter = lettering(Image.new("RGB", (size, size)), "M", 0, 0, size // 2, BORDER)
    lettering(image, "M", (size - letter) // 2, size // 8, size // 2, BORDER)
    draw.rectangle((edge, size * 3 // 4, size - 1 - edge, size * 3 // 4 + max(1, size // 8)), fill=BAR + (255,))
    return image


def main():
    draw_header().save(HERE / "header.bmp")
    draw_welcome().save(HERE / "welcome.bmp")
    icons = [draw_icon(size) for size in (256, 48, 32, 16)]
    icons[0].save(HERE / "setup.ico", sizes=[(i.width, i.height) for i in icons], append_images=icons[1:])


if __name__ == "__main__":
    main()
