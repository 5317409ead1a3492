#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the Lumivane application icon: a glowing throbber ring over a progress bar on a dark rounded tile.

Writes appicon.png (501 x 501, RGBA, the embedded window icon) and lumivane.svg (the same design as a vector, for the
desktop icon theme) next to this script. Only the Python standard library is used, so the icon can be redrawn on any
machine:

    python3 resources/icons/draw-appicon.py
"""

import math
import struct
import zlib
from pathlib import Path

SIZE = 501

# The tile: a rounded square inset a little, so the silhouette reads as an app icon and the alpha edge shows.
TILE_INSET = 10.0
TILE_RADIUS = 100.0
TILE_TOP = (0.106, 0.129, 0.275)  # #1b2146
TILE_BOTTOM = (0.031, 0.039, 0.090)  # #080a17
TILE_EDGE = (0.27, 0.31, 0.55)
HALO = (0.20, 0.28, 0.65)

# The throbber: a ring whose bright head moves clockwise and leaves a fading tail.
RING_CX = SIZE / 2.0
RING_CY = 232.0
RING_R = 128.0
RING_HALF_WIDTH = 11.0
HEAD_ANGLE = 60.0  # degrees clockwise from twelve o'clock
ARC_SPAN = 280.0
HEAD_COLOR = (0.80, 0.97, 1.00)
MID_COLOR = (0.25, 0.82, 1.00)
TAIL_COLOR = (0.48, 0.36, 1.00)
GLOW_COLOR = (0.22, 0.78, 1.00)
GLOW_SIGMA = 16.0
GLOW_STRENGTH = 0.6

# The progress bar under the ring, the other thing everybody knows from a boot screen.
BAR_X0 = 165.0
BAR_X1 = 336.0
BAR_CY = 420.0
BAR_HALF_HEIGHT = 5.0
BAR_FILL = 0.62


def clamp(value, low=0.0, high=1.0):
    return low if value < low else high if value > high else value


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def rounded_rect_distance(px, py, x0, y0, x1, y1, radius):
    """Signed distance to a rounded rectangle: negative inside, positive outside."""
    cx, cy = (x0 + x1) / 2.0, (y0 + y1) / 2.0
    hx, hy = (x1 - x0) / 2.0 - radius, (y1 - y0) / 2.0 - radius
    qx, qy = abs(px - cx) - hx, abs(py - cy) - hy
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - radius


def arc_color(t):
    """Colour along the arc, t = 0 at the head and 1 at the end of the tail."""
    return mix(HEAD_COLOR, MID_COLOR, t / 0.35) if t < 0.35 else mix(MID_COLOR, TAIL_COLOR, (t - 0.35) / 0.65)


def arc_fade(t):
    return (1.0 - clamp(t)) ** 1.4


def point_on_ring(angle):
    radians = math.radians(angle)
    return RING_CX + RING_R * math.sin(radians), RING_CY - RING_R * math.cos(radians)


HEAD_X, HEAD_Y = point_on_ring(HEAD_ANGLE)


def arc_distance(px, py):
    """Distance to the arc's centre line and the position t along it (head 0, tail 1); None past the tail."""
    dx, dy = px - RING_CX, py - RING_CY
    angle = math.degrees(math.atan2(dx, -dy))
    behind_head = (HEAD_ANGLE - angle) % 360.0
    if behind_head <= ARC_SPAN:
        return abs(math.hypot(dx, dy) - RING_R), behind_head / ARC_SPAN
    if behind_head > (ARC_SPAN + 360.0) / 2.0:
        # Just ahead of the head: the round cap.
        return math.hypot(px - HEAD_X, py - HEAD_Y), 0.0
    return None, 1.0


def over(dst, color, alpha):
    """Paints a straight colour with the given coverage over a premultiplied pixel."""
    r, g, b, a = dst
    keep = 1.0 - alpha
    return (color[0] * alpha + r * keep, color[1] * alpha + g * keep, color[2] * alpha + b * keep, alpha + a * keep)


