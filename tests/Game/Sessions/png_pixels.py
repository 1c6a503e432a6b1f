"""Reads and writes the player's screenshots: 8-bit RGB or RGBA PNG files, not interlaced.

Pictures are (width, height, rgb) with rgb a bytes object of width * height * 3 values, rows top
first, so that two pictures compare byte by byte.
"""
import struct
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"


def _chunks(data):
    at = len(SIGNATURE)
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        yield kind, data[at + 8:at + 8 + length]
        at += 12 + length


def _unfilter(raw, width, height, channels):
    """Undoes the rows' filters (none, sub, up, average, Paeth) of an 8-bit picture."""
    stride = width * channels
    rows = []
    previous = bytearray(stride)
    at = 0
    for _ in range(height):
        kind = raw[at]
        row = bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        if kind == 1:
            for i in range(channels, stride):
                row[i] = (row[i] + row[i - channels]) & 255
        elif kind == 2:
            row = bytearray((a + b) & 255 for a, b in zip(row, previous))
        elif kind == 3:
            for i in range(stride):
                left = row[i - channels] if i >= channels else 0
                row[i] = (row[i] + ((left + previous[i]) >> 1)) & 255
        elif kind == 4:
            for i in range(stride):
                a = row[i - channels] if i >= channels else 0
                b = previous[i]
                c = previous[i - channels] if i >= channels else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        elif kind != 0:
            raise ValueError("unknown PNG row filter %d" % kind)
        rows.append(row)
        previous = row
    return rows


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if not data.startswith(SIGNATURE):
        raise ValueError("%s is not a PNG file" % path)
    header, compressed = None, b""
    for kind, body in _chunks(data):
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            compressed += body
    width, height, depth, color_type, _, _, interlace = header
    channels = {2: 3, 6: 4}.get(color_type)
    if depth != 8 or channels is None or interlace:
        raise ValueError("%s: only 8-bit RGB or RGBA, not interlaced" % path)
    rows = _unfilter(zlib.decompress(compressed), width, height, channels)
    if channels == 4:
        rows = [bytes(b for i, b in enumerate(row) if i % 4 != 3) for row in rows]
    return width, height, b"".join(bytes(row) for row in rows)


def write_png(path, width, height, rgb):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    stride = width * 3
    raw = b"".join(b"\x00" + rgb[y * stride:(y + 1) * stride] for y in range(height))
    with open(path, "wb") as f:
        f.write(SIGNATURE + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def differing_pixels(a, b, tolerance):
    """The indices of the pixels where some channel differs by more than the tolerance."""
    return [i // 3 for i in range(0, len(a), 3)
            if abs(a[i] - b[i]) > tolerance or abs(a[i + 1] - b[i + 1]) > tolerance
            or abs(a[i + 2] - b[i + 2]) > tolerance]


def difference_picture(width, height, actual, differing):
    """The actual picture dimmed to a third, with every differing pixel in magenta."""
    out = bytearray(v // 3 for v in actual)
    for pixel in differing:
        out[pixel * 3:pixel * 3 + 3] = b"\xff\x00\xff"
    return bytes(out)


def near_white_share(rgb, floor=225):
    """The share of the pixels whose three channels are all above the floor."""
    count = sum(1 for i in range(0, len(rgb), 3) if rgb[i] > floor and rgb[i + 1] > floor and rgb[i + 2] > floor)
    return count / (len(rgb) // 3)
