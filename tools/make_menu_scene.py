#!/usr/bin/env python3
"""Writes assets/scenes/menu.json: the menu (build index 0).

The menu canvas holds the title, the progress marks (one per mission won), the Play, New game
and Load buttons, the loading bar and the no-internet panel. The intro video covers it on the
first run, with Skip and speed buttons of its own. The ad manager and the analytics reporter
start here and live on across scene loads. Edit the scene here and re-run; the JSON is
committed so the game needs no Python.
"""
import json
import pathlib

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


def button(name, x, y, text, target, operation, argument=None, colour=(0.3, 0.65, 0.3, 0.95),
           w=420, h=110, active=True):
    b = {"type": "Button", "target": target, "operation": operation}
    if argument is not None:
        b["argument"] = argument
    o = {"name": name, "components": [centred(x, y, w, h), image(colour), label(text, 44), b]}
    if not active:
        o["active"] = False
    return o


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
            {"name": "Background",
             "components": [rect((0, 0), (1, 1)), image((0.45, 0.72, 0.9, 1), blocks=False)]},
            {"name": "Field",
             "components": [rect((0, 0.65), (1, 1)), image((0.3, 0.6, 0.17, 1), blocks=False)]},
            {"name": "Title",
             "components": [centred(0, 380, 1200, 160), label("Barnbreak", 120)]},
            progress(),
            button("Play", 0, 60, "Play", "MainMenu", "PlayGame"),
            button("NewGame", 0, -80, "New game", "MainMenu", "NewGame",
                   colour=(0.85, 0.55, 0.2, 0.95)),
            # Continues at the stored mission, like Play; shown once a game has been started.
            button("Load", 0, -220, "Continue", "MainMenu", "PlayGame",
                   colour=(0.25, 0.45, 0.8, 0.95), active=False),
            {"name": "LoadingBar", "active": False,
             "components": [rect((0, 0), (1, 1)), image((0, 0, 0, 0.7))],
             "children": [
                 {"name": "Bar", "components": [centred(0, -300, 900, 40),
                                                image((1, 1, 1, 0.9), blocks=False)]},
                 {"name": "Text", "components": [centred(0, -220, 900, 80), label("Loading...")]},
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
    OUT.write_text(json.dumps(scene(), indent=2) + "\n")
    print(f"wrote {OUT}")
