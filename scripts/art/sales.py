"""The offers' pictures (SalesIcons/T_SALE_<UID>): what each offer of AllSales.json grants, drawn
together on a sunburst in the offer's own colour, so every authored offer gets its picture."""

import json
import os
import re

import hud
import lobby
from svg import Svg, darken, lighten

# Sunburst colours, picked by the offer's priority so neighbours differ.
COLOURS = ["#3a8cff", "#ff9a1a", "#3ac07a", "#b04ad8", "#ff4a5a", "#22b8c8"]


def paste(dst, src, x, y, size):
    """Draws the 128x128 picture src into dst with its top left at (x, y), size units wide."""
    stem = dst.uid("p")
    body = "\n".join(src.body)
    defs = "".join(src.defs)
    ids = re.findall(r'id="([^"]+)"', defs)
    for i in ids:
        body = body.replace(f"url(#{i})", f"url(#{stem}{i})")
        defs = defs.replace(f'id="{i}"', f'id="{stem}{i}"')
    dst.defs.append(defs)
    k = size / src.w
    dst.group(f"translate({x} {y}) scale({k})")
    dst.add(body)
    dst.end()


def piece(item):
    kind, uid = item["Type"], item["UID"]
    if kind == "Resource" and uid == "HARD":
        return hud.gem()
    if kind == "Resource" and uid == "SOFT":
        return hud.coin()
    if kind == "LootBox" and uid in hud.BOXES:
        c, trim, g = hud.BOXES[uid]
        return hud.chest(c, trim, g)
    if kind == "AdsFree":
        return lobby.no_ads()
    return None


def sunburst(s, c):
    cx = cy = s.w / 2
    s.circle(cx, cy, 124, fill=s.radial([(0, lighten(c, 0.55)), (0.7, c), (1, darken(c, 0.3))]))
    for a in range(0, 360, 30):
        s.group(f"rotate({a} {cx} {cy})")
        s.polygon([(cx, cy), (cx - 14, 6), (cx + 14, 6)], fill="#ffffff", fill_opacity=0.18)
        s.end()
    s.circle(cx, cy, 124, fill="none", stroke="#ffffff", stroke_width=6, stroke_opacity=0.6)


def sale(offer, colour):
    s = Svg(256, 256)
    sunburst(s, colour)
    pieces = [p for p in (piece(i) for i in offer["SalesContent"]) if p is not None]
    # The first (the biggest part of the offer) in the middle at the back, the rest in front of it.
    spots = {1: [(40, 40, 176)], 2: [(28, 24, 150), (118, 112, 118)],
             3: [(64, 14, 132), (10, 112, 116), (130, 112, 116)]}
    for p, (x, y, size) in zip(pieces[:3], spots.get(min(len(pieces), 3), [])):
        paste(s, p, x, y, size)
    return s


def write_all(art, root):
    with open(os.path.join(root, "content", "configs", "AllSales.json")) as f:
        offers = json.load(f)["AllSales"]
    for offer in offers:
        colour = COLOURS[int(offer.get("Priority", 0)) % len(COLOURS)]
        sale(offer, colour).save(os.path.join(art, "SalesIcons", "T_SALE_" + offer["UID"] + ".svg"))
    return len(offers)
