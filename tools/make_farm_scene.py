#!/usr/bin/env python3
"""Writes assets/scenes/farm.json: the farm all eleven missions are played in (build index 1).

The pig starts in its pen at the south of the farm; the breakable front of the pen faces the
yard with the well, the barn, the farmer's house, the tent, the jail, the tractor, the store
room, the guard dogs' corners and the pasture. The outer fence has two sections that glow when
the way out is open, each with a safe zone behind it. Low-poly primitives only; the layout, the
texts and the wiring are tables below. Edit here and re-run; the JSON is committed so the game
needs no Python. The extra colours the farm uses are written to assets/materials as well.
"""
import json
import pathlib

from scene_ui import image, rect

ROOT = pathlib.Path(__file__).resolve().parent.parent
OUT = ROOT / "assets" / "scenes" / "farm.json"
MATERIALS = ROOT / "assets" / "materials"
ANIM = ROOT / "assets" / "anim"

# Colours of the farm beyond the shared ones (grass, fence, barn, stone, skin, glow...).
NEW_MATERIALS = {
    "dirt": (0.55, 0.42, 0.28),
    "roof": (0.35, 0.2, 0.15),
    "wall": (0.92, 0.88, 0.78),
    "leaves": (0.22, 0.5, 0.2),
    "trunk": (0.4, 0.27, 0.15),
    "pig": (0.98, 0.65, 0.7),
    "cow": (0.95, 0.95, 0.92),
    "spots": (0.15, 0.12, 0.1),
    "goat": (0.8, 0.75, 0.65),
    "chicken": (1.0, 1.0, 0.96),
    "beak": (1.0, 0.6, 0.1),
    "dog": (0.45, 0.3, 0.18),
    "horse": (0.5, 0.3, 0.15),
    "hay": (0.92, 0.8, 0.35),
    "water": (0.25, 0.5, 0.85),
    "tractor": (0.2, 0.55, 0.25),
    "tyre": (0.12, 0.12, 0.12),
    "crop": (0.75, 0.7, 0.25),
    "denim": (0.25, 0.3, 0.55),
    "canvas": (0.85, 0.8, 0.65),
    "iron": (0.35, 0.35, 0.38),
    "path": (0.7, 0.62, 0.45),
    "flame": (1.0, 0.45, 0.1),
}
# Unlit see-through colours: the target's highlight and the safe meadows.
UNLIT_MATERIALS = {
    "highlight": (1.0, 0.9, 0.2, 0.45),
    "safe": (0.4, 1.0, 0.5, 0.3),
}

# Guide texts by index: which mission shows which is fixed by the director's start-up.
GUIDE_TEXTS = [
    "Slap the glowing fence to break out of your pen!",
    "Well done! Now run, the farmer is coming!",
    "Find the guard dogs and slap them both!",
    "The dogs are down! Break the glowing fence and run to safety!",
    "Go to the well and slap it to pieces!",
    "The well is broken! Run to safety!",
    "Go to the jail and open its gate!",
    "The gate is open! Free your friends and run!",
    "Find the farmer's tractor and wreck it!",
    "The tractor is wrecked! Run to safety!",
    "Pick up the sword and save your hanged friend!",
    "The rope is cut! Run to safety!",
    "Pick up the fire gun!",
    "The crops are burning! Run to safety!",
    "Find the horse and slap it!",
    "The horse is mad! Break the glowing fence and run!",
    "Pick up the fire gun and burn the store room!",
    "",
    "Now go to the store room and set it on fire!",
    "Burn the crop field with the fire gun!",
]

# Map markers by index: place (object name), position, shape and colour on the minimap.
MARKERS = [
    ("FirstFence", (0, 0, -15), "diamond", (1, 0.85, 0.1, 1)),
    ("DogArea", (-22, 0, 18), "triangle", (0.95, 0.3, 0.25, 1)),
    ("DogArea2", (22, 0, 22), "triangle", (0.95, 0.3, 0.25, 1)),
    ("WellPlace", (6, 0, 6), "circle", (0.3, 0.6, 1, 1)),
    ("JailPlace", (14, 0, 36), "square", (0.6, 0.6, 0.6, 1)),
    ("TractorPlace", (28, 0, -8), "square", (0.2, 0.8, 0.3, 1)),
    ("ToolPlace", (-6, 0, 2), "star", (1, 0.85, 0.1, 1)),
    ("HangedFriend", (-32, 0, 30), "star", (0.98, 0.65, 0.7, 1)),
    ("CropPlace", (-28, 0, -22), "square", (0.75, 0.7, 0.25, 1)),
    ("Unused", (0, 0, 40), "circle", (1, 1, 1, 1)),
    ("HorsePlace", (2, 0, 24), "triangle", (0.6, 0.35, 0.2, 1)),
    ("StoreRoomPlace", (34, 0, 34), "square", (0.9, 0.4, 0.1, 1)),
    ("TentPlace", (-12, 0, 34), "square", (0.85, 0.8, 0.65, 1)),
    ("HousePlace", (22, 0, 12), "square", (0.7, 0.15, 0.12, 1)),
]

PLAYER_START = (0, 0, -21)
# The pen around the start; its front row (z = PEN_FRONT) holds the breakable sections.
PEN = (-5, 5, -26, -15)
FENCE_SECTIONS = [(0, -15), (-2, -15), (2, -15)]
HALF = 48  # the outer fence stands at +-HALF
SAFE_ZONES = [(-HALF - 5, 0, 10), (HALF + 5, 0, 10)]
GROW_FENCES = [(-HALF, 10), (HALF, 10)]  # sections in the west and east outer fence, at z

FARMER_POINTS = [(18, 0, 6), (6, 0, 16), (-12, 0, 10), (0, 0, -6)]
DOGS = [("Dog0", (-22, 0, 18), [(-26, 0, 14), (-18, 0, 22)]),
        ("Dog1", (22, 0, 22), [(18, 0, 18), (26, 0, 26)])]
# name, species (0 cow, 1 goat, 2 dog, 3 chicken), position, patrol points
ANIMALS = [
    ("Cow1", 0, (-28, 0, -4), [(-32, 0, -8), (-24, 0, 0)]),
    ("Cow2", 0, (-22, 0, -10), [(-20, 0, -6), (-30, 0, -12)]),
    ("Goat1", 1, (-34, 0, 4), [(-30, 0, 6), (-36, 0, 0)]),
    ("Chicken1", 3, (-8, 0, -8), [(-10, 0, -6), (-6, 0, -10)]),
    ("Chicken2", 3, (-10, 0, -11), [(-12, 0, -9), (-8, 0, -12)]),
]
TREES = [(-40, -36), (-30, -40), (-14, -38), (14, -36), (30, -40), (40, -30), (42, 0),
         (-42, -18), (-40, 40), (40, 42), (0, 44), (-24, 42), (10, -30), (-38, 20)]
HAY = [(-16, 6), (-15, 7.5), (-17, 8), (30, 30), (31.5, 30.5)]


