# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

"""A picture's pixels as 8-bit RGB, read from and written to PNG by
ImageMagick, as the tests that photograph the desktop program do."""
import shutil
import struct
import subprocess

# ImageMagick 7 (Debian 13) names its converter `magick`; 6 (Debian 12)
# `convert`.
CONVERTER = shutil.which("magick") or "convert"


class Picture:
    def __init__(self, width, height, pixels):
        self.width, self.height, self.pixels = width, height, pixels

    @classmethod
    def from_png(cls, data):
        # The size stands in the IHDR chunk, right after the 8-byte signature
        # and the chunk's length and type.
        width, height = struct.unpack(">II", data[16:24])
        pixels = subprocess.run([CONVERTER, "png:-", "-alpha", "off", "-depth", "8", "rgb:-"],
                                input=data, capture_output=True, check=True).stdout
        if len(pixels) != 3 * width * height:
            raise ValueError(f"a {width}x{height} PNG gave {len(pixels)} bytes of RGB")
        return cls(width, height, pixels)

    @classmethod
    def open(cls, path):
        with open(path, "rb") as file:
            return cls.from_png(file.read())

    def save(self, path):
        subprocess.run([CONVERTER, "-size", f"{self.width}x{self.height}", "-depth", "8",
                        "rgb:-", f"png:{path}"], input=self.pixels, check=True)

    def pixel(self, x, y):
        offset = 3 * (y * self.width + x)
        return tuple(self.pixels[offset:offset + 3])

    def row(self, y, left=0, width=None):
        """The bytes of a row's pixels from `left`, `width` of them."""
        width = self.width - left if width is None else width
        start = 3 * (y * self.width + left)
        return self.pixels[start:start + 3 * width]

    def inside(self, rect):
        """The part of an (x, y, width, height) rectangle inside the picture."""
        x, y, width, height = rect
        left, top = max(x, 0), max(y, 0)
        right, bottom = min(x + width, self.width), min(y + height, self.height)
        return left, top, max(right - left, 0), max(bottom - top, 0)

    def colours(self, rect):
        """The colour of every pixel of a rectangle, row by row."""
        left, top, width, height = self.inside(rect)
        for y in range(top, top + height):
            row = self.row(y, left, width)
            for x in range(width):
                yield left + x, y, tuple(row[3 * x:3 * x + 3])

    def crop(self, rect):
        left, top, width, height = self.inside(rect)
        return Picture(width, height, b"".join(self.row(y, left, width)
                                               for y in range(top, top + height)))
