#!/usr/bin/env python3
"""Draws the profile menu's icons from one table and writes them as PNG files.

    tools/make-profile-icons.py --out build/bin/icons

The build runs it, so every icon the catalogue names is drawn, new profiles' included.

Category icons (icons/<name>.png, 24x24) show the glyph of their kind in their colour. Profile
icons (icons/formats/<name>.png, 48x48) show the glyph of their kind over the colour of their
category with a short label in DejaVu Sans Condensed Bold, which the renderer draws at each size.
Every icon is also written as <name>@2x.png at twice the size, for screens scaled to 200 %.
Names come from the catalogue (res/Format.dat, '/' written as '-') and the shipped upc.xml.
Needs rsvg-convert and the font (Debian: librsvg2-bin, fonts-dejavu-core).
"""
import argparse
import concurrent.futures
import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ET
from xml.sax.saxutils import escape

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# category id of the catalogue -> (kind, colour)
CATALOGUE_KINDS = {
    '1': ('film', '#1C58A4'), '2': ('note', '#2f8f6b'), '3': ('film', '#7a3fb0'), '4': ('web', '#c2572b'),
    '5': ('player', '#5a6778'), '6': ('phone', '#4b8f2f'), '7': ('phone', '#b0302f'), '8': ('phone', '#2c64b8'),
    '9': ('phone', '#2b2f36'), '10': ('game', '#3a3f9a'), '11': ('player', '#c46a1c'), '12': ('phone', '#2a7f8f'),
    '13': ('player', '#8f6d2a'), '14': ('player', '#b03a73'), '15': ('player', '#1f7a56'), '16': ('player', '#6a4f9a'),
    '18': ('phone', '#a3245a'), '19': ('phone', '#1d4f9c'), '20': ('phone', '#3f8f8a'), '21': ('film', '#0f7f9f'),
    '1003': ('disc', '#17304f'), '22': ('film', '#0e8a7e'),
}
# category icon of upc.xml -> (kind, colour)
MENU_KINDS = {
    'MenuRecent': ('clock', '#1C58A4'), 'MenuUserDefined': ('star', '#c99a1c'), 'MenuBurnDVD': ('disc', '#17304f'),
    'MenuCommonVideo': ('film', '#1C58A4'), 'MenuCommonAudio': ('note', '#2f8f6b'), 'MenuHDVideo': ('film', '#7a3fb0'),
    'Menu3DVideo': ('film', '#0f7f9f'), 'MenuOnlineVideo': ('web', '#c2572b'), 'MenuApple': ('player', '#5a6778'),
    'MenuHTC': ('phone', '#4b8f2f'), 'MenuMotorola': ('phone', '#b0302f'), 'MenuNokia': ('phone', '#2c64b8'),
    'MenuLG': ('phone', '#a3245a'), 'MenuBlackBerry': ('phone', '#2b2f36'), 'MenuSamsung': ('phone', '#1d4f9c'),
    'MenuSonyEricsson': ('phone', '#3f8f8a'), 'MenuGameHardware': ('game', '#3a3f9a'),
    'MenuWindowsMobile': ('phone', '#2a7f8f'), 'MenuZune': ('player', '#c46a1c'), 'MenuZEN': ('player', '#b03a73'),
    'MenuArchos': ('player', '#8f6d2a'), 'MenuSansa': ('player', '#1f7a56'), 'MenuMediaPlayer': ('player', '#6a4f9a'),
    'MenuCurrent': ('tablet', '#0e8a7e'),
}
# profiles of the current targets: their own kind and label, as their names say little of either
NAMED = {
    'H.264 Mobile': ('phone', 'H264'), 'HEVC Mobile': ('phone', 'HEVC'),
    '4K TV': ('tv', '4K'), 'Web VP9': ('web', 'VP9'), 'Web AV1': ('web', 'AV1'),
    'Share 720p': ('web', '720'), 'FLAC Lossless': ('note', 'FLAC'), 'Opus Audio': ('note', 'OPUS'),
}
# words in a profile's name that make a device a tablet, a phone or a television
TABLET_WORDS = ('tablet', 'ipad', 'tab', 'playbook', 'xoom', 'ziio', 'streak', 'flyer', 'note')
PHONE_WORDS = ('iphone',)
TV_WORDS = ('apple tv',)

# The label's face: a real font, drawn by the renderer at each size (a pixel font drawn as squares
# reads badly at 1x and shows seams at 2x). fonts-dejavu-core is among the build's packages.
LABEL_FONT = ('DejaVu Sans Condensed', 'bold')