# Cut-scene and prop animations: controller name -> (length, events at times, tracks). Each
# plays once when its animator is switched on; the events end the cut scene.
ANIMATIONS = {
    "tent_cut": (3.0, [(3.0, "TentStartingCutSceneComplete")], []),
    "tractor_cut": (3.0, [(3.0, "CutSceneComplete")], []),
    "dog_cut": (4.0, [(4.0, "CompleteCutScence")], []),
    # The horse flights: the opening flies from way point 0 to 1; the hit one hands back.
    "horse_opening": (1.0, [(0.2, "SetTarget")], []),
    "horse_hit": (1.0, [(0.2, "SwitchBackToPlayer")], []),
    "milk_cans": (0.6, [], [{"path": f"Can{i}", "rotation": [{"t": 0, "v": [0, 0, 0]},
                                                             {"t": 0.6, "v": [85, 0, 0]}]}
                            for i in range(2)]),
}

# Flight way points of the horse cut scenes: over the pen, then above the horse.
HORSE_FLIGHT = [((0, 8, -22), (20, 0, 0)), ((2, 6, 16), (25, 0, 0)), ((6, 8, 8), (25, 0, 0))]
# The horse runs off to these once it is slapped.
HORSE_TARGETS = [(10, 0, 30), (30, 0, 18)]


def v(t):
    return [float(x) for x in t]


def part(kind, **fields):
    return {"type": kind, **fields}


def obj(name, position=(0, 0, 0), components=(), children=(), scale=None, rotation=None,
        tag=None, active=True):
    o = {"name": name, "position": v(position)}
    if rotation:
        o["rotation"] = v(rotation)
    if scale:
        o["scale"] = v(scale)
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def mesh(name, shape, material, position=(0, 0, 0), scale=(1, 1, 1), rotation=None):
    return obj(name, position, [part("MeshRenderer", mesh=shape, materials=[material])],
               scale=scale, rotation=rotation)


def solid(name, shape, material, position, scale, rotation=None, tag=None):
    """A static block the player bumps into and the farm's walkers go around."""
    o = mesh(name, shape, material, position, scale, rotation)
    o["components"] += [part("BoxCollider"), part("NavGeometry", walkable=False)]
    if tag:
        o["tag"] = tag
    return o


def sound(clip, enabled=True, play_on_enable=True, loop=False):
    c = part("AudioSource", clip=clip)
    if not enabled:
        c["enabled"] = False
    if not play_on_enable:
        c["playOnEnable"] = False
    if loop:
        c["loop"] = True
    return c


# The world ---------------------------------------------------------------------------------


def ground():
    g = obj("Ground", (0, -0.5, 0), [
        part("MeshRenderer", mesh="box", materials=["grass"]),
        part("BoxCollider"),
        part("NavGeometry")],
        scale=(2 * HALF + 20, 1, 2 * HALF + 20), tag="ground")
    return g


def paths():
    lanes = [((0, 0.01, 0), (3, 0.02, 30)), ((0, 0.01, 14), (50, 0.02, 3)),
             ((-28, 0.01, -22), (14, 0.02, 10))]
    out = [mesh(f"Path{i}", "box", "path" if i < 2 else "dirt", p, s)
           for i, (p, s) in enumerate(lanes)]
    # The pen's muddy floor.
    out.append(mesh("PenMud", "box", "dirt", (0, 0.01, -20.5), (10, 0.02, 11)))
    return out


def fence_run(name, start, end, posts=True):
    """A two-rail wooden fence from start to end (x, z) with posts every 2.5 m."""
    (x0, z0), (x1, z1) = start, end
    length = ((x1 - x0) ** 2 + (z1 - z0) ** 2) ** 0.5
    along_x = abs(x1 - x0) >= abs(z1 - z0)
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    size = (length, 0.15, 0.1) if along_x else (0.1, 0.15, length)
    parts = [mesh("RailLow", "box", "fence", (cx, 0.45, cz), size),
             mesh("RailHigh", "box", "fence", (cx, 0.95, cz), size)]
    wall = obj("Block", (cx, 0.6, cz), [part("BoxCollider", size=[size[0], 1.2, size[2]])])
    parts.append(wall)
    if posts:
        n = max(1, int(length / 2.5))
        for i in range(n + 1):
            t = i / n
            parts.append(mesh(f"Post{i}", "box", "trunk",
                              (x0 + (x1 - x0) * t, 0.6, z0 + (z1 - z0) * t), (0.18, 1.2, 0.18)))
    return obj(name, components=[], children=parts)


def outer_fence():
    """The farm's outer fence; the west and east runs leave a gap for the glowing sections."""
    h = HALF
    gz = GROW_FENCES[0][1]
    runs = [((-h, -h), (h, -h)), ((-h, h), (h, h)),
            ((-h, -h), (-h, gz - 3)), ((-h, gz + 3), (-h, h)),
            ((h, -h), (h, gz - 3)), ((h, gz + 3), (h, h))]
    return obj("OuterFence", children=[fence_run(f"Run{i}", a, b) for i, (a, b) in enumerate(runs)])


def pen():
    x0, x1, z0, z1 = PEN
    runs = [((x0, z0), (x1, z0)), ((x0, z0), (x0, z1)), ((x1, z0), (x1, z1)),
            ((x0, z1), (-3, z1)), ((3, z1), (x1, z1))]
    children = [fence_run(f"Side{i}", a, b) for i, (a, b) in enumerate(runs)]
    children.append(mesh("Trough", "box", "fence", (3.5, 0.25, -24.5), (1.6, 0.5, 0.7)))
    children.append(mesh("TroughWater", "box", "water", (3.5, 0.48, -24.5), (1.4, 0.06, 0.5)))
    return obj("Pen", components=[], children=children)


def fence_section(name, x, z):
    """A breakable section of the pen's front: the hand knocks its box off; child 0 is the
    highlight shown while it is the target; its mesh collider marks the current target."""
    highlight = obj("Highlight", (0, 0, 0), [
        part("MeshRenderer", mesh="box", materials=["highlight"])], scale=(1.08, 1.15, 1.6),
        active=False)
    planks = [mesh(f"Plank{i}", "box", "fence", (0, -0.35 + 0.35 * i, 0), (1, 0.22, 1))
              for i in range(3)]
    return obj(name, (x, 0.6, z), [
        part("MeshRenderer", mesh="box", materials=["fence", "glow"]),
        part("BoxCollider"),
        part("MeshCollider", enabled=False),
        part("RigidBody", kinematic=True, mass=8),
        sound("wood_break", enabled=False),
        part("AnimateOutline", enabled=False, glowMaterial="glow")],
        children=[highlight] + planks, scale=(1.9, 1.2, 0.15), tag="fence")


def grow_fence(name, x, z):
    """A section of the outer fence that glows once the way out is open."""
    pieces = []
    for i, dz in enumerate((-2, 0, 2)):
        pieces.append(obj(f"Piece{i}", (x, 0.6, z + dz), [
            part("MeshRenderer", mesh="box", materials=["fence", "glow"]),
            part("BoxCollider"),
            part("RigidBody", kinematic=True, mass=8),
            sound("wood_break", enabled=False),
            part("AnimateOutline", enabled=False, glowMaterial="glow")],
            scale=(0.15, 1.2, 1.9), tag="fence"))
    return obj(name, children=pieces)


def house(name, position, size, wall, roof, door=True, active=True, extra=()):
    w, h, d = size
    children = [solid("Walls", "box", wall, (0, h / 2, 0), (w, h, d)),
                mesh("Roof", "cone", roof, (0, h + h * 0.3, 0), (w * 0.8, h * 0.6, d * 0.8),
                     rotation=(0, 45, 0))]
    if door:
        children.append(mesh("Door", "box", "roof", (0, h * 0.3, -d / 2 - 0.02),
                             (w * 0.25, h * 0.6, 0.05)))
    children += list(extra)
    return obj(name, position, children=children, active=active)


