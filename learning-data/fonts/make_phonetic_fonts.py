"""Makes the two phonetic faces from the phonetic code table and DejaVu Sans.

  make_phonetic_fonts.py <table.tsv> <DejaVuSans.ttf> <DejaVuSans-Bold.ttf> <out folder>

"pron" (pron.fon, bold) is the screen face: the glyph of each code's IPA symbol
sits at the code's own byte, so a book's "[2'b1nd2n]" reads as IPA. QVPhonetic
(qvxlunprn.ttf) is the print face: the glyph sits at the bytes the print
conversion writes for the code. Every other printable ASCII byte keeps its own
glyph in both. Runs under Debian's /usr/bin/python3 with python3-fontforge.
"""
import os
import sys

import fontforge


def read_table(path):
    rows = []
    with open(path, encoding="utf-8") as table:
        next(table)  # header
        for line in table:
            code, _ipa, code_points, print_bytes, kind = line.rstrip("\n").split("\t")
            points = [int(p[2:], 16) for p in code_points.split(" ")]
            rows.append((int(code, 16), points, [int(b, 16) for b in print_bytes.split(" ")], kind))
    return rows


def make_face(source_path, layout, family, weight, out_path):
    """layout: target byte -> source code point."""
    source = fontforge.open(source_path)
    face = fontforge.font()
    face.encoding = "UnicodeFull"
    face.em = source.em
    face.ascent = source.ascent
    face.descent = source.descent
    for target, point in sorted(layout.items()):
        if point not in source:
            raise SystemExit("DejaVu Sans lacks U+%04X" % point)
        source[point].unlinkRef()
        source[point].anchorPoints = ()  # no anchor classes in the new face
        # The glyph is made first, so that an empty one (the space) is kept too.
        glyph = face.createChar(target, fontforge.nameFromUnicode(target))
        source.selection.select(point)
        source.copy()
        face.selection.select(target)
        face.paste()
        glyph = face[target]
        glyph.glyphname = fontforge.nameFromUnicode(target)
        glyph.unicode = target
        glyph.width = source[point].width
    face.familyname = family
    face.fontname = family.replace(" ", "") + ("-Bold" if weight >= 700 else "")
    face.fullname = family + (" Bold" if weight >= 700 else "")
    face.weight = "Bold" if weight >= 700 else "Regular"
    face.os2_weight = weight
    face.copyright = "Glyphs from DejaVu Sans (Bitstream Vera licence)."
    face.version = "1.0"
    temporary = out_path + ".tmp.ttf"
    face.generate(temporary)
    made = fontforge.open(temporary)
    missing = [target for target in layout if target not in made]
    made.close()
    if missing:
        raise SystemExit("%s lacks %s" % (family, ", ".join("U+%04X" % m for m in missing)))
    os.replace(temporary, out_path)
    source.close()
    face.close()


def main():
    table_path, regular, bold, out_folder = sys.argv[1:5]
    rows = read_table(table_path)
    ascii_layout = {b: b for b in range(0x20, 0x7F)}

    screen = dict(ascii_layout)
    printed = dict(ascii_layout)
    for code, points, print_bytes, kind in rows:
        if len(points) != 1:
            raise SystemExit("code 0x%02X stands for more than one symbol" % code)
        if kind == "bracket":
            continue  # brackets show themselves; the print face writes them as slashes
        screen[code] = points[0]
        printed[print_bytes[0]] = points[0]

    os.makedirs(out_folder, exist_ok=True)
    make_face(bold, screen, "pron", 700, os.path.join(out_folder, "pron.fon"))
    make_face(regular, printed, "QVPhonetic", 400, os.path.join(out_folder, "qvxlunprn.ttf"))


if __name__ == "__main__":
    main()
