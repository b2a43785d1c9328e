"""The settings panel both scenes carry, built from assets/settings/player.json.

`settings_root(path)` is the object that stays active and carries the SettingsPanel script; its
hidden child "Panel" holds one row per setting (a slider or a switch, with its value beside it),
the privacy options button and Close. `path` is the root's own object path, for the references.
"""
import json
import pathlib

from scene_ui import image, rect

TABLE = pathlib.Path(__file__).resolve().parent.parent / "assets" / "settings" / "player.json"
COLUMNS = 2
ROW_TOP = 0.12      # fractions of the panel's box
ROW_PITCH = 0.093
ROW_HEIGHT = 0.083
BUTTON_ROW = (0.87, 0.97)


def text(words, size=30, align="centre middle", colour=(1, 1, 1, 1)):
    return {"type": "Label", "text": words, "fontSize": size, "colour": list(colour),
            "alignment": align, "wrap": True}


def node(name, r, components=(), children=(), active=True):
    o = {"name": name, "components": [r, *components]}
    if children:
        o["children"] = list(children)
    if not active:
        o["active"] = False
    return o


def slider(setting, row_path):
    # The finger's target is the row's height; the bar drawn in it is thinner.
    track = node("Track", rect((0.52, 0.04), (0.82, 0.96)), [
        image((1, 1, 1, 0)),
        {"type": "Slider", "minValue": setting["min"], "maxValue": setting["max"],
         "step": setting.get("step", 0), "handle": f"{row_path}/Track/Handle",
         "fill": f"{row_path}/Track/Bar/Fill"},
        {"type": "SettingControl", "setting": setting["name"], "valueText": f"{row_path}/Value"},
    ], children=[
        node("Bar", rect((0, 0.32), (1, 0.68)), [image((1, 1, 1, 0.25), blocks=False)],
             children=[
            node("Fill", rect((0, 0), (1, 1)), [image((0.35, 0.75, 0.4, 0.9), blocks=False)])]),
        node("Handle", rect((0, 0.1), (0, 0.9), (-18, 0), (18, 0)),
             [image((1, 1, 1, 1), "marker_circle", blocks=False)]),
    ])
    return track


def switch(setting, row_path):
    return node("Switch", rect((0.66, 0.1), (0.82, 0.9)), [
        image((1, 1, 1, 0.25), "marker_square"),
        {"type": "Toggle", "check": f"{row_path}/Switch/Check"},
        {"type": "SettingControl", "setting": setting["name"], "valueText": f"{row_path}/Value"},
    ], children=[
        node("Check", rect((0.5, 0.1), (0.95, 0.9)),
             [image((0.35, 0.75, 0.4, 1), "marker_square", blocks=False)]),
    ])


def row(index, setting, box_path):
    column = index % COLUMNS
    line = index // COLUMNS
    x0 = 0.03 + column * 0.485
    y0 = ROW_TOP + line * ROW_PITCH
    name = setting["name"]
    path = f"{box_path}/{name}"
    widget = switch(setting, path) if setting["kind"] == "switch" else slider(setting, path)
    return node(name, rect((x0, y0), (x0 + 0.455, y0 + ROW_HEIGHT)),
                [image((1, 1, 1, 0.08), blocks=False)], children=[
        node("Name", rect((0.02, 0), (0.5, 1)), [text(setting["label"], 30, "left middle")]),
        widget,
        node("Value", rect((0.83, 0), (0.995, 1)), [text("", 24, "centre middle")]),
    ])


def wide_button(name, r, words, target, operation, colour, target_class=None):
    b = {"type": "Button", "operation": operation}
    if target_class:
        b["targetClass"] = target_class
    else:
        b["target"] = target
    return node(name, r, [image(colour, "marker_square"), b, text(words, 32)])


def settings_root(path):
    settings = json.loads(TABLE.read_text())["settings"]
    box_path = f"{path}/Panel/Box"
    rows = [row(i, s, box_path) for i, s in enumerate(settings)]
    box = node("Box", rect((0.05, 0.05), (0.95, 0.95)), [image((0.12, 0.16, 0.2, 0.97))],
               children=[
        node("Title", rect((0.3, 0.01), (0.7, 0.11)), [text("Settings", 56)]),
        *rows,
        wide_button("Privacy", rect((0.2, BUTTON_ROW[0]), (0.48, BUTTON_ROW[1])),
                    "Ad privacy choices", None, "ShowPrivacyOptionsForm", (0.45, 0.45, 0.55, 1),
                    target_class="ConsentController"),
        wide_button("Close", rect((0.52, BUTTON_ROW[0]), (0.8, BUTTON_ROW[1])), "Done", path,
                    "CloseSettings", (0.3, 0.65, 0.3, 1)),
    ])
    panel = node("Panel", rect((0, 0), (1, 1)), [image((0, 0, 0, 0.6))], children=[box],
                 active=False)
    # A canvas of its own, above the HUD's others (the minimap), so nothing covers its rows.
    return {"name": path.rsplit("/", 1)[-1],
            "components": [rect((0, 0), (1, 1)), {"type": "Canvas", "sortOrder": 2},
                           {"type": "SettingsPanel", "panel": f"{path}/Panel"}],
            "children": [panel]}