def tree(i, x, z):
    return obj(f"Tree{i}", (x, 0, z), children=[
        solid("Trunk", "cylinder", "trunk", (0, 1.2, 0), (0.5, 2.4, 0.5)),
        mesh("Crown", "cone", "leaves", (0, 3.6, 0), (2.6, 3.0, 2.6)),
        mesh("Top", "cone", "leaves", (0, 4.8, 0), (1.8, 2.0, 1.8))])


def scenery():
    """Everything that only stands there, under the playable scene's root."""
    children = paths() + [outer_fence(), pen()]
    children.append(house("Barn", (-20, 0, 8), (9, 6, 7), "barn", "roof",
                          extra=[mesh("BarnDoor", "box", "wall", (0, 1.6, -3.52),
                                      (3, 3.2, 0.05))]))
    children += [tree(i, x, z) for i, (x, z) in enumerate(TREES)]
    children += [solid(f"Hay{i}", "cylinder", "hay", (x, 0.5, z), (1.2, 1.0, 1.2),
                       rotation=(90, 0, 0)) for i, (x, z) in enumerate(HAY)]
    children.append(obj("Pasture", children=[
        fence_run("North", (-38, 8), (-18, 8)), fence_run("West", (-38, -14), (-38, 8)),
        mesh("Feeder", "box", "hay", (-30, 0.3, 6), (3, 0.6, 1))]))
    children.append(obj("Gallows", (-32, 0, 30), children=[
        solid("PostL", "box", "trunk", (-1.2, 1.8, 0), (0.25, 3.6, 0.25)),
        solid("PostR", "box", "trunk", (1.2, 1.8, 0), (0.25, 3.6, 0.25)),
        mesh("Beam", "box", "trunk", (0, 3.6, 0), (2.8, 0.25, 0.25))]))
    return obj("GameScence", components=[], children=children)


