"""The living farm behind the menu: a corner of the farm with its barn, pen, trees and hay, the
farm's own animals ambling round their paddock and the farmer on his rounds, seen by a camera
that circles it slowly. Everything moves by looping animation clips (written to assets/anim as
menu_*.json), so the backdrop needs no script and costs the menu nothing but drawing.
"""
import json
import math

import make_farm_scene as farm

# One turn of the camera, in seconds.
ORBIT_SECONDS = 90.0
# Who walks where: name, the farm's species (None for the farmer), centre and radii of the
# loop, seconds a lap, the lap's phase (0..1) and its direction (1 anticlockwise seen from above).
WALKERS = [
    ("Cow0", 0, (-9, 0, -4), (5, 3), 40, 0.0, 1),
    ("Cow1", 0, (-9, 0, -4), (5, 3), 40, 0.5, 1),
    ("Goat0", 1, (7, 0, -7), (3, 4), 28, 0.2, -1),
    ("Chicken0", 3, (2, 0, 6), (2, 1.5), 14, 0.0, 1),
    ("Chicken1", 3, (2, 0, 6), (2.4, 1.2), 12, 0.6, -1),
    ("Farmer", None, (0, 0, -2), (10, 8), 60, 0.3, -1),
]
LAP_KEYS = 12
# The camera circles this far out, above everything the backdrop puts nearer the middle; the
# trees stand either well inside its circle or well beyond it.
CAMERA_RADIUS = 30
TREES = [(-20, 8), (-12, 20), (20, -10), (18, 16), (-18, -12), (8, -19), (4, 21),
         (42, 10), (-40, -20), (10, 46), (-32, 38), (30, -40)]


def controller(length, tracks):
    clip = {"length": length, "tracks": tracks, "events": []}
    return {"layers": [{"name": "Base", "weight": 1, "entry": "play",
                        "states": [{"name": "play", "clip": clip, "loop": True}]}]}


def orbit():
    keys = 8
    rotation = [{"t": round(ORBIT_SECONDS * i / keys, 3), "v": [0, 360 * i / keys, 0]}
                for i in range(keys + 1)]
    return controller(ORBIT_SECONDS, [{"path": "", "rotation": rotation}])


def lap(centre, radii, seconds, phase, direction):
    position, rotation = [], []
    for i in range(LAP_KEYS + 1):
        a = 2 * math.pi * (phase + direction * i / LAP_KEYS)
        x = centre[0] + radii[0] * math.sin(a)
        z = centre[2] + radii[1] * math.cos(a)
        # Facing along the loop: its tangent.
        dx, dz = direction * radii[0] * math.cos(a), -direction * radii[1] * math.sin(a)
        t = round(seconds * i / LAP_KEYS, 3)
        position.append({"t": t, "v": [round(x, 3), 0, round(z, 3)]})
        rotation.append({"t": t, "v": [0, round(math.degrees(math.atan2(dx, dz)), 2), 0]})
    return controller(seconds, [{"path": "", "position": position, "rotation": rotation}])


def looks(species):
    """The walker's model: it strides by itself as its lap clip carries it round."""
    return farm.looks("farmer" if species is None else farm.SPECIES_NAMES[species])


# Parts of the farm's pieces the backdrop has no use for: it is only looked at.
NOT_DRAWN = {"BoxCollider", "NavGeometry", "NavObstacle", "RigidBody"}


def drawn_only(o):
    o["components"] = [c for c in o.get("components", []) if c["type"] not in NOT_DRAWN]
    for child in o.get("children", []):
        drawn_only(child)
    return o


def scenery():
    return [drawn_only(o) for o in [
        farm.mesh("Ground", "box", "grass", (0, -0.5, 0), (240, 1, 240)),
        farm.mesh("Lane", "box", "path", (0, 0.01, 0), (3, 0.02, 60)),
        farm.house("Barn", (-9, 0, 13), (9, 6, 7), "barn", "roof",
                   extra=[farm.mesh("BarnDoor", "box", "wall", (0, 1.6, -3.52), (3, 3.2, 0.05))]),
        farm.house("FarmHouse", (14, 0, 12), (6, 4, 5), "wall", "roof"),
        farm.obj("Pen", (-9, 0, -4), children=[
            farm.fence_run("North", (-7, 4), (7, 4)), farm.fence_run("South", (-7, -4), (7, -4)),
            farm.fence_run("West", (-7, -4), (-7, 4))]),
        *[farm.tree(i, x, z) for i, (x, z) in
          enumerate(TREES)],
        *[farm.mesh(f"Hay{i}", "cylinder", "hay", (x, 0.5, z), (1.2, 1.0, 1.2),
                    rotation=(90, 0, 0)) for i, (x, z) in enumerate([(8, 2), (9.4, 2.6), (6, 20)])],
    ]]


def objects():
    walkers = [farm.obj(name, lap_centre(c, r, phase), [
        farm.part("Animator", controller=f"menu_walk_{name.lower()}"), looks(species)])
        for name, species, c, r, _, phase, _ in WALKERS]
    camera = farm.obj("MenuCamera", (0, 10, -CAMERA_RADIUS), [farm.part("Camera", fov=55)],
                      rotation=(16, 0, 0))
    return [farm.obj("Sun", rotation=(50, -35, 0), components=[farm.part("Light", intensity=1.1)]),
            farm.obj("Backdrop", children=scenery() + walkers),
            farm.obj("CameraPivot", (0, 0, 2), [farm.part("Animator", controller="menu_orbit")],
                     children=[camera])]


def lap_centre(centre, radii, phase):
    a = 2 * math.pi * phase
    return (centre[0] + radii[0] * math.sin(a), 0, centre[2] + radii[1] * math.cos(a))


def write_animations():
    farm.ANIM.mkdir(parents=True, exist_ok=True)
    clips = {"menu_orbit": orbit()}
    for name, _, centre, radii, seconds, phase, direction in WALKERS:
        clips[f"menu_walk_{name.lower()}"] = lap(centre, radii, seconds, phase, direction)
    for name, c in clips.items():
        (farm.ANIM / f"{name}.json").write_text(json.dumps(c, indent=1) + "\n")
