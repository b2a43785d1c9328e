#!/usr/bin/env python3
"""Writes assets/scenes/sandbox.json: a small low-poly yard for trying the gameplay kits.

The character walks with the joystick or WASD, looks around with the drag pad (right half of
the screen), the arrow keys or a gamepad, jumps, slaps crates that fly and fence pieces that
stand, follows a route line on the ground and sees the markers on the minimap. Edit the
scene here and re-run; the JSON is committed so the game needs no Python.
"""
import json
import pathlib

from scene_ui import image, rect

OUT = pathlib.Path(__file__).resolve().parent.parent / "assets" / "scenes" / "sandbox.json"


def label(text, size=28, colour=(1, 1, 1, 1)):
    return {"type": "Label", "text": text, "fontSize": size, "colour": list(colour),
            "alignment": "centre"}


def block(name, position, scale, material, tag=None, body=None, rotation=(0, 0, 0)):
    o = {"name": name, "position": list(position), "rotation": list(rotation),
         "scale": list(scale),
         "components": [{"type": "MeshRenderer", "mesh": "box", "materials": [material]},
                        {"type": "BoxCollider"}]}
    if tag:
        o["tag"] = tag
    if body:
        o["components"].append({"type": "RigidBody", **body})
    return o


def marker(shape, colour, enabled=True):
    return {"type": "MapMarker", "shape": shape, "colour": list(colour), "enabled": enabled}


def world():
    objects = [
        {"name": "Sun", "rotation": [50, -35, 0],
         "components": [{"type": "Light", "intensity": 1.1}]},
        block("Ground", (0, -0.5, 0), (60, 1, 60), "grass", tag="ground"),
    ]
    for i, (x, z) in enumerate([(3, 4), (-3, 5), (1.5, 7), (-1, 3.5)]):
        objects.append(block(f"Crate{i + 1}", (x, 0.5, z), (1, 1, 1), "crate", tag="hitable",
                             body={"mass": 3}))
    objects.append(block("Crate5", (3, 1.5, 4), (1, 1, 1), "crate", tag="hitable",
                         body={"mass": 3}))
    for i in range(6):
        objects.append(block(f"Fence{i + 1}", (-5 + 2 * i, 0.6, 10), (1.9, 1.2, 0.15), "fence",
                             tag="fence", body={"kinematic": True}))
    objects.append(block("Wall", (-9, 1.5, 2), (0.6, 3, 12), "stone"))
    barn = block("Barn", (-12, 2.5, 16), (7, 5, 6), "barn")
    barn["components"].append(marker("square", (0.95, 0.3, 0.25, 1)))
    objects.append(barn)
    objects.append({
        "name": "Well", "position": [6, 0.6, 15], "scale": [1.6, 0.6, 1.6],
        "components": [{"type": "MeshRenderer", "mesh": "cylinder", "materials": ["stone"]},
                       {"type": "BoxCollider"},
                       marker("star", (1, 0.85, 0.1, 1))]})
    objects.append({
        "name": "Rocks", "position": [12, 0.4, -6], "scale": [1.2, 0.8, 1.2],
        "components": [{"type": "MeshRenderer", "mesh": "sphere", "materials": ["stone"]},
                       marker("triangle", (0.6, 0.8, 1, 1), enabled=False)]})
    objects.append({
        "name": "Route",
        "components": [{"type": "LineRenderer", "width": 0.35, "colour": [0.2, 0.75, 1, 1],
                        "points": [[0, 0, 1], [1, 0, 4.5], [4, 0, 8.5], [5.2, 0, 11],
                                   [6, 0, 13.8]]}]})
    return objects