def mission_props():
    """Props the missions switch on and off; the director holds each by name."""
    well = obj("Well", (6, 0, 6), [part("BoxCollider", size=[2.4, 1.4, 2.4], centre=[0, 0.7, 0]),
                                    part("NavObstacle", size=[2.4, 1.4, 2.4])], children=[
        mesh("Ring", "cylinder", "stone", (0, 0.6, 0), (2.2, 1.2, 2.2)),
        mesh("Water", "cylinder", "water", (0, 1.1, 0), (1.8, 0.05, 1.8)),
        mesh("PostL", "box", "trunk", (-0.9, 1.9, 0), (0.15, 1.6, 0.15)),
        mesh("PostR", "box", "trunk", (0.9, 1.9, 0), (0.15, 1.6, 0.15)),
        mesh("Roof", "cone", "roof", (0, 3.1, 0), (2.6, 0.9, 2.6))])
    # The pieces sound when they are activated, as the well breaks.
    well_parts = obj("WellParts", (6, 0, 6), [sound("wood_break")], children=[
        mesh(f"Stone{i}", "box", "stone", (dx, 0.2, dz), (0.6, 0.4, 0.5), rotation=(0, r, 0))
        for i, (dx, dz, r) in enumerate([(-1, 0.3, 20), (0.8, -0.6, 50), (0.2, 1.1, 80),
                                         (1.2, 0.9, 10)])], active=False)
    tractor_parts = [
        mesh("Body", "box", "tractor", (0, 1.1, 0.3), (1.6, 1.0, 2.4)),
        mesh("Cab", "box", "tractor", (0, 2.0, -0.4), (1.3, 1.1, 1.1)),
        mesh("Exhaust", "cylinder", "iron", (0.5, 2.2, 1.1), (0.12, 1.0, 0.12))] + [
        mesh(f"Wheel{i}", "cylinder", "tyre", (x, r, z), (2 * r, 0.35, 2 * r),
             rotation=(0, 0, 90))
        for i, (x, z, r) in enumerate([(-0.95, -0.7, 0.75), (0.95, -0.7, 0.75),
                                       (-0.9, 1.2, 0.45), (0.9, 1.2, 0.45)])]
    # Wrecked, every part drops off under physics.
    for p in tractor_parts:
        p["components"] += [part("BoxCollider"), part("RigidBody", kinematic=True, mass=30)]
    tractor = obj("Tackor", (28, 0, -8), [part("BoxCollider", size=[2.2, 2, 3.6],
                                                centre=[0, 1, 0]),
                                           part("NavObstacle", size=[2.2, 2, 3.6]),
                                           sound("wood_break", enabled=False)],
                  children=tractor_parts)
    horse = obj("Horse", (2, 0, 24), [part("BoxCollider", size=[0.8, 1.6, 2.2],
                                           centre=[0, 0.9, 0]),
                                      part("RigidBody", kinematic=True, mass=400),
                                      part("NavAgent", enabled=False, speed=7),
                                      part("Animator", controller="horse"),
                                      sound("neigh", enabled=False),
                                      part("HorseAI", GM="GameManager",
                                           audioClips=["neigh", "gallop"],
                                           Targets=[f"HorseTargets/T{i}"
                                                    for i in range(len(HORSE_TARGETS))])],
                  children=[
        mesh("Body", "capsule", "horse", (0, 1.3, 0), (0.8, 1.2, 0.8), rotation=(90, 0, 0)),
        mesh("Neck", "box", "horse", (0, 1.9, 0.9), (0.35, 0.9, 0.35), rotation=(-30, 0, 0)),
        mesh("Head", "box", "horse", (0, 2.3, 1.25), (0.3, 0.3, 0.6)),
        mesh("Mane", "box", "spots", (0, 2.1, 0.8), (0.1, 0.6, 0.3), rotation=(-30, 0, 0))] + [
        mesh(f"Leg{i}", "cylinder", "horse", (x, 0.4, z), (0.18, 0.8, 0.18))
        for i, (x, z) in enumerate([(-0.25, 0.6), (0.25, 0.6), (-0.25, -0.6), (0.25, -0.6)])])
    crops = obj("Crops", (-28, 0, -22), [part("BoxCollider", size=[12, 1, 8],
                                              centre=[0, 0.5, 0], trigger=True)], children=[
        mesh(f"Row{i}", "box", "crop", (-5 + 2 * i, 0.45, 0), (1.0, 0.9, 7.5))
        for i in range(6)], active=False)
    crop_fire = obj("CropFire", (-28, 0, -22), children=[
        mesh(f"Flame{i}", "cone", "flame", (-5 + 2 * i, 1.3, 0), (0.8, 1.4, 0.8))
        for i in range(6)], active=False)
    tent = obj("Tent", (-12, 0, 34), children=[
        mesh("Cloth", "cone", "canvas", (0, 1.4, 0), (5, 2.8, 5)),
        solid("Pole", "cylinder", "trunk", (0, 1.5, 0), (0.2, 3.0, 0.2))])
    eggs = obj("Eggs", (0, 0.2, 0), [
        part("BoxCollider", size=[1.2, 0.5, 0.6]), part("RigidBody", kinematic=True, mass=2),
        sound("wood_break", enabled=False),
        part("EggHitAbleObject", Gm="GameManager",
             eggs=[f"TentProps/Eggs/Egg{i}" for i in range(3)])],
        # Child 0, the straw, goes when the basket is slapped; the eggs fly off.
        children=[mesh("Straw", "box", "hay", (0, -0.1, 0), (1.1, 0.2, 0.5))] + [
            mesh(f"Egg{i}", "sphere", "chicken", (-0.3 + 0.3 * i, 0.1, 0), (0.2, 0.28, 0.2))
            for i in range(3)], tag="eggs", active=False)
    cans = obj("MilkCans", (1.5, 0, 0), [part("Animator", enabled=False,
                                               controller="milk_cans")], children=[
        obj(f"Can{i}", (0.5 * i, 0.35, 0), [
            part("MeshRenderer", mesh="cylinder", materials=["iron"]),
            part("BoxCollider"), sound("wood_break", enabled=False),
            part("EggHitAbleObject", Gm="GameManager")], scale=(0.35, 0.7, 0.35),
            tag="milkCan")
        for i in range(2)], active=False)
    hay = obj("Hay", (-1.8, 0.5, 0), [
        part("MeshRenderer", mesh="cylinder", materials=["hay"]), part("BoxCollider"),
        part("RigidBody", kinematic=True, mass=20), part("EggHitAbleObject", Gm="GameManager")],
        scale=(1.0, 0.9, 1.0), rotation=(90, 0, 0), tag="hay", active=False)
    near = obj("TentNear", (0, 1, -2), [part("BoxCollider", size=[8, 2, 4], trigger=True),
                                        part("TentNearPoint", Gm="GameManager")], active=False)
    tent_props = obj("TentProps", (-12, 0, 31), children=[eggs, cans, hay, near])
    friends = [obj(f"Friend{i}", (-1 + 2 * i, 0, 0.5), [
        part("CapsuleCollider", radius=0.4, height=0.8, centre=[0, 0.4, 0]),
        part("RigidBody", kinematic=True, mass=20),
        part("NavAgent", enabled=False), part("Animator", enabled=False, controller="pudgel"),
        part("FriendPudgel", Player="Player")], children=[
        mesh("Body", "sphere", "pig", (0, 0.5, 0), (0.8, 0.7, 1.1))]) for i in range(2)]
    prison = obj("Prison", (14, 0, 36), children=[
        solid("Back", "box", "iron", (0, 1.2, 2), (4, 2.4, 0.2)),
        solid("Left", "box", "iron", (-2, 1.2, 0), (0.2, 2.4, 4)),
        solid("Right", "box", "iron", (2, 1.2, 0), (0.2, 2.4, 4)),
        mesh("Roof", "box", "roof", (0, 2.5, 0), (4.4, 0.2, 4.4))] + friends, active=False)
    gate = obj("CellGate", (14, 1.2, 34), [part("Animator", enabled=False, controller="gate"),
                                           sound("wood_break", play_on_enable=False)],
               children=[mesh("Leaf", "box", "iron", (0, 0, 0), (3.6, 2.4, 0.1))],
               active=True)
    # Cut down, the hanged friend follows the player; its agent comes on then.
    tied = obj("TiedPudgel", (-32, 1.2, 30), [
        part("NavAgent", enabled=False), part("Animator", enabled=False, controller="pudgel"),
        part("FriendPudgel", Player="Player")], children=[
        mesh("Body", "sphere", "pig", (0, 0, 0), (0.7, 0.6, 1.0))], active=False)
    # Both ropes hang from one parent whose sound plays as each is cut.
    rope = obj("Rope", (-32, 2.8, 30), [sound("wood_break", enabled=False)], children=[
        obj(name, (x, 0, 0), [part("MeshRenderer", mesh="cylinder", materials=["hay"]),
                              part("BoxCollider")], scale=(0.06, 1.6, 0.06))
        for name, x in (("Lrope", -0.25), ("Rrope", 0.25))], active=False)

    def pick_up(name, position, looks):
        return obj(name, position, [
            part("BoxCollider", size=[1.6, 1.6, 1.6], trigger=True),
            part("vRotateObject", useBtn="UiCanvas/Use", rotationSpeed=[0, 90, 0])],
            children=looks, active=False)
    sword = pick_up("PickAbleSword", (-6, 0.8, 2), [
        mesh("Blade", "box", "iron", (0, 0.4, 0), (0.1, 0.9, 0.03)),
        mesh("Hilt", "box", "trunk", (0, -0.1, 0), (0.3, 0.08, 0.08))])
    # The fire-gun pick-up must be called "handGun": its name tells the use button the tool.
    gun = pick_up("handGun", (-6, 0.8, 2), [
        mesh("Tank", "cylinder", "flame", (0, 0, 0), (0.3, 0.6, 0.3)),
        mesh("Barrel", "box", "iron", (0, 0.1, 0.4), (0.08, 0.08, 0.7))])
    crop_zone = obj("CropZone", (-28, 1, -16), [
        part("BoxCollider", size=[12, 2, 4], trigger=True),
        part("CropTrigerPoints", GM="GameManager", CropFireBtn="UiCanvas/Throw")])
    crops["children"].append(crop_zone)
    throw_targets = [obj("CropTarget", (-28, 0.5, -22)), obj("StoreRoomTarget", (34, 0.5, 33))]
    house_props = house("FarmerHouse", (22, 0, 12), (7, 4, 6), "wall", "barn")
    bed = obj("Bed", (1.5, 0, 1.2), [sound("wood_break", enabled=False)], children=[
        mesh("Frame", "box", "trunk", (0, 0.25, 0), (1.6, 0.3, 2.2)),
        mesh("Mattress", "box", "cow", (0, 0.5, 0), (1.5, 0.2, 2.0)),
        mesh("Pillow", "box", "wall", (0, 0.65, 0.75), (0.8, 0.12, 0.35)),
        obj("HitVolume", (0, 0.5, 0), [
            part("MeshRenderer", mesh="box", materials=["highlight"]),
            part("BoxCollider", trigger=True), part("BedCollisionHandle")],
            scale=(1.8, 1.0, 2.4), tag="bed")])
    # The walls leave a doorway on the yard side, so the pig can get to the bed.
    enterable = obj("EnterableHouse", (22, 0, 12), children=[
        solid("Back", "box", "wall", (0, 2, 3), (7, 4, 0.2)),
        solid("Left", "box", "wall", (-3.5, 2, 0), (0.2, 4, 6)),
        solid("Right", "box", "wall", (3.5, 2, 0), (0.2, 4, 6)),
        solid("FrontL", "box", "wall", (-2.3, 2, -3), (2.4, 4, 0.2)),
        solid("FrontR", "box", "wall", (2.3, 2, -3), (2.4, 4, 0.2)),
        mesh("Roof", "cone", "barn", (0, 5.2, 0), (5.6, 2.4, 4.8), rotation=(0, 45, 0)),
        bed], active=False)
    store = house("StoreRoom", (34, 0, 34), (5, 3.5, 5), "fence", "roof")
    store_fire = obj("Fire", (34, 0, 34), children=[
        mesh(f"Flame{i}", "cone", "flame", (x, 2.5, z), (1.2, 2.4, 1.2))
        for i, (x, z) in enumerate([(-1.2, 0), (1.2, 0.5), (0, -1)])], active=False)
    store_collider = obj("StoreRoomCollider", (34, 1, 30.5),
                         [part("BoxCollider", size=[3, 2, 2], trigger=True)], active=False)
    store_enter = obj("StorageEnter", (34, 1, 30.5),
                      [part("BoxCollider", size=[3, 2, 2], trigger=True),
                       part("StoreRoomEnter", FireBtn="UiCanvas/Throw")], active=False)
    horse_targets = obj("HorseTargets", children=[obj(f"T{i}", p)
                                                  for i, p in enumerate(HORSE_TARGETS)])
    return [well, well_parts, tractor, horse, horse_targets, crops, crop_fire, tent, tent_props,
            prison, gate, tied, rope, sword, gun, *throw_targets, house_props, enterable, store,
            store_fire, store_collider, store_enter]


