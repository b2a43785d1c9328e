#!/usr/bin/env python3
"""Writes assets/scenes/menu.json: the menu (build index 0).

The menu canvas holds the title on its wooden board, the progress marks (one per mission won),
the Play, New game and Load buttons, the loading bar and the no-internet panel, over a corner
of the farm where the animals amble and the farmer walks his rounds (menu_backdrop.py). The
intro video covers it on the first run, with Skip and speed buttons of its own. The ad manager and the analytics reporter
start here and live on across scene loads. Edit the scene here and re-run; the JSON is
committed so the game needs no Python.
"""
import json
import pathlib

import menu_backdrop
from scene_ui import image, rect
from settings_panel import settings_root

OUT = pathlib.Path(__file__).resolve().parent.parent / "assets" / "scenes" / "menu.json"
MARKS = 10


def centred(x, y, w, h):
    """A rectangle of w x h reference pixels centred at (x, y) from the screen's centre, y up
    (the canvas itself counts y downwards)."""
    return rect((0.5, 0.5), (0.5, 0.5), (x - w / 2, -y - h / 2), (x + w / 2, -y + h / 2))


def label(text, size=40, colour=(1, 1, 1, 1)):
    return {"type": "Label", "text": text, "fontSize": size, "colour": list(colour),
            "alignment": "centre middle"}


# The sliced faces of make_marker_sprites.py: the border fraction they are drawn with, and how
# thick the unstretched border is on screen.
FACE_SLICE = 0.3
FACE_BORDER = 34


def face(colour, sprite="button_round", border=FACE_BORDER):
    c = image(colour, sprite)
    c.update({"slice": FACE_SLICE, "sliceSize": border})
    return c


def button(name, x, y, text, target, operation, argument=None, colour=(0.3, 0.65, 0.3, 1),
           w=420, h=110, active=True):
    """A rounded button tinted `colour`, which sinks while a finger holds it and greys out
    while it cannot be pressed."""
    b = {"type": "Button", "target": target, "operation": operation}
    if argument is not None:
        b["argument"] = argument
    look = {"type": "ButtonLook", "pressedSprite": "button_round_pressed",
            "disabledSprite": "button_round_disabled"}
    caption = label(text, 44)
    caption["alignment"] = "centre middle"  # in the middle of the button, both ways
    o = {"name": name, "components": [centred(x, y, w, h), face(colour), caption, b, look]}
    if not active:
        o["active"] = False
    return o


def title():
    """The game's name on a wooden board, in straw yellow over its own shadow."""
    shadow = {"name": "Shadow", "components": [centred(6, -8, 1000, 150),
                                                label("Barnbreak", 120, (0.25, 0.12, 0.04, 0.9))]}
    text = {"name": "Text", "components": [centred(0, 0, 1000, 150),
                                           label("Barnbreak", 120, (1.0, 0.83, 0.29, 1))]}
    return {"name": "Title", "components": [centred(0, 385, 820, 190),
                                            face((1, 1, 1, 1), "title_board", 48)],
            "children": [shadow, text]}


def progress():
    # Child 0 is the track the marks sit on; children 1 to 10 are the marks.
    width = 90
    start = -(MARKS - 1) * width / 2
    track = {"name": "Track",
             "components": [centred(0, 0, MARKS * width + 20, 40), image((0, 0, 0, 0.35))]}
    marks = [{"name": f"Mark{i}", "active": False,
              "components": [centred(start + (i - 1) * width, 0, 60, 60),
                             image((1.0, 0.8, 0.2, 1), "marker_star", blocks=False)]}
             for i in range(1, MARKS + 1)]
    return {"name": "Progress",
            "components": [centred(0, 230, MARKS * width + 20, 80), {"type": "ProgressBar"}],
            "children": [track, *marks]}


