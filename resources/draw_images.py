#!/usr/bin/python3
"""Draws the editor's three images into this folder: background.png (600 x 400), button.png and
help.png (20 x 40, two stacked 20 x 20 states). The build uses the committed PNGs; run this with
Debian's python3 and python3-pil (fonts from fonts-liberation) after changing the artwork."""

import subprocess
import sys
from pathlib import Path

from PIL import Image, ImageDraw, ImageFont

HERE = Path(__file__).resolve().parent


def font_file(pattern, file_name):
    """The file fontconfig holds for pattern; it answers every pattern with some font, so only a
    file of the expected name is taken."""
    try:
        found = subprocess.run(["fc-match", "-f", "%{file}", pattern], stdout=subprocess.PIPE,
                               text=True, check=True).stdout
    except (OSError, subprocess.CalledProcessError) as e:
        found = "(%s)" % e
    if Path(found).name != file_name:
        sys.exit("draw_images: %s not found (fc-match %r answered %s): install Debian's fonts-liberation "
                 "and fontconfig" % (file_name, pattern, found))
    return Path(found)


LABEL_FONT = font_file("Liberation Sans Narrow:style=Bold", "LiberationSansNarrow-Bold.ttf")
TITLE_FONT = LABEL_FONT
PRINT_FONT = font_file("Liberation Sans:style=Regular", "LiberationSans-Regular.ttf")

PAPER = (222, 219, 207)
BORDER = (64, 38, 31)
LABEL = (80, 71, 71)
BAR = (25, 25, 25)
RELEASED = (111, 29, 28)
PRESSED = (186, 147, 146)
SCALE = 8  # text is drawn this much larger, then reduced, so its ink fills its box exactly

# Inclusive pixel boxes: left, top, right, bottom. The labels sit beside the buttons, the bars
# under the two text displays.
LABELS = [
    ("SET ORIGINAL FILE", (58, 100, 282, 118)),
    ("SET EXPORT FOLDER", (58, 199, 302, 217)),
    ("CONVERT", (59, 300, 174, 318)),
]
BARS = [(26, 141, 562, 165), (26, 241, 562, 265)]
BORDERS = [(0, 0, 20, 399), (580, 0, 599, 399)]
TITLE = ("MURIK RE CONVERTER", 8, 40)
SMALL_PRINT = [
    ("Drop patches or folders here, or pick them; pick an export folder; press CONVERT", 348, 359),
    ("Murik RE Converter: a VST 2.4 instrument that turns patches into presets for Murik.", 377, 388),
]
TEXT_LEFT, TEXT_RIGHT = 58, 562  # small print ends where the bars end


def ink_mask(text, font_path, height):
    """The text's ink as an 8-bit mask, cropped to its ink and scaled to the given height."""
    font = ImageFont.truetype(str(font_path), height * SCALE * 2)
    left, top, right, bottom = font.getbbox(text)
    big = Image.new("L", (right - left + 2 * SCALE, bottom - top + 2 * SCALE), 0)
    ImageDraw.Draw(big).text((SCALE - left, SCALE - top), text, font=font, fill=255)
    return big.crop(big.getbbox())


def fitted(mask, width, height):
    return mask.resize((width, height), Image.LANCZOS)


def paste_ink(image, mask, left, top, colour):
    image.paste(Image.new("RGB", mask.size, colour), (left, top), mask)


def box_size(box):
    left, top, right, bottom = box
    return right - left + 1, bottom - top + 1


def draw_background():
    image = Image.new("RGB", (600, 400), PAPER)
    draw = ImageDraw.Draw(image)
    for box in BORDERS:
        draw.rectangle(box, fill=BORDER)
    for box in BARS:
        draw.rectangle(box, fill=BAR)
    for text, box in LABELS:
        paste_ink(image, fitted(ink_mask(text, LABEL_FONT, box_size(box)[1]), *box_size(box)), box[0], box[1], LABEL)
    draw_centred_line(image, *TITLE, TITLE_FONT, BORDER)
    for text, top, bottom in SMALL_PRINT:
        draw_left_line(image, text, top, bottom, PRINT_FONT, LABEL)
    return image


def scaled_to_height(text, top, bottom, font_path):
    height = bottom - top + 1
    mask = ink_mask(text, font_path, height)
    width = round(mask.width * height / mask.height)
    if width > TEXT_RIGHT - TEXT_LEFT + 1:
        raise SystemExit(f"'{text}' is {width} pixels wide and does not fit between the borders")
    return fitted(mask, width, height)


def draw_centred_line(image, text, top, bottom, font_path, colour):
    mask = scaled_to_height(text, top, bottom, font_path)
    paste_ink(image, mask, (image.width - mask.width) // 2, top, colour)


def draw_left_line(image, text, top, bottom, font_path, colour):
    paste_ink(image, scaled_to_height(text, top, bottom, font_path), TEXT_LEFT, top, colour)


def draw_button():
    image = Image.new("RGBA", (20, 40))
    draw = ImageDraw.Draw(image)
    draw.rectangle((0, 0, 19, 19), fill=RELEASED + (255,))
    draw.rectangle((0, 20, 19, 39), fill=PRESSED + (255,))
    return image


def draw_help():
    glyph = fitted(ink_mask("?", TITLE_FONT, 14), 9, 14)
    state = Image.new("RGBA", (20, 20), (255, 255, 255, 0))
    state.putalpha(Image.new("L", (20, 20), 0))
    white = Image.new("RGBA", glyph.size, (255, 255, 255, 255))
    state.paste(white, (5, 3), glyph)
    image = Image.new("RGBA", (20, 40), (255, 255, 255, 0))
    image.paste(state, (0, 0))
    image.paste(state, (0, 20))
    return image


def main():
    draw_background().save(HERE / "background.png", optimize=True)
    draw_button().save(HERE / "button.png", optimize=True)
    draw_help().save(HERE / "help.png", optimize=True)


if __name__ == "__main__":
    main()