def fences():
    return obj("Fences", children=[fence_section(f"Fence{i}", x, z)
                                   for i, (x, z) in enumerate(FENCE_SECTIONS)])


def safe_zones():
    out = []
    for i, p in enumerate(SAFE_ZONES):
        out.append(obj(f"SafeZone{i}", p, [
            part("BoxCollider", size=[6, 3, 8], centre=[0, 1.5, 0], trigger=True),
            part("SafeZone", GM="GameManager")], children=[
            mesh("Patch", "box", "safe", (0, 0.02, 0), (6, 0.04, 8))]))
    return out


def grow_fences():
    return [grow_fence(f"GrowFence{i}", x, z) for i, (x, z) in enumerate(GROW_FENCES)]


def markers():
    children = []
    for i, (name, p, shape, colour) in enumerate(MARKERS):
        parts = [part("MapMarker", shape=shape, colour=list(colour), enabled=False)]
        children.append(obj(f"Marker{i}", p, parts))
        children[-1]["name"] = f"Marker{i}"
    return obj("Markers", children=children)


# Characters --------------------------------------------------------------------------------


def dog(name, position, points):
    return obj(name, position, [
        part("BoxCollider", size=[0.6, 0.8, 1.2], centre=[0, 0.45, 0]),
        part("RigidBody", kinematic=True, mass=1),
        part("NavAgent"),
        part("Animator"),
        sound("bark", enabled=False),
        part("DogAI", health=20, healthReduceFactor=10, Gm="GameManager", Player="Player",
             wayPoints=[f"DogPoints/{name}Point{i}" for i in range(len(points))])],
        children=[
            mesh("Body", "box", "dog", (0, 0.5, 0), (0.45, 0.4, 1.0)),
            mesh("Head", "box", "dog", (0, 0.8, 0.55), (0.35, 0.32, 0.4)),
            mesh("Snout", "box", "spots", (0, 0.72, 0.8), (0.18, 0.14, 0.15)),
            mesh("Tail", "box", "dog", (0, 0.75, -0.55), (0.08, 0.08, 0.35),
                 rotation=(-30, 0, 0))] + [
            mesh(f"Leg{i}", "box", "dog", (x, 0.15, z), (0.1, 0.3, 0.1))
            for i, (x, z) in enumerate([(-0.15, 0.35), (0.15, 0.35), (-0.15, -0.35),
                                        (0.15, -0.35)])],
        tag="Dog")


def animal(name, species, position, points):
    looks = {
        0: [mesh("Body", "box", "cow", (0, 0.95, 0), (0.9, 0.8, 1.7)),
            mesh("Spot", "box", "spots", (0.46, 1.0, 0.1), (0.02, 0.4, 0.5)),
            mesh("Head", "box", "cow", (0, 1.3, 1.0), (0.5, 0.5, 0.5)),
            mesh("Horns", "box", "wall", (0, 1.6, 1.0), (0.7, 0.08, 0.08))],
        1: [mesh("Body", "box", "goat", (0, 0.7, 0), (0.5, 0.5, 0.9)),
            mesh("Head", "box", "goat", (0, 1.05, 0.5), (0.3, 0.35, 0.35)),
            mesh("Beard", "box", "spots", (0, 0.8, 0.62), (0.06, 0.2, 0.06))],
        3: [mesh("Body", "sphere", "chicken", (0, 0.3, 0), (0.35, 0.35, 0.45)),
            mesh("Head", "sphere", "chicken", (0, 0.55, 0.18), (0.2, 0.2, 0.2)),
            mesh("Beak", "cone", "beak", (0, 0.55, 0.3), (0.08, 0.1, 0.08),
                 rotation=(90, 0, 0)),
            mesh("Comb", "box", "barn", (0, 0.68, 0.18), (0.04, 0.08, 0.12))],
    }[species]
    if species != 3:
        h = 0.55 if species == 0 else 0.45
        looks += [mesh(f"Leg{i}", "box", looks[0]["components"][0]["materials"][0],
                       (x, h / 2, z), (0.15, h, 0.15))
                  for i, (x, z) in enumerate([(-0.25, 0.5), (0.25, 0.5), (-0.25, -0.5),
                                              (0.25, -0.5)])]
    cry = {0: "moo", 1: "moo", 3: "cluck"}[species]
    size = {0: [1, 1.4, 1.8], 1: [0.6, 1.1, 1], 3: [0.4, 0.6, 0.5]}[species]
    return obj(name, position, [
        part("BoxCollider", size=size, centre=[0, size[1] / 2, 0]),
        part("BoxCollider", size=[3, 1, 3], centre=[0, 0.5, 0], trigger=True),
        part("RigidBody", kinematic=True),
        part("NavAgent"),
        part("Animator"),
        sound(cry, enabled=False),
        part("AnimalAIController", typeOfAnimal=1, animalName=species, Player="Player",
             Gm="GameManager",
             PertollingPoints=[f"Animals/{name}Points/P{i}" for i in range(len(points))])],
        children=looks, tag="animal")


def animals():
    children = []
    for name, species, p, points in ANIMALS:
        children.append(animal(name, species, p, points))
        children.append(obj(f"{name}Points", children=[obj(f"P{i}", q)
                                                        for i, q in enumerate(points)]))
    return obj("Animals", children=children)


def dogs():
    points = obj("DogPoints", children=[obj(f"{name}Point{i}", q) for name, _, pts in DOGS
                                        for i, q in enumerate(pts)])
    return [dog(name, p, pts) for name, p, pts in DOGS] + [points]


def farmer():
    looks = [
        mesh("Legs", "box", "denim", (0, 0.45, 0), (0.5, 0.9, 0.3)),
        mesh("Body", "box", "overalls", (0, 1.25, 0), (0.6, 0.75, 0.35)),
        mesh("Head", "sphere", "skin", (0, 1.85, 0), (0.4, 0.4, 0.4)),
        mesh("Hat", "cylinder", "hay", (0, 2.05, 0), (0.7, 0.06, 0.7)),
        mesh("HatTop", "cylinder", "hay", (0, 2.15, 0), (0.35, 0.2, 0.35)),
        mesh("Gun", "box", "iron", (0.35, 1.2, 0.4), (0.06, 0.06, 0.9)),
    ]
    famer = obj("Famer", (18, 0, 6), [
        part("CapsuleCollider", radius=0.35, height=1.8, centre=[0, 0.9, 0]),
        part("RigidBody", kinematic=True, mass=80),
        part("NavAgent"),
        sound("gunshot", play_on_enable=False),
        part("Farmer", Player="Player", GM="GameManager", audioSource="Famer",
             petrollingPoint=[f"FarmerPoints/P{i}" for i in range(len(FARMER_POINTS))])],
        # Child 0 is his animated model: the script drives its animator and hides it when he
        # falls.
        children=[obj("Model", components=[part("Animator", controller="farmer")],
                      children=looks)], tag="Farmer")
    points = obj("FarmerPoints", children=[obj(f"P{i}", p) for i, p in enumerate(FARMER_POINTS)])
    return [famer, points]