GLYPHS = {
    # white shapes on a 24x24 grid
    'film': '<rect x="4" y="6" width="16" height="12" rx="1.5" fill="#fff"/>'
            '<g fill="COLOR"><rect x="5.5" y="7.5" width="2" height="1.6"/><rect x="5.5" y="11.2" width="2" height="1.6"/>'
            '<rect x="5.5" y="14.9" width="2" height="1.6"/><rect x="16.5" y="7.5" width="2" height="1.6"/>'
            '<rect x="16.5" y="11.2" width="2" height="1.6"/><rect x="16.5" y="14.9" width="2" height="1.6"/>'
            '<path d="M10.5 9.5v5l4-2.5z"/></g>',
    'note': '<path d="M9 17.5a2.5 2 0 1 1-0.01 0zM9 17V7l9-2v10" fill="none" stroke="#fff" stroke-width="2" '
            'stroke-linejoin="round"/><ellipse cx="15.5" cy="15.5" rx="2.5" ry="2" fill="#fff"/>'
            '<ellipse cx="6.5" cy="17" rx="2.5" ry="2" fill="#fff"/>',
    'web': '<circle cx="12" cy="12" r="7.5" fill="none" stroke="#fff" stroke-width="1.6"/>'
           '<path d="M4.5 12h15M12 4.5c-3 3.5-3 11.5 0 15M12 4.5c3 3.5 3 11.5 0 15" fill="none" stroke="#fff" '
           'stroke-width="1.2"/>',
    'disc': '<circle cx="12" cy="12" r="8" fill="#fff"/><circle cx="12" cy="12" r="2.4" fill="COLOR"/>'
            '<path d="M12 6.5a5.5 5.5 0 0 1 5.5 5.5" fill="none" stroke="COLOR" stroke-opacity="0.45" stroke-width="1.2"/>',
    'phone': '<rect x="8" y="3.5" width="8" height="17" rx="1.8" fill="#fff"/>'
             '<rect x="9.3" y="6" width="5.4" height="10.5" fill="COLOR" fill-opacity="0.55"/>'
             '<circle cx="12" cy="18.3" r="0.9" fill="COLOR"/>',
    'tablet': '<rect x="4.5" y="5" width="15" height="14" rx="1.8" fill="#fff"/>'
              '<rect x="6.2" y="6.7" width="11.6" height="10.6" fill="COLOR" fill-opacity="0.55"/>',
    'player': '<rect x="7" y="3.5" width="10" height="17" rx="2.5" fill="#fff"/>'
              '<rect x="8.6" y="5.2" width="6.8" height="5.8" fill="COLOR" fill-opacity="0.55"/>'
              '<circle cx="12" cy="15.5" r="3" fill="none" stroke="COLOR" stroke-width="1.4"/>',
    'tv': '<rect x="3.5" y="5" width="17" height="11" rx="1.5" fill="#fff"/>'
          '<rect x="5" y="6.5" width="14" height="8" fill="COLOR" fill-opacity="0.55"/>'
          '<path d="M9 19.5h6M12 16v3.5" stroke="#fff" stroke-width="1.6"/>',
    'game': '<path d="M6.5 8.5h11a3.5 3.5 0 0 1 3.4 4.3l-0.9 3.6a2 2 0 0 1-3.4 0.9L14.5 15h-5l-2.1 2.3a2 2 0 0 1-3.4-0.9'
            'l-0.9-3.6A3.5 3.5 0 0 1 6.5 8.5z" fill="#fff"/>'
            '<path d="M8 10.6v3M6.5 12.1h3" stroke="COLOR" stroke-width="1.3"/>'
            '<circle cx="15.5" cy="11.2" r="0.9" fill="COLOR"/><circle cx="17" cy="12.9" r="0.9" fill="COLOR"/>',
    'clock': '<circle cx="12" cy="12" r="7.5" fill="#fff"/><path d="M12 7.5V12l3 2" fill="none" stroke="COLOR" '
             'stroke-width="1.8" stroke-linecap="round"/>',
    'star': '<path d="M12 4.5l2.3 4.8 5.2 0.7-3.8 3.6 0.9 5.2-4.6-2.5-4.6 2.5 0.9-5.2-3.8-3.6 5.2-0.7z" fill="#fff"/>',
}


def shade(colour, factor):
    r, g, b = (int(colour[i:i + 2], 16) for i in (1, 3, 5))
    mix = (lambda c: int(c + (255 - c) * factor)) if factor > 0 else (lambda c: int(c * (1 + factor)))
    return '#%02x%02x%02x' % (mix(r), mix(g), mix(b))


def label_of(name):
    # The first word when it is short ("MP4 Video"), else a short model number ("Curve 8300"),
    # else the first letters.
    words = [w for w in re.split(r'[^A-Za-z0-9]+', name.upper()) if w]
    if not words:
        return ''
    if len(words[0]) <= 4:
        return words[0]
    for word in words[1:]:
        if len(word) <= 4 and any(c.isdigit() for c in word):
            return word
    return words[0][:4]


