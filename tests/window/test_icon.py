"""The window's icon as a window manager reads it: _NET_WM_ICON holds the 16, 32, 48 and 64 pixel
icons, each pixel for pixel the icon picture of its size, opaque."""
# usage: test_icon.py NOVALIK ICON_DIR  (ICON_DIR holds the build's novalik-SIZE.png)
import os
import sys

import xhelpers as xh
from xhelpers import expect

SIZES = (16, 32, 48, 64)


def read_rgb_png(path):
    """An 8-bit RGB PNG (the icon pictures' layout): (width, height, [0xRRGGBB, ...])."""
    header, _, raw = xh.png_parts(path)
    width, height = int.from_bytes(header[0:4], "big"), int.from_bytes(header[4:8], "big")
    expect((header[8], header[9], header[12]) == (8, 2, 0), f"{path}: not 8-bit RGB without interlace")
    pixels = []
    for line in xh.png_rows(raw, height, width * 3, 3):
        pixels += [line[i] << 16 | line[i + 1] << 8 | line[i + 2] for i in range(0, width * 3, 3)]
    return width, height, pixels


def icons_of(window):
    """The property's icons in order: [(width, height, [0xAARRGGBB, ...]), ...]."""
    atom = window.display.get_atom
    prop = window.get_full_property(atom("_NET_WM_ICON"), atom("CARDINAL"))
    expect(prop is not None, "the window has no _NET_WM_ICON of type CARDINAL")
    expect(prop.format == 32, f"_NET_WM_ICON has format {prop.format}, not 32")
    values, icons, pos = list(prop.value), [], 0
    while pos < len(values):
        expect(pos + 2 <= len(values), "_NET_WM_ICON ends inside an icon's size")
        width, height = values[pos], values[pos + 1]
        count = width * height
        expect(count > 0 and pos + 2 + count <= len(values), f"_NET_WM_ICON's {width}x{height} icon is cut short")
        icons.append((width, height, values[pos + 2:pos + 2 + count]))
        pos += 2 + count
    return icons


def test():
    novalik, icon_dir = sys.argv[1:3]
    with xh.Session() as session:
        program = session.launch(novalik, "--seed", "1")
        window = program.wait_window()
        icons = icons_of(window)
        expect([(w, h) for w, h, _ in icons] == [(s, s) for s in SIZES],
               f"icon sizes {[(w, h) for w, h, _ in icons]}, not {SIZES}")
        for size, (_, _, pixels) in zip(SIZES, icons):
            width, height, rgb = read_rgb_png(os.path.join(icon_dir, f"novalik-{size}.png"))
            expect((width, height) == (size, size), f"novalik-{size}.png is {width}x{height}")
            expect(all(p >> 24 == 0xFF for p in pixels), f"the {size}-pixel icon is not opaque")
            wrong = [i for i, (p, q) in enumerate(zip(pixels, rgb)) if p & 0xFFFFFF != q]
            expect(not wrong, f"the {size}-pixel icon differs from novalik-{size}.png at {len(wrong)} pixels, "
                              f"first at ({wrong[0] % size}, {wrong[0] // size})" if wrong else "")
            # The disc, not a blank square: an icon of one colour would match a blank picture too.
            colours = {p & 0xFFFFFF for p in pixels}
            expect(len(colours) >= 8, f"the {size}-pixel icon has only {len(colours)} colours")
            centre = pixels[size // 2 * size + size // 2]
            print(f"{size}x{size}: {len(colours)} colours, corner {pixels[0]:08x}, centre {centre:08x}; "
                  f"as novalik-{size}.png")
        program.close_window()
        status, _ = program.wait_exit(5)
        expect(status == 0, f"status {status}: {program.stderr()}")


xh.run_main(test)