def player():
    hand = obj("Hand", (0.45, 1.0, 0.35), [
        part("BoxCollider", size=[0.45, 0.45, 0.45], trigger=True),
        part("SlapCollisionDetection", Player="Player", Gm="GameManager", Blood="Blood",
             ad="Sounds/FenceBreak", handAudioSource="Sounds/Slap",
             TotorialManager="Tutorial", wellParts="WellParts")], children=[
        obj("HandBoxer", children=[mesh("Hoof", "sphere", "pig", scale=(0.26, 0.26, 0.26))]),
        obj("HitBox", components=[part("SphereCollider", radius=0.45, trigger=True,
                                       enabled=False), part("MeleeHitBox")]),
        obj("Sword", components=[
            part("BoxCollider", size=[0.2, 1.0, 0.2], centre=[0, 0.4, 0], trigger=True),
            part("SwordCollisionDectector", GM="GameManager", Player="Player")],
            children=[mesh("Blade", "box", "iron", (0, 0.4, 0), (0.08, 0.8, 0.03))],
            active=False),
        obj("FireGun", components=[
            part("BoxCollider", size=[0.3, 0.5, 0.3]),
            part("RigidBody", kinematic=True, mass=3),
            part("Launcher", _bullseye="StoreRoomTarget", _bullseye1="CropTarget", _angle=45,
                 Gm="GameManager")],
            children=[mesh("Tank", "cylinder", "flame", (0, 0, 0), (0.25, 0.5, 0.25)),
                      obj("Flame", (0, 0, 0.6), [part("FireGunCollision")], children=[
                          mesh("Cone", "cone", "flame", (0, 0, 0), (0.3, 0.8, 0.3),
                               rotation=(90, 0, 0))], active=False)],
            active=False)])
    looks = [
        mesh("Body", "sphere", "pig", (0, 0.7, 0), (0.9, 0.8, 1.2)),
        mesh("Head", "sphere", "pig", (0, 1.05, 0.55), (0.55, 0.5, 0.5)),
        mesh("Snout", "cylinder", "barn", (0, 1.0, 0.82), (0.22, 0.08, 0.18),
             rotation=(90, 0, 0)),
        mesh("EarL", "cone", "pig", (-0.18, 1.35, 0.5), (0.14, 0.2, 0.1)),
        mesh("EarR", "cone", "pig", (0.18, 1.35, 0.5), (0.14, 0.2, 0.1)),
    ] + [mesh(f"Leg{i}", "cylinder", "pig", (x, 0.2, z), (0.16, 0.4, 0.16))
         for i, (x, z) in enumerate([(-0.22, 0.3), (0.22, 0.3), (-0.22, -0.3), (0.22, -0.3)])]
    return obj("Player", PLAYER_START, [
        part("CapsuleCollider", radius=0.4, height=1.4, centre=[0, 0.7, 0]),
        part("RigidBody", mass=70),
        part("Animator", controller="player_slap"),
        # The player's own source, which a slap turns off.
        sound("jump", play_on_enable=False),
        part("SlapController", sword="Player/Hand/Sword", healthBarObj="UiCanvas/HealthBar/Fill",
             useBtn="UiCanvas/Use", FireGun="Player/Hand/FireGun"),
        part("CharacterController", joystick="UiCanvas/Joystick", jumpButton="UiCanvas/Jump",
             hitButton="UiCanvas/Hit", camera="PlayerCamera", hitBoxes=["Player/Hand/HitBox"],
             attackLength=0.6, hitImpulse=14),
        part("AnimalMeleeHook"),
        part("PathFinder"),
        part("LineRenderer", enabled=False, width=0.35, colour=[0.2, 0.75, 1, 1])],
        # The jump sound plays from the player's child 3.
        children=looks[:3] + [obj("JumpSound", components=[sound("jump", play_on_enable=False)])]
        + looks[3:] + [hand], tag="Player")


def cameras():
    follow = obj("PlayerCamera", (0, 3, -27), [
        part("Camera", fov=60, priority=1),
        part("FollowCamera", target="Player", touchPad="UiCanvas/TouchPad", distance=6,
             height=1.6, yaw=0, pitch=18),
        part("AudioSource", enabled=False)])
    # The opening flight of mission 1 over the dogs' corners; its relay hands back at the end.
    dog_flight = obj("DogCutCamera", (0, 12, -10), [
        part("Camera", fov=60, priority=2),
        part("Animator", enabled=False, controller="dog_cut"),
        part("DogScenceEvnts", playerCamera="PlayerCamera", joyStick="UiCanvas/Joystick")],
        rotation=(35, 0, 0), active=False)

    def flight(name, cut_id, controller, animating):
        return obj(name, HORSE_FLIGHT[0][0], [
            part("Camera", fov=60, priority=2),
            part("Animator", enabled=animating, controller=controller),
            part("HorseCutScence", Gm="GameManager", cutScenceId=cut_id,
                 waypoints=[f"HorseFlight/W{i}" for i in range(len(HORSE_FLIGHT))])],
            rotation=HORSE_FLIGHT[0][1], active=False)
    way = obj("HorseFlight", children=[obj(f"W{i}", p, rotation=r)
                                       for i, (p, r) in enumerate(HORSE_FLIGHT)])
    cuts = [flight("HorseStartCut", 2, "horse_opening", True),
            flight("HorseCut", 1, "horse_hit", False), way,
            obj("TentCut", (-12, 8, 22), [
                part("Camera", fov=60, priority=2),
                part("Animator", controller="tent_cut"),
                part("TentMisisonCutScene", GameManager="GameManager")],
                rotation=(30, 0, 0), active=False),
            obj("TractorCut", (28, 7, -18), [
                part("Camera", fov=60, priority=2),
                part("Animator", controller="tractor_cut"),
                part("TractorLevelCutSence", GameManager="GameManager")],
                rotation=(30, 0, 0), active=False)]
    return [follow, dog_flight, *cuts]


# The in-game interface ---------------------------------------------------------------------


def label(text, size=28, colour=(1, 1, 1, 1)):
    return part("Label", text=text, fontSize=size, colour=list(colour), alignment="centre",
                wrap=True)


def ui(name, r, components=(), children=(), active=True):
    return obj(name, components=[r, *components], children=children, active=active)


def button(name, r, colour, text, op, argument=None, active=True, size=32):
    b = part("Button", target="GameManager", operation=op)
    if argument is not None:
        b["argument"] = argument
    return ui(name, r, [image(colour, "marker_square"), b, label(text, size)], active=active)


def panel(name, title, buttons, colour=(0, 0, 0, 0.65)):
    return ui(name, rect((0.3, 0.25), (0.7, 0.75)), [image(colour)], children=[
        ui("Title", rect((0, 0), (1, 0.4)), [label(title, 56)])] + buttons, active=False)