def label_svg(text, baseline, size):
    # Four wide letters ("OPUS") at 11 px would touch the band's ends.
    font_size = 11 if len(text) <= 3 else 10
    return ('<text x="%g" y="%g" text-anchor="middle" font-family="%s" font-weight="%s" font-size="%d" '
            'fill="#fff">%s</text>' % (size / 2, baseline, LABEL_FONT[0], LABEL_FONT[1], font_size, escape(text)))


def check_font():
    # Without the face the renderer would pick another silently; the icons must not change with
    # whatever fonts the build machine happens to have.
    try:
        found = subprocess.run(['fc-list', '%s:style=Condensed Bold' % LABEL_FONT[0].replace(' Condensed', ''),
                                'family'], capture_output=True, text=True, check=True).stdout
    except (OSError, subprocess.CalledProcessError) as error:
        sys.exit('make-profile-icons: cannot ask fontconfig for the label font: %s' % error)
    if LABEL_FONT[0] not in found:
        sys.exit('make-profile-icons: the font "%s" %s is missing (Debian: fonts-dejavu-core)' % LABEL_FONT)


def category_svg(kind, colour):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">'
            '<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
            '<stop offset="1" stop-color="%s"/></linearGradient></defs>'
            '<rect x="0.5" y="0.5" width="23" height="23" rx="5" fill="url(#g)"/>%s</svg>'
            % (shade(colour, 0.18), shade(colour, -0.2), GLYPHS[kind].replace('COLOR', colour)))


def profile_svg(kind, colour, label):
    glyph = GLYPHS[kind].replace('COLOR', colour)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="48" height="48" viewBox="0 0 48 48">'
            '<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
            '<stop offset="1" stop-color="%s"/></linearGradient></defs>'
            '<rect x="1" y="1" width="46" height="46" rx="8" fill="url(#g)"/>'
            '<rect x="1.5" y="1.5" width="45" height="45" rx="7.5" fill="none" stroke="#ffffff" stroke-opacity="0.25"/>'
            '<g transform="translate(10 3) scale(1.15)">%s</g>'
            '<rect x="5" y="32" width="38" height="13" rx="3" fill="#0b1d33" fill-opacity="0.45"/>%s</svg>'
            % (shade(colour, 0.2), shade(colour, -0.25), glyph, label_svg(label, 42.5, 48)))


def device_kind(kind, name):
    lowered = name.lower()
    if kind in ('phone', 'player'):
        if any(word in lowered for word in TV_WORDS):
            return 'tv'
        if any(re.search(r'\b' + word, lowered) for word in TABLET_WORDS):
            return 'tablet'
        if any(word in lowered for word in PHONE_WORDS):
            return 'phone'
    return kind


def catalogue_profiles(path):
    text = open(path, encoding='utf-8', errors='replace').read()
    root = ET.fromstring(text)
    found = {}
    for info in root.iter('FormatInfo'):
        icon = (info.get('icon') or '').replace('/', '-')
        if not icon or icon in found:
            continue
        kind, colour = CATALOGUE_KINDS.get(info.get('categoryid'), ('film', '#1C58A4'))
        name = (info.findtext('name') or icon).strip()
        if name in NAMED:
            found[icon] = (NAMED[name][0], colour, NAMED[name][1])
        else:
            found[icon] = (device_kind(kind, name), colour, label_of(name))
    return found


def render(svg, target):
    # Each SVG at its own size and at twice it; rsvg-convert reads the drawing from its input.
    data = svg.encode('utf-8')
    for zoom, path in (('1', target + '.png'), ('2', target + '@2x.png')):
        subprocess.run(['rsvg-convert', '-z', zoom, '-o', path], input=data, check=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--out', required=True)
    args = parser.parse_args()
    check_font()
    formats = os.path.join(args.out, 'formats')
    os.makedirs(formats, exist_ok=True)

    menu = ET.parse(os.path.join(ROOT, 'resources', 'upc.xml')).getroot()
    profiles = catalogue_profiles(os.path.join(ROOT, 'resources', 'res', 'Format.dat'))
    jobs = []
    categories = sorted({c.get('icon') for c in menu.iter('Category') if c.get('icon')})
    for icon in categories:
        kind, colour = MENU_KINDS.get(icon, ('film', '#1C58A4'))
        jobs.append((category_svg(kind, colour), os.path.join(args.out, icon)))
    for icon, (kind, colour, label) in sorted(profiles.items()):
        jobs.append((profile_svg(kind, colour, label), os.path.join(formats, icon)))
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        for future in [pool.submit(render, svg, target) for svg, target in jobs]:
            future.result()
    print('%d category icons, %d profile icons (each also @2x) in %s' % (len(categories), len(profiles), args.out))
    return 0


if __name__ == '__main__':
    sys.exit(main())