def menu_canvas():
    return {
        "name": "Menu",
        "components": [{"type": "Canvas"}, {"type": "HudSettings", "textRoots": ["Menu"]}],
        "children": [
            # The farm shows through; a soft shade at the foot keeps the buttons readable.
            {"name": "Shade",
             "components": [rect((0, 0), (1, 1)), image((0.05, 0.1, 0.05, 0.25), blocks=False)]},
            title(),
            progress(),
            button("Play", 0, 60, "Play", "MainMenu", "PlayGame"),
            button("NewGame", 0, -80, "New game", "MainMenu", "NewGame",
                   colour=(0.85, 0.55, 0.2, 0.95)),
            # Continues at the stored mission, like Play; shown once a game has been started.
            button("Load", 0, -220, "Continue", "MainMenu", "PlayGame",
                   colour=(0.25, 0.45, 0.8, 0.95), active=False),
            # Fills as the farm is built behind it (LoadingProgress).
            {"name": "LoadingBar", "active": False,
             "components": [rect((0, 0), (1, 1)), image((0, 0, 0, 0.7)),
                            {"type": "LoadingProgress", "bar": "Menu/LoadingBar/Bar",
                             "sceneIndex": 1}],
             "children": [
                 {"name": "Track", "components": [centred(0, -300, 940, 70),
                                                  face((0.35, 0.22, 0.1, 1), "title_board", 30)]},
                 {"name": "Bar", "components": [centred(0, -300, 880, 30),
                                                image((1.0, 0.83, 0.29, 1), blocks=False)]},
                 {"name": "Text", "components": [centred(0, -210, 900, 80), label("Loading...")]},
             ]},
            {"name": "InternetPanel", "active": False,
             "components": [rect((0, 0), (1, 1)), image((0, 0, 0, 0.75)),
                            {"type": "AutoDisable"}],
             "children": [
                 {"name": "Text",
                  "components": [centred(0, 80, 1200, 120),
                                 label("No internet connection. Connect and try again.", 48)]},
                 button("Close", 0, -100, "OK", "Menu/InternetPanel", "AutoDisableFun",
                        w=300),
             ]},
            button("SettingsButton", 740, 450, "Settings", "Menu/Settings", "OpenSettings",
                   colour=(0.45, 0.45, 0.55, 0.95), w=340, h=100),
            settings_root("Menu/Settings"),
        ],
    }


def skippable(skip):
    skip["components"].append({"type": "ControlButton", "key": "Space", "padButton": "a",
                               "target": "IntroVideo", "operation": "EnableGame"})
    return skip


def intro_video():
    return {
        "name": "IntroVideo",
        "components": [{"type": "VideoPlayer", "clip": "intro.mp4", "playOnEnable": True},
                       {"type": "VideoManager", "game": "Menu"}],
        "children": [{
            "name": "Controls",
            # The keyboard and a gamepad skip too: the platform's consent form may cover the
            # screen on a first run, and keys reach the video under it.
            "components": [{"type": "Canvas", "sortOrder": 1}, {"type": "ControlHints"}],
            "children": [
                skippable(button("Skip", 760, -440, "Skip", "IntroVideo", "EnableGame",
                                 colour=(0, 0, 0, 0.5), w=260, h=90)),
                button("Fast", 480, -440, "x2", "IntroVideo", "SpeedUpVideo", "1",
                       colour=(0, 0, 0, 0.5), w=200, h=90),
                button("Normal", 240, -440, "x1", "IntroVideo", "SpeedUpVideo", "0",
                       colour=(0, 0, 0, 0.5), w=200, h=90),
            ],
        }],
    }


def scene():
    return {
        "objects": [
            *menu_backdrop.objects(),
            {"name": "Consent", "components": [{"type": "ConsentController"}]},
            {"name": "AdManager",
             "components": [{"type": "adManager", "consentController": "Consent"}]},
            {"name": "FireBaseHandle", "components": [{"type": "FireBaseHandle"}]},
            {"name": "MainMenu",
             "components": [{"type": "AudioSource", "clip": "click", "playOnEnable": False},
                            {"type": "MainMenu", "loadBtn": "Menu/Load",
                             "loadBar": "Menu/LoadingBar", "internetPanel": "Menu/InternetPanel",
                             "sound": "MainMenu"}]},
            menu_canvas(),
            intro_video(),
        ]
    }


if __name__ == "__main__":
    menu_backdrop.write_animations()
    OUT.write_text(json.dumps(scene(), indent=2) + "\n")
    print(f"wrote {OUT}")