def canvas():
    stick = ui("Joystick", rect((0, 0.4), (0.45, 1)), [
        image((1, 1, 1, 0)),
        part("Joystick", floating=True, deadZone=0.12, base="UiCanvas/Joystick/Ring",
             handle="UiCanvas/Joystick/Ring/Knob")], children=[
        ui("Ring", rect((0.35, 0.6), (0.35, 0.6), (-130, -130), (130, 130)),
           [image((1, 1, 1, 0.25), "marker_circle", blocks=False)], children=[
            ui("Knob", rect((0.5, 0.5), (0.5, 0.5), (-55, -55), (55, 55)),
               [image((1, 1, 1, 0.7), "marker_circle", blocks=False)])])])
    hit = ui("Hit", rect((1, 1), (1, 1), (-450, -330), (-290, -170)), [
        image((0.85, 0.3, 0.25, 0.85), "marker_circle"),
        part("ControlButton", key="F", padButton="x"),
        part("Animator", enabled=False),
        label("Slap")])
    jump = ui("Jump", rect((1, 1), (1, 1), (-250, -230), (-90, -70)), [
        image((0.3, 0.75, 0.35, 0.85), "marker_circle"),
        part("ControlButton", key="Space", padButton="a"),
        label("Jump")])
    use = ui("Use", rect((1, 1), (1, 1), (-250, -430), (-90, -270)), [
        image((0.95, 0.75, 0.2, 0.85), "marker_circle"),
        part("ControlButton", key="E", padButton="y", target="GameManager", operation="UseBtn"),
        label("Use")], active=False)
    # Shown by the jail lever while the pig stands at the shut gate.
    open_gate = ui("OpenGate", rect((1, 1), (1, 1), (-450, -530), (-290, -370)), [
        image((0.6, 0.6, 0.65, 0.85), "marker_circle"),
        part("ControlButton", key="E", padButton="y", target="GameManager",
             operation="OpenGate"),
        label("Open")], active=False)
    # Shown at the crops and the store room; the throw animation launches the gun.
    throw = ui("Throw", rect((1, 1), (1, 1), (-450, -530), (-290, -370)), [
        image((1.0, 0.45, 0.1, 0.85), "marker_circle"),
        part("ControlButton", key="T", padButton="b", target="Player", operation="ThrowBtn"),
        label("Throw")], active=False)
    pause_btn = ui("PauseButton", rect((0, 0), (0, 0), (30, 30), (190, 100)), [
        image((0.15, 0.15, 0.2, 0.7)),
        part("ControlButton", key="P", padButton="start", target="GameManager",
             operation="Pause"),
        label("Pause", 26)])
    # The guide text; the tutorial switches its label off while its own instructions show.
    help_text = ui("HelpText", rect((0.25, 0), (0.75, 0), (0, 20), (0, 110)), children=[
        ui("Text", rect((0, 0), (1, 1), (16, 8), (-16, -8)),
           [label("", 36, (1, 0.97, 0.85, 1))])])
    instructions = ui("InstructionBox", rect((0.25, 0), (0.75, 0), (0, 130), (0, 220)),
                      [image((0.1, 0.2, 0.1, 0.6))], children=[
        ui("InstText", rect((0, 0), (1, 1), (16, 8), (-16, -8)),
           [label("", 32, (1, 0.95, 0.6, 1))])], active=False)
    infos = [ui(f"Info{i}", rect((0.35, 0.7), (0.65, 0.8)), [image((0, 0, 0, 0.35))], children=[
        ui("Picture", rect((0, 0), (1, 1)), [label(text, 40)])], active=False)
        for i, text in enumerate(["Swipe to look around", "Walk with the stick",
                                  "Tap Slap to hit the fence"])]
    health = ui("HealthBar", rect((0, 0), (0, 0), (220, 40), (620, 80)),
                [image((0, 0, 0, 0.5))], children=[
        obj("Fill", components=[rect((0, 0), (1, 1), (4, 4), (-4, -4)),
                                image((0.9, 0.2, 0.2, 0.9))], tag="healthBar")])
    complete = panel("LevelCompletePanel", "Level complete!", [
        button("NextButton", rect((0.1, 0.55), (0.45, 0.85)), (0.3, 0.75, 0.35, 1), "Next",
               "LOadlevel", "1", active=False),
        button("ReplayButton", rect((0.55, 0.55), (0.9, 0.85)), (0.9, 0.6, 0.2, 1), "Replay",
               "ReplayLevel", active=False)])
    over = panel("GameOverPanel", "Caught!", [
        # Caught: the stored mission has not moved, so retrying reloads it.
        button("Retry", rect((0.1, 0.55), (0.45, 0.85)), (0.9, 0.6, 0.2, 1), "Retry",
               "LOadlevel", "0"),
        button("Home", rect((0.55, 0.55), (0.9, 0.85)), (0.3, 0.5, 0.85, 1), "Home", "Home")])
    paused = panel("PausePanel", "Paused", [
        button("Resume", rect((0.1, 0.55), (0.45, 0.85)), (0.3, 0.75, 0.35, 1), "Resume",
               "Resume"),
        button("Home", rect((0.55, 0.55), (0.9, 0.85)), (0.3, 0.5, 0.85, 1), "Home", "Home")])
    warning = ui("WarningPanel", rect((0.3, 0.1), (0.7, 0.2)), [
        image((0.8, 0.15, 0.1, 0.7)), label("The farmer is coming!", 40)], active=False)
    reward = panel("RewardAdPanel", "No video ready yet", [
        button("Close", rect((0.3, 0.55), (0.7, 0.85)), (0.3, 0.5, 0.85, 1), "OK", "Resume")])
    return obj("UiCanvas", components=[part("Canvas"), part("TouchControls")], children=[
        ui("TouchPad", rect((0.5, 0), (1, 1)), [image((1, 1, 1, 0)), part("TouchPad")]),
        stick, hit, jump, use, open_gate, throw, pause_btn, help_text, instructions, *infos, health, complete,
        over, paused, warning, reward])


def minimap():
    return obj("Map", components=[part("Canvas", sortOrder=1)], children=[
        ui("Panel", rect((1, 0), (1, 0), (-400, 30), (-30, 400)), [
            image((1, 1, 1, 0.9)),
            part("Minimap", player="Player", range=45, mapSprite="minimap")])])


# Director, tutorial and services -----------------------------------------------------------


