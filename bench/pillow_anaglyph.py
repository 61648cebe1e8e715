"""Pillow's way to the colour anaglyph the mixer makes with --mode colour:
red from the left picture, green and blue from the right, saved in the
format OUT's name asks for. For scripts/bench, side by side with the mixer.

    python3 bench/pillow_anaglyph.py LEFT RIGHT OUT [JPEG_QUALITY]
"""
import sys

from PIL import Image

left, right, out = sys.argv[1:4]
red = Image.open(left).convert("RGB").getchannel("R")
_, green, blue = Image.open(right).convert("RGB").split()
options = {"quality": int(sys.argv[4]), "subsampling": 0} if len(sys.argv) > 4 else {}
Image.merge("RGB", (red, green, blue)).save(out, **options)
