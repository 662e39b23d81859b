#!/usr/bin/env python3
"""Writes NAME_blur.svg beside each NAME.svg given: the motion-blurred picture a reel shows while it
spins. The drawing is stacked seven times along the reel's direction, fainter the further it is moved,
as the hand-made blurs of the first symbols are."""
import pathlib
import re
import sys

# (vertical offset, opacity), furthest and faintest first, so that the sharpest copy lies on top.
STEPS = [(-36, 0.12), (36, 0.12), (-24, 0.2), (24, 0.2), (-12, 0.3), (12, 0.3), (0, 0.42)]


def blur(source: pathlib.Path) -> pathlib.Path:
    text = source.read_text()
    head = re.match(r"(<svg[^>]*>\s*(?:<defs>.*?</defs>)?)(.*)</svg>\s*$", text, re.S)
    if not head:
        raise SystemExit(f"{source}: not a picture of the expected form")
    opening, body = head.group(1), head.group(2).strip()
    out = [opening]
    for dy, alpha in STEPS:
        out.append(f'<g transform="translate(0,{dy})"><g opacity="{alpha}">\n{body}\n</g></g>')
    out.append("</svg>\n")
    target = source.with_name(source.stem + "_blur.svg")
    target.write_text("\n".join(out))
    return target


if __name__ == "__main__":
    if len(sys.argv) < 2:
        raise SystemExit("usage: make_blur.py PICTURE.svg...")
    for name in sys.argv[1:]:
        print(blur(pathlib.Path(name)))
