"""Tiny SVG writer limited to what SDL2_image's nanosvg renders: shapes, paths, groups with
transforms, solid paints and linear/radial gradients. No text, filters, masks, CSS or <use>."""

import math
import os

OUTLINE = "#1b1424"


def fmt(v):
    if isinstance(v, float):
        s = f"{v:.2f}".rstrip("0").rstrip(".")
        return s if s not in ("-0", "") else "0"
    return str(v)


def attrs(d):
    out = []
    for k, v in d.items():
        if v is None:
            continue
        out.append(f'{k.replace("_", "-")}="{fmt(v)}"')
    return " ".join(out)


class Svg:
    def __init__(self, w=256, h=256):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self._ids = 0

    def uid(self, stem):
        self._ids += 1
        return f"{stem}{self._ids}"

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, units=None):
        gid = self.uid("r")
        u = f' gradientUnits="{units}"' if units else ""
        s = "".join(
            f'<stop offset="{fmt(o)}" stop-color="{c}" stop-opacity="{fmt(a)}"/>' for o, c, a in norm(stops))
        self.defs.append(f'<radialGradient id="{gid}" cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}"{u}>{s}</radialGradient>')
        return f"url(#{gid})"

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1, units=None):
        gid = self.uid("l")
        u = f' gradientUnits="{units}"' if units else ""
        s = "".join(
            f'<stop offset="{fmt(o)}" stop-color="{c}" stop-opacity="{fmt(a)}"/>' for o, c, a in norm(stops))
        self.defs.append(
            f'<linearGradient id="{gid}" x1="{fmt(x1)}" y1="{fmt(y1)}" x2="{fmt(x2)}" y2="{fmt(y2)}"{u}>{s}</linearGradient>')
        return f"url(#{gid})"

    def add(self, text):
        self.body.append(text)

    def el(self, tag, **a):
        self.body.append(f"<{tag} {attrs(a)}/>")

    def path(self, d, **a):
        self.el("path", d=d, **a)

    def circle(self, cx, cy, r, **a):
        self.el("circle", cx=cx, cy=cy, r=r, **a)

    def ellipse(self, cx, cy, rx, ry, **a):
        self.el("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, **a)

    def rect(self, x, y, w, h, **a):
        self.el("rect", x=x, y=y, width=w, height=h, **a)

    def line(self, x1, y1, x2, y2, **a):
        self.el("line", x1=x1, y1=y1, x2=x2, y2=y2, **a)

    def polygon(self, pts, **a):
        self.el("polygon", points=" ".join(f"{fmt(float(x))},{fmt(float(y))}" for x, y in pts), **a)

    def polyline(self, pts, **a):
        self.el("polyline", points=" ".join(f"{fmt(float(x))},{fmt(float(y))}" for x, y in pts), **a)

    def group(self, transform=None, **a):
        a = dict(a)
        if transform:
            a["transform"] = transform
        self.body.append(f"<g {attrs(a)}>")

    def end(self):
        self.body.append("</g>")

    def text(self):
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" '
                f'viewBox="0 0 {self.w} {self.h}">')
        defs = f"<defs>{''.join(self.defs)}</defs>" if self.defs else ""
        return head + "\n" + defs + "\n" + "\n".join(self.body) + "\n</svg>\n"

    def save(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(self.text())


def norm(stops):
    out = []
    for s in stops:
        if len(s) == 2:
            out.append((s[0], s[1], 1))
        else:
            out.append(s)
    return out


def hexrgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def rgbhex(r, g, b):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(v)))) for v in (r, g, b))


def mix(a, b, t):
    ra, rb = hexrgb(a), hexrgb(b)
    return rgbhex(*[x + (y - x) * t for x, y in zip(ra, rb)])


def lighten(c, t):
    return mix(c, "#ffffff", t)


def darken(c, t):
    return mix(c, "#000000", t)


def star_points(cx, cy, n, r_out, r_in, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def ngon(cx, cy, n, r, rot=-90):
    return [(cx + r * math.cos(math.radians(rot + i * 360 / n)), cy + r * math.sin(math.radians(rot + i * 360 / n)))
            for i in range(n)]


def rot_pt(x, y, cx, cy, deg):
    a = math.radians(deg)
    dx, dy = x - cx, y - cy
    return (cx + dx * math.cos(a) - dy * math.sin(a), cy + dx * math.sin(a) + dy * math.cos(a))