def add_light(dst, color, amount, limit):
    """Adds light inside the tile, as a glow does, without letting it leave the tile's silhouette."""
    r, g, b, a = dst
    return (min(r + color[0] * amount, limit), min(g + color[1] * amount, limit), min(b + color[2] * amount, limit), a)


def shade(px, py):
    tile = rounded_rect_distance(px, py, TILE_INSET, TILE_INSET, SIZE - TILE_INSET, SIZE - TILE_INSET, TILE_RADIUS)
    coverage = clamp(0.5 - tile)
    if coverage <= 0.0:
        return (0.0, 0.0, 0.0, 0.0)

    base = mix(TILE_TOP, TILE_BOTTOM, clamp((py - TILE_INSET) / (SIZE - 2 * TILE_INSET)))
    halo = clamp(1.0 - math.hypot(px - RING_CX, py - RING_CY) / 240.0) ** 2
    base = tuple(c + h * halo * 0.45 for c, h in zip(base, HALO))
    pixel = (base[0] * coverage, base[1] * coverage, base[2] * coverage, coverage)

    # A thin lighter rim just inside the edge keeps the tile apart from a dark desktop.
    pixel = over(pixel, TILE_EDGE, 0.45 * coverage * clamp(1.5 - abs(tile + 2.0)))

    ring_distance = abs(math.hypot(px - RING_CX, py - RING_CY) - RING_R)
    pixel = over(pixel, (1.0, 1.0, 1.0), 0.07 * coverage * clamp(RING_HALF_WIDTH + 0.5 - ring_distance))

    distance, t = arc_distance(px, py)
    if distance is not None:
        fade = arc_fade(t)
        glow = math.exp(-(distance * distance) / (2.0 * GLOW_SIGMA * GLOW_SIGMA)) * fade * GLOW_STRENGTH
        pixel = add_light(pixel, GLOW_COLOR, glow * coverage, coverage)
        pixel = over(pixel, arc_color(t), fade * coverage * clamp(RING_HALF_WIDTH + 0.5 - distance))

    head = math.hypot(px - HEAD_X, py - HEAD_Y)
    pixel = add_light(pixel, (1.0, 1.0, 1.0), 0.5 * math.exp(-(head * head) / (2.0 * 9.0 * 9.0)) * coverage, coverage)
    pixel = over(pixel, (1.0, 1.0, 1.0), 0.9 * coverage * clamp(5.5 - head))

    bar = rounded_rect_distance(px, py, BAR_X0, BAR_CY - BAR_HALF_HEIGHT, BAR_X1, BAR_CY + BAR_HALF_HEIGHT,
                                BAR_HALF_HEIGHT)
    fill_end = BAR_X0 + (BAR_X1 - BAR_X0) * BAR_FILL
    filled = rounded_rect_distance(px, py, BAR_X0, BAR_CY - BAR_HALF_HEIGHT, fill_end, BAR_CY + BAR_HALF_HEIGHT,
                                   BAR_HALF_HEIGHT)
    pixel = over(pixel, (1.0, 1.0, 1.0), 0.10 * coverage * clamp(0.5 - bar))
    glow = math.exp(-(max(filled, 0.0) ** 2) / (2.0 * 6.0 * 6.0)) * 0.35
    pixel = add_light(pixel, GLOW_COLOR, glow * coverage, coverage)
    along = clamp((px - BAR_X0) / (fill_end - BAR_X0))
    pixel = over(pixel, mix(TAIL_COLOR, MID_COLOR, along), coverage * clamp(0.5 - filled))
    return pixel


def to_byte(value):
    return int(round(clamp(value) * 255.0))


def render_png(path):
    rows = bytearray()
    for y in range(SIZE):
        rows.append(0)  # PNG filter type "None"
        for x in range(SIZE):
            r, g, b, a = shade(x + 0.5, y + 0.5)
            if a > 0.0:
                rows += bytes((to_byte(r / a), to_byte(g / a), to_byte(b / a), to_byte(a)))
            else:
                rows += b"\0\0\0\0"

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)  # 8-bit RGBA
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(
        b"IEND", b"")
    path.write_bytes(png)


def hex_color(color):
    return "#%02x%02x%02x" % tuple(to_byte(c) for c in color)