def director():
    gm = part(
        "GameManager",
        fences=[f"Fences/Fence{i}" for i in range(len(FENCE_SECTIONS))],
        Dogs=[name for name, _, _ in DOGS],
        Famer="Famer",
        helpText="UiCanvas/HelpText",
        text=GUIDE_TEXTS,
        safeZone=[f"SafeZone{i}" for i in range(len(SAFE_ZONES))],
        dogTriggerZone=["DogZones/DogZone0", "DogZones/DogZone1"],
        well="Well",
        StoreRoomCollider="StoreRoomCollider",
        Fire="Fire",
        FireGun="Player/Hand/FireGun",
        PickUpFireGun="handGun",
        useBtn="UiCanvas/Use",
        gameOverPanel="UiCanvas/GameOverPanel",
        levelCompletePanel="UiCanvas/LevelCompletePanel",
        arrow="Arrow",
        Video="Video",
        GameScence="GameScence",
        pudgelDieAnimator="player_death",
        Player="Player",
        HandBoxerObj="Player/Hand/HandBoxer",
        FlameAbleFireGun="Player/Hand/FireGun/Flame",
        PasueBtn="UiCanvas/PausePanel",
        CellGate="CellGate",
        PudgelFriends=["Prison/Friend0", "Prison/Friend1"],
        prison="Prison",
        levelBtn="LevelBtn",
        ReviewManager="ReviewManager",
        Joystick="UiCanvas/Joystick",
        wellParts="WellParts",
        tiedPudgel="TiedPudgel",
        Tackor="Tackor",
        Crops="Crops",
        pickAbleSword="PickAbleSword",
        sword="Player/Hand/Sword",
        rope="Rope",
        CropFireObj="CropFire",
        Horse="Horse",
        MapPointers=[f"Markers/Marker{i}" for i in range(len(MARKERS))],
        playerCamera="PlayerCamera",
        map="Map",
        RewardAdPanel="UiCanvas/RewardAdPanel",
        uiCanvac="UiCanvas",
        TentMisionObj="TentProps",
        farmerHouse="FarmerHouse",
        interactAbleFamerHouse="EnterableHouse",
        StorageEnterCollider="StorageEnter",
        AnimalsParentObj="Animals",
        growAbleFence=[f"GrowFence{i}" for i in range(len(GROW_FENCES))],
        dogCutSenceCamera="DogCutCamera",
        dogLevelFootStep="DogFootSteps",
        horseCutScence="HorseCut",
        warningPanel="UiCanvas/WarningPanel",
        horseLevelFootSets="HorseFootSteps",
        hitBnt="UiCanvas/Hit",
        horseStartingCutScence="HorseStartCut",
        tentCutScene="TentCut",
        tractorCutScene="TractorCut",
        levelCompleteBtn=["UiCanvas/LevelCompletePanel/NextButton",
                          "UiCanvas/LevelCompletePanel/ReplayButton"],
    )
    # Child 0 the button click, child 1 the game-over sound, child 2 the level-complete sound.
    return obj("GameManager", (0, 0, 0), [gm], children=[
        obj("Click", components=[sound("click", play_on_enable=False)]),
        obj("GameOverSound", components=[sound("lose", play_on_enable=False)]),
        obj("CompleteSound", components=[sound("win", play_on_enable=False)])],
        tag="GameManager")


def tutorial():
    fields = {
        "joystick": "UiCanvas/Joystick",
        "touchPad": "UiCanvas/TouchPad",
        "actionBtn": "UiCanvas/Hit",
        "jumpBTn": "UiCanvas/Jump",
        "footStep": "FootSteps",
        "infoPanel": [f"UiCanvas/Info{i}" for i in range(3)],
        "playerCamera": "PlayerCamera",
        "instructionTextParent": "UiCanvas/InstructionBox",
        "mainInstruction": "UiCanvas/HelpText/Text",
        "GM": "GameManager",
        "instText": "UiCanvas/InstructionBox/InstText",
        "Fences": ["Fences/Fence0"],
    }
    trigger = obj("TriggerPoint", (0, 1, -17.5), [
        part("BoxCollider", size=[4, 2, 2], trigger=True),
        part("TotorialTriggerPoint")])
    return obj("Tutorial", components=[part("TotorialManager", **fields),
                                       part("TotorialCameraInteraction")], children=[trigger])


def trails():
    """Footprints that show the way: out of the pen, to the west gap, to the east gap."""
    def trail(name, points, active):
        return obj(name, children=[mesh(f"Step{i}", "box", "dirt", (x, 0.03, z),
                                        (0.3, 0.02, 0.45)) for i, (x, z) in enumerate(points)],
                   active=active)
    pen_exit = [(0.5 * (i % 2) - 0.25, -19 + 1.2 * i) for i in range(4)]
    west = [(-8 - 4 * i, 4 + 0.8 * i) for i in range(9)]
    east = [(8 + 4 * i, 20 - 1.1 * i) for i in range(9)]
    return [trail("FootSteps", pen_exit, False), trail("DogFootSteps", west, False),
            trail("HorseFootSteps", east, False)]


def zones():
    return obj("DogZones", children=[
        obj(f"DogZone{i}", p, [part("BoxCollider", size=[10, 3, 10], centre=[0, 1.5, 0],
                                    trigger=True), part("DogTriggerPoint", GM="GameManager")],
            active=False)
        for i, (_, p, _) in enumerate(DOGS)])


def services():
    # The menu's copies survive into the farm and these destroy themselves; loaded on its own
    # (tests, --scene 1) the farm still has its ads and analytics.
    return [obj("Consent", components=[part("ConsentController")]),
            obj("AdManager", components=[part("adManager", consentController="Consent")]),
            obj("FireBaseHandle", components=[part("FireBaseHandle")]),
            obj("ReviewManager", components=[part("iOSReviewRequest")])]


def misc():
    arrow = obj("Arrow", (0, 3, 0), [part("pointer", safeHouse="SafeZone0")], children=[
        mesh("Head", "cone", "barn", (0, 0, 0), (0.6, 0.8, 0.6), rotation=(180, 0, 0))],
        active=False)
    return [arrow, obj("Video", components=[], active=False),
            obj("LevelBtn", (14, 0.3, 33), [
                part("BoxCollider", size=[2, 2, 2], trigger=True),
                part("LeverBtn", Btn="UiCanvas/OpenGate")], children=[
                mesh("Lever", "box", "iron", (0, 0.3, 0), (0.1, 0.6, 0.1))], active=False),
            obj("Blood", children=[obj("Splash")]),
            obj("Sounds", children=[obj("Slap", components=[sound("slap", enabled=False)]),
                                    obj("FenceBreak",
                                        components=[sound("wood_break", enabled=False)])])]


def world():
    return ([obj("Sun", rotation=(50, -35, 0), components=[part("Light", intensity=1.1)]),
             ground(), scenery(), fences(), *grow_fences(), *safe_zones(), markers(), zones()]
            + mission_props() + trails() + misc())


def write_materials():
    for name, colour in NEW_MATERIALS.items():
        path = MATERIALS / f"{name}.json"
        path.write_text(json.dumps({"shader": "lit", "properties": {"colour": list(colour)}})
                        + "\n")
    for name, colour in UNLIT_MATERIALS.items():
        path = MATERIALS / f"{name}.json"
        path.write_text(json.dumps({"shader": "unlit", "properties": {"colour": list(colour)}})
                        + "\n")


def write_animations():
    for name, (length, events, tracks) in ANIMATIONS.items():
        clip = {"length": length, "tracks": tracks,
                "events": [{"t": t, "op": op} for t, op in events]}
        layer = {"name": "Base", "weight": 1, "entry": "play",
                 "states": [{"name": "play", "clip": clip, "loop": False}]}
        (ANIM / f"{name}.json").write_text(json.dumps({"layers": [layer]}, indent=1) + "\n")


def main():
    write_materials()
    write_animations()
    scene = {"settings": {"gravity": [0, -9.81, 0]},
             "objects": [director(), *services()] + world() + dogs() + farmer() +
                        [animals(), player(), *cameras(), tutorial(), canvas(), minimap()]}
    OUT.parent.mkdir(parents=True, exist_ok=True)
    OUT.write_text(json.dumps(scene, indent=1) + "\n")
    print(f"wrote {OUT}")


if __name__ == "__main__":
    main()