def character():
    return {
        "name": "Player", "tag": "Player", "position": [0, 0, 0],
        "components": [
            {"type": "CapsuleCollider", "radius": 0.35, "height": 1.8, "centre": [0, 0.9, 0]},
            {"type": "RigidBody", "mass": 70},
            {"type": "Animator", "controller": "sandbox_hero"},
            {"type": "CharacterController", "joystick": "Controls/Joystick",
             "jumpButton": "Controls/Jump", "hitButton": "Controls/Hit",
             "camera": "PlayerCamera", "hitBoxes": ["Player/Hand/HitBox"],
             "attackLength": 0.5, "hitImpulse": 14},
        ],
        "children": [
            {"name": "Body", "position": [0, 0.9, 0], "scale": [0.7, 0.9, 0.7],
             "components": [{"type": "MeshRenderer", "mesh": "capsule",
                             "materials": ["overalls"]}]},
            {"name": "Head", "position": [0, 1.85, 0], "scale": [0.42, 0.42, 0.42],
             "components": [{"type": "MeshRenderer", "mesh": "sphere", "materials": ["skin"]}]},
            {"name": "Hand", "position": [0.45, 1.0, 0.1],
             "children": [
                 {"name": "Fist", "scale": [0.24, 0.24, 0.24],
                  "components": [{"type": "MeshRenderer", "mesh": "sphere",
                                  "materials": ["skin"]}]},
                 {"name": "HitBox",
                  "components": [{"type": "SphereCollider", "radius": 0.4, "trigger": True,
                                  "enabled": False},
                                 {"type": "MeleeHitBox"}]},
             ]},
        ],
    }


def camera():
    return {"name": "PlayerCamera", "position": [0, 3, -5],
            "components": [{"type": "Camera", "fov": 60},
                           {"type": "FollowCamera", "target": "Player",
                            "touchPad": "Controls/TouchPad", "distance": 5.5, "height": 1.6,
                            "yaw": 0, "pitch": 20}]}


def controls():
    return {
        "name": "Controls",
        "components": [{"type": "Canvas"}, {"type": "TouchControls"}],
        "children": [
            {"name": "TouchPad",
             "components": [rect((0.5, 0), (1, 1)), image((1, 1, 1, 0)), {"type": "TouchPad"}]},
            {"name": "Joystick",
             "components": [rect((0, 0.4), (0.45, 1)), image((1, 1, 1, 0)),
                            {"type": "Joystick", "floating": True, "deadZone": 0.12,
                             "base": "Controls/Joystick/Ring",
                             "handle": "Controls/Joystick/Ring/Knob"}],
             "children": [
                 {"name": "Ring",
                  "components": [rect((0.35, 0.6), (0.35, 0.6), (-130, -130), (130, 130)),
                                 image((1, 1, 1, 0.25), "marker_circle", blocks=False)],
                  "children": [
                      {"name": "Knob",
                       "components": [rect((0.5, 0.5), (0.5, 0.5), (-55, -55), (55, 55)),
                                      image((1, 1, 1, 0.7), "marker_circle", blocks=False)]}]}]},
            {"name": "Jump",
             "components": [rect((1, 1), (1, 1), (-250, -230), (-90, -70)),
                            image((0.3, 0.75, 0.35, 0.85), "marker_circle"),
                            {"type": "ControlButton", "key": "Space", "padButton": "a"},
                            label("Jump")]},
            {"name": "Hit",
             "components": [rect((1, 1), (1, 1), (-450, -330), (-290, -170)),
                            image((0.85, 0.3, 0.25, 0.85), "marker_circle"),
                            {"type": "ControlButton", "key": "F", "padButton": "x"},
                            label("Hit")]},
            {"name": "Pause",
             "components": [rect((0, 0), (0, 0), (30, 30), (190, 100)),
                            image((0.15, 0.15, 0.2, 0.7)),
                            {"type": "ControlButton", "key": "P", "padButton": "start",
                             "target": "Controls/Pause", "operation": "Toggle"},
                            {"type": "PauseToggle", "pausedPanel": "Controls/Paused"},
                            label("Pause", 26)]},
            {"name": "Paused", "active": False,
             "components": [rect((0.3, 0.4), (0.7, 0.6)), image((0, 0, 0, 0.55)),
                            label("Paused - press P or Pause", 44)]},
            {"name": "Minimap",
             "components": [rect((1, 0), (1, 0), (-400, 30), (-30, 400)),
                            image((1, 1, 1, 0.9)),
                            {"type": "Minimap", "range": 25, "mapSprite": "minimap"}]},
            {"name": "Help",
             "components": [rect((0.2, 1), (0.8, 1), (0, -60), (0, -16)),
                            label("Stick or WASD: walk   Drag right side or arrows: look   "
                                  "Space: jump   F: hit   P: pause", 22,
                                  (1, 1, 1, 0.85))]},
        ],
    }


def main():
    scene = {"settings": {"gravity": [0, -9.81, 0]},
             "objects": world() + [character(), camera(), controls()]}
    OUT.parent.mkdir(parents=True, exist_ok=True)
    OUT.write_text(json.dumps(scene, indent=1) + "\n")
    print(f"wrote {OUT}")


if __name__ == "__main__":
    main()