def render_svg(path):
    segments = 70
    inner = SIZE - 2 * TILE_INSET
    parts = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<!-- SPDX-License-Identifier: GPL-3.0-or-later -->',
        '<!-- Drawn by draw-appicon.py; edit that, not this file. -->',
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" viewBox="0 0 {SIZE} {SIZE}">',
        '  <title>Lumivane</title>',
        '  <defs>',
        f'    <linearGradient id="tile" x1="0" y1="0" x2="0" y2="1">'
        f'<stop offset="0" stop-color="{hex_color(TILE_TOP)}"/><stop offset="1" stop-color="{hex_color(TILE_BOTTOM)}"/>'
        '</linearGradient>',
        f'    <radialGradient id="halo" cx="{RING_CX}" cy="{RING_CY}" r="240" gradientUnits="userSpaceOnUse">'
        f'<stop offset="0" stop-color="{hex_color(HALO)}" stop-opacity="0.45"/>'
        f'<stop offset="0.5" stop-color="{hex_color(HALO)}" stop-opacity="0.11"/>'
        f'<stop offset="1" stop-color="{hex_color(HALO)}" stop-opacity="0"/></radialGradient>',
        '    <radialGradient id="spark"><stop offset="0" stop-color="#ffffff" stop-opacity="0.5"/>'
        '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient>',
        f'    <linearGradient id="fill" x1="{BAR_X0}" y1="0" x2="{BAR_X0 + (BAR_X1 - BAR_X0) * BAR_FILL}" y2="0" '
        f'gradientUnits="userSpaceOnUse"><stop offset="0" stop-color="{hex_color(TAIL_COLOR)}"/>'
        f'<stop offset="1" stop-color="{hex_color(MID_COLOR)}"/></linearGradient>',
        f'    <clipPath id="tileClip"><rect x="{TILE_INSET}" y="{TILE_INSET}" width="{inner}" height="{inner}" '
        f'rx="{TILE_RADIUS}"/></clipPath>',
        f'    <filter id="glow" x="-50%" y="-50%" width="200%" height="200%">'
        f'<feGaussianBlur stdDeviation="{GLOW_SIGMA}"/></filter>',
        f'    <filter id="barGlow" x="-50%" y="-300%" width="200%" height="700%">'
        f'<feGaussianBlur stdDeviation="6"/></filter>',
        '  </defs>',
        f'  <rect x="{TILE_INSET}" y="{TILE_INSET}" width="{inner}" height="{inner}" rx="{TILE_RADIUS}" '
        'fill="url(#tile)"/>',
        f'  <rect x="{TILE_INSET}" y="{TILE_INSET}" width="{inner}" height="{inner}" rx="{TILE_RADIUS}" '
        'fill="url(#halo)"/>',
        f'  <rect x="{TILE_INSET + 2}" y="{TILE_INSET + 2}" width="{inner - 4}" height="{inner - 4}" '
        f'rx="{TILE_RADIUS - 2}" fill="none" stroke="{hex_color(TILE_EDGE)}" stroke-opacity="0.45" stroke-width="2"/>',
        f'  <circle cx="{RING_CX}" cy="{RING_CY}" r="{RING_R}" fill="none" stroke="#ffffff" stroke-opacity="0.07" '
        f'stroke-width="{2 * RING_HALF_WIDTH}"/>',
    ]

    # SVG has no sweep gradient, so the arc is drawn in two parts. Its colour comes from opaque segments that
    # overlap a little (opaque overlaps leave no seams). Its fade comes from a mask: a stack of white arcs that all
    # end at the head, the longest at the bottom, each one's opacity chosen so that the stack reaches the wanted fade
    # in every band; side-by-side translucent segments would show seams where their soft edges meet.
    mask = [f'    <mask id="arcFade" maskUnits="userSpaceOnUse" x="0" y="0" width="{SIZE}" height="{SIZE}">']
    for i in reversed(range(segments)):
        t_end = (i + 1) / segments
        wanted = arc_fade((i + 0.5) / segments)
        below = arc_fade((i + 1.5) / segments) if i + 1 < segments else 0.0
        opacity = 1.0 if wanted >= 1.0 else 1.0 - (1.0 - wanted) / (1.0 - below)
        x0, y0 = point_on_ring(HEAD_ANGLE - t_end * ARC_SPAN)
        large = 1 if t_end * ARC_SPAN > 180.0 else 0
        # Wider than the arc, so the arc's own edge stays the only soft edge.
        mask.append(f'      <path d="M {x0:.2f} {y0:.2f} A {RING_R} {RING_R} 0 {large} 1 {HEAD_X:.2f} {HEAD_Y:.2f}" '
                    f'fill="none" stroke="#ffffff" stroke-opacity="{opacity:.4f}" '
                    f'stroke-width="{2 * RING_HALF_WIDTH + 6}"/>')
    mask.append('    </mask>')
    defs_end = parts.index('  </defs>')
    parts[defs_end:defs_end] = mask

    def arc_segments(indent, color=None):
        lines = []
        for i in range(segments):
            t0, t1 = i / segments, (i + 1) / segments
            x0, y0 = point_on_ring(HEAD_ANGLE - t1 * ARC_SPAN - 0.6)
            x1, y1 = point_on_ring(HEAD_ANGLE - t0 * ARC_SPAN)
            lines.append(
                f'{indent}<path d="M {x0:.2f} {y0:.2f} A {RING_R} {RING_R} 0 0 1 {x1:.2f} {y1:.2f}" '
                f'stroke="{hex_color(color or arc_color((t0 + t1) / 2.0))}" stroke-width="{2 * RING_HALF_WIDTH}"/>')
        return lines

    parts.append('  <g clip-path="url(#tileClip)">')
    # Filters run before masks on the same element, so the glow blurs an already faded arc in a group of its own.
    parts.append(f'    <g filter="url(#glow)" opacity="{GLOW_STRENGTH}">')
    parts.append('      <g fill="none" mask="url(#arcFade)">')
    parts += arc_segments('        ', GLOW_COLOR)
    parts.append('      </g>')
    parts.append('    </g>')
    parts.append('    <g fill="none" mask="url(#arcFade)">')
    parts += arc_segments('      ')
    parts.append('    </g>')
    parts.append(f'    <circle cx="{HEAD_X:.2f}" cy="{HEAD_Y:.2f}" r="{RING_HALF_WIDTH}" '
                 f'fill="{hex_color(HEAD_COLOR)}"/>')
    parts.append(f'    <circle cx="{HEAD_X:.2f}" cy="{HEAD_Y:.2f}" r="27" fill="url(#spark)"/>')
    parts.append(f'    <circle cx="{HEAD_X:.2f}" cy="{HEAD_Y:.2f}" r="5" fill="#ffffff" fill-opacity="0.9"/>')
    bar_width = BAR_X1 - BAR_X0
    fill_width = bar_width * BAR_FILL
    bar_y = BAR_CY - BAR_HALF_HEIGHT
    bar_height = 2 * BAR_HALF_HEIGHT
    parts.append(f'    <rect x="{BAR_X0}" y="{bar_y}" width="{bar_width}" height="{bar_height}" '
                 f'rx="{BAR_HALF_HEIGHT}" fill="#ffffff" fill-opacity="0.10"/>')
    parts.append(f'    <rect x="{BAR_X0}" y="{bar_y}" width="{fill_width:.1f}" height="{bar_height}" '
                 f'rx="{BAR_HALF_HEIGHT}" fill="{hex_color(GLOW_COLOR)}" opacity="0.6" filter="url(#barGlow)"/>')
    parts.append(f'    <rect x="{BAR_X0}" y="{bar_y}" width="{fill_width:.1f}" height="{bar_height}" '
                 f'rx="{BAR_HALF_HEIGHT}" fill="url(#fill)"/>')
    parts.append('  </g>')
    parts.append('</svg>')
    path.write_text("\n".join(parts) + "\n", encoding="utf-8")


def main():
    here = Path(__file__).resolve().parent
    render_png(here / "appicon.png")
    render_svg(here / "lumivane.svg")


if __name__ == "__main__":
    main()
