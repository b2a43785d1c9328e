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
import math
import pathlib

from scene_ui import image, rect

ROOT = pathlib.Path(__file__).resolve().parent.parent
OUT = ROOT / "assets" / "scenes" / "farm.json"
MATERIALS = ROOT / "assets" / "materials"
ANIM = ROOT / "assets" / "anim"
MESHES = ROOT / "assets" / "meshes"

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
    "blood": (0.62, 0.04, 0.05),
}
# Unlit see-through colours: the target's highlight and the safe meadows.
UNLIT_MATERIALS = {
    "highlight": (1.0, 0.9, 0.2, 0.45),
    "watched": (0.35, 0.65, 1.0, 0.3),
    "safe": (0.4, 1.0, 0.5, 0.3),
    "fire": (1.0, 0.55, 0.1, 0.9),  # flames glow whatever the light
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
# The farmer's house; in mission 7 the enterable copy with the bed stands in its place.
FARMER_HOUSE = (22, 0, 12)
# The pen around the start; its front row (z = PEN_FRONT) holds the breakable sections.
PEN = (-5, 5, -26, -15)
FENCE_SECTIONS = [(0, -15), (-2, -15), (2, -15)]
HALF = 48  # the outer fence stands at +-HALF
SAFE_ZONES = [(-HALF - 5, 0, 10), (HALF + 5, 0, 10)]
GROW_FENCES = [(-HALF, 10), (HALF, 10)]  # sections in the west and east outer fence, at z

FARMER_POINTS = [(18, 0, 6), (6, 0, 16), (-12, 0, 10), (0, 0, -6)]
# How near the farmer comes to shoot (his agent's stopping distance), and the box he sees
# (width, height, depth ahead of him).
FARMER_REACH = 1.6
FARMER_SIGHT = (7, 2.5, 11)
DOGS = [("Dog0", (-22, 0, 18), [(-26, 0, 14), (-18, 0, 22)]),
        ("Dog1", (22, 0, 22), [(18, 0, 18), (26, 0, 26)])]
# The herds: each member bears its species' name, by which its herd mates know it when they
# meet (and which the hand knows the squealers by), and walks between the herd's points.
# herd, species (0 cow, 1 goat, 3 chicken), where each member stands, the herd's patrol points
HERDS = [
    ("Cows", 0, [(-28, 0, -4), (-24, 0, -8)], [(-19, 0, -13), (-37, 0, -3), (-19, 0, 7)]),
    ("Goats", 1, [(-34, 0, 4), (-32, 0, -1)], [(-37, 0, -13), (-19, 0, -3), (-37, 0, 7)]),
    ("Chickens", 3, [(-8, 0, -8), (-10, 0, -11), (-6, 0, -11)],
     [(-3, 0, -6), (-17, 0, -19), (-22, 0, -3)]),
]
SPECIES_NAMES = {0: "cow", 1: "goat", 3: "chicken"}
TREES = [(-40, -36), (-30, -40), (-14, -38), (14, -36), (30, -40), (40, -30), (42, 0),
         (-42, -18), (-40, 40), (40, 42), (0, 44), (-24, 42), (10, -30), (-38, 20)]
HAY = [(-16, 6), (-15, 7.5), (-17, 8), (30, 30), (31.5, 30.5)]
# The farm gate in the north fence (x); the farm's exit is the spot just inside it.
GATE_X = -4
# Surveillance cameras: where each one's watched patch lies (x, z), and where its pole stands.
CAMERAS = [((14, -9), (17.5, -12.5)), ((6, 29), (2.5, 32.5))]
CAMERA_VIEW = 6  # the side of a watched patch
# Where the tent mission's props stand.
TENT_PROPS = (-12, 0, 31)
# The angry ram that guards the tent's eggs: where it stands, how fast it comes, its health.
RAM = {"at": (-9, 0, 36), "speed": 2.5, "reach": 1.3, "health": 30}
# How near a guard dog comes before it bites (its agent's stopping distance).
DOG_REACH = 1.1

# Meshes of the farm's own: name -> (min corner, max corner) of a box standing off its origin,
# for objects whose mesh collider takes the shape of their own mesh.
BOX_MESHES = {
    "dog_body": ((-0.25, 0.28, -0.5), (0.25, 0.78, 0.5)),
    "camera_view": ((-CAMERA_VIEW / 2, 0, -CAMERA_VIEW / 2), (CAMERA_VIEW / 2, 0.04, CAMERA_VIEW / 2)),
}


# How long the horse-hit flight lasts: the horse's hit reaction, getting up and the start of its
# run take about 3 s of it (horse.json).
HORSE_HIT_SECONDS = 4.5

# Cut-scene and prop animations: controller name -> (length, events at times, tracks). Each
# plays once when its animator is switched on; the events end the cut scene.
ANIMATIONS = {
    "tent_cut": (3.0, [(3.0, "TentStartingCutSceneComplete")], []),
    "tractor_cut": (3.0, [(3.0, "CutSceneComplete")], []),
    "dog_cut": (4.0, [(4.0, "CompleteCutScence")], []),
    # The horse flights: the opening flies from way point 0 to 1; the hit one hands back.
    "horse_opening": (1.0, [(0.2, "SetTarget")], []),
    # The hit flight watches the horse get up and run at the east fence; it hands back only once
    # the run has begun (the run takes the stick away until the hand-back gives it again).
    "horse_hit": (HORSE_HIT_SECONDS, [(HORSE_HIT_SECONDS - 0.5, "SwitchBackToPlayer")], [
        {"path": "", "position": [{"t": 0, "v": [-4, 5, 14]},
                                  {"t": HORSE_HIT_SECONDS, "v": [30, 6, 2]}],
         "rotation": [{"t": 0, "v": [19, 31, 0]}, {"t": HORSE_HIT_SECONDS, "v": [14, 66, 0]}]}]),
    # The jail gate swings open as soon as its animator is switched on.
    "cell_gate": (1.0, [], [{"path": "Leaf", "rotation": [{"t": 0, "v": [0, 0, 0]},
                                                          {"t": 1.0, "v": [0, 95, 0]}]}]),
    "milk_cans": (0.6, [], [{"path": f"Can{i}", "rotation": [{"t": 0, "v": [0, 0, 0]},
                                                             {"t": 0.6, "v": [85, 0, 0]}]}
                            for i in range(2)]),
    # A slap's blood: the drops burst out and shrink away, then the splash puts itself away.
    "blood_splash": (0.8, [(0.8, "AutoDisableFun")], [
        {"path": f"Drop{i}", "scale": [{"t": 0, "v": [0.2, 0.2, 0.2]}, {"t": 0.15, "v": [1, 1, 1]},
                                       {"t": 0.8, "v": [0, 0, 0]}]} for i in range(4)]),
    # The hit button swells and shrinks while a dog bites.
    "hit_highlight": (0.6, [], [{"path": "", "scale": [{"t": 0, "v": [1, 1, 1]},
                                                       {"t": 0.3, "v": [1.25, 1.25, 1]},
                                                       {"t": 0.6, "v": [1, 1, 1]}]}]),
    # The farmer's warning goes again after a while (and whenever it is tapped).
    "warning_toast": (4.0, [(4.0, "AutoDisableFun")], []),
}
# Controllers whose one state loops instead of playing once.
LOOPING = {"hit_highlight", "warning_toast"}

# The characters' animation controllers: parameters (name -> type) and states in priority
# order, each entered while its condition holds and no state above it is wanted. A state is
# (name, condition, clip length, loops, events at times); a condition (param, value) or None
# for the state that is left when nothing else holds. The clips move nothing yet; they carry
# the timing and the events the scripts rely on.
CONTROLLERS = {
    "dog": ({"walk": "bool", "run": "bool", "attack": "bool", "hurt": "bool", "die": "bool"}, [
        ("die", ("die", True), 1.0, False, []),
        ("hurt", ("hurt", True), 0.6, False, []),
        ("attack", ("attack", True), 0.8, True, []),
        ("run", ("run", True), 0.5, True, []),
        ("walk", None, 1.0, True, [])]),
    "farm_animal": ({"idle": "bool", "eat": "bool", "walk": "bool", "run": "bool",
                     "attack": "bool", "hurt": "bool", "die": "bool"}, [
        ("die", ("die", True), 1.0, False, []),
        ("hurt", ("hurt", True), 0.6, False, []),
        ("attack", ("attack", True), 0.8, True, []),
        ("run", ("run", True), 0.5, True, []),
        ("walk", ("walk", True), 1.0, True, []),
        ("eat", ("eat", True), 2.0, True, []),
        ("idle", None, 2.0, True, [])]),
    # The ram butts in one of two ways, biting on each butt; a kick makes it flinch.
    "ram": ({"walking": "bool", "attackId": "int", "OnHit": "bool", "die": "bool"}, [
        ("die", ("die", True), 1.0, False, []),
        ("hit", ("OnHit", True), 0.5, False, [(0.45, "Under_Attack")]),
        ("butt", ("attackId", 0), 1.0, True, [(0.5, "Hits")]),
        ("bite", ("attackId", 1), 0.8, True, [(0.4, "Hits")]),
        ("walk", None, 0.8, True, [])]),
}

# Flight way points of the horse cut scenes: over the pen, then above the horse.
HORSE_FLIGHT = [((0, 8, -22), (20, 0, 0)), ((2, 6, 16), (25, 0, 0)), ((6, 8, 8), (25, 0, 0))]
# The horse runs off to these once it is slapped: out through the east gap of the outer fence,
# smashing the glowing section on its way.
HORSE_TARGETS = [(55, 0, 20), (55, 0, 0)]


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


def prop_solid(name, shape, material, position, scale, rotation=None):
    """A block of a prop that the missions switch on and off: the walkers' paths go round it
    while it is there (the farm's ground is baked for walking before any mission sets it up)."""
    o = mesh(name, shape, material, position, scale, rotation)
    o["components"] += [part("BoxCollider"), part("NavObstacle")]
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
    # The walkers of the farm (and a player planning a walk) go round it.
    wall = obj("Block", (cx, 0.6, cz), [part("BoxCollider", size=[size[0], 1.2, size[2]]),
                                         part("NavGeometry", walkable=False,
                                              size=[size[0], 1.2, size[2]])])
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
    gx = GATE_X
    runs = [((-h, -h), (h, -h)), ((-h, h), (gx - 2, h)), ((gx + 2, h), (h, h)),
            ((-h, -h), (-h, gz - 3)), ((-h, gz + 3), (-h, h)),
            ((h, -h), (h, gz - 3)), ((h, gz + 3), (h, h))]
    children = [fence_run(f"Run{i}", a, b) for i, (a, b) in enumerate(runs)]
    # The farm gate stands shut in the gap of the north run.
    children.append(obj("Gate", (gx, 0, h), children=[
        solid("Leaf", "box", "iron", (0, 1.0, 0), (4, 2.0, 0.15)),
        mesh("PostL", "box", "trunk", (-2.1, 1.2, 0), (0.25, 2.4, 0.25)),
        mesh("PostR", "box", "trunk", (2.1, 1.2, 0), (0.25, 2.4, 0.25))]))
    return obj("OuterFence", children=children)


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
        # One material: the outline adds a glow copy of its own, so each piece pulses alone.
        part("MeshRenderer", mesh="box", materials=["fence"]),
        part("BoxCollider"),
        part("MeshCollider", enabled=False, convex=True),
        part("RigidBody", kinematic=True, mass=8),
        # Walkers go round a section where it stands, or where it lies once knocked over.
        part("NavObstacle"),
        sound("wood_break", enabled=False),
        part("AnimateOutline", enabled=False, glowMaterial="glow")],
        children=[highlight] + planks, scale=(1.9, 1.2, 0.15), tag="fence")


def grow_fence(name, x, z):
    """A section of the outer fence that glows once the way out is open. A slap takes a
    piece's box off; its mesh collider stays, so the piece falls over and lies in the grass."""
    pieces = []
    for i, dz in enumerate((-2, 0, 2)):
        pieces.append(obj(f"Piece{i}", (x, 0.6, z + dz), [
            part("MeshRenderer", mesh="box", materials=["fence"]),
            part("BoxCollider"),
            part("MeshCollider", convex=True),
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


def ram():
    """The angry ram, one of the tent's props: it comes after the pig wherever it goes and butts
    it once there (its model's animation bites on each butt); enough kicks bring it down."""
    x, y, z = RAM["at"]
    horns = [mesh(f"Horn{i}", "cone", "wall", (sx * 0.16, 1.25, 0.55), (0.12, 0.3, 0.12),
                  rotation=(0, 0, sx * 60)) for i, sx in enumerate((-1, 1))]
    looks = [mesh("Body", "box", "spots", (0, 0.75, 0), (0.6, 0.6, 1.1)),
             mesh("Head", "box", "spots", (0, 1.05, 0.6), (0.35, 0.35, 0.4))] + horns + [
        mesh(f"Leg{i}", "box", "spots", (lx, 0.25, lz), (0.14, 0.5, 0.14))
        for i, (lx, lz) in enumerate([(-0.2, 0.4), (0.2, 0.4), (-0.2, -0.4), (0.2, -0.4)])]
    model = obj("Model", components=[part("Animator", controller="ram"),
                                     part("AnimalAnimationController")], children=looks)
    return obj("Ram", (x - TENT_PROPS[0], y - TENT_PROPS[1], z - TENT_PROPS[2]), [
        part("BoxCollider", size=[0.7, 1.2, 1.3], centre=[0, 0.6, 0.1]),
        part("RigidBody", kinematic=True, mass=40),
        part("NavAgent", speed=RAM["speed"], stoppingDistance=RAM["reach"]),
        sound("moo", enabled=False),
        part("AnimalBehaviour", Player="Player", health=RAM["health"])],
        children=[model], active=False)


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
    # Its source is on, so the idle call it plays is heard; the run switches it on again to loop.
    # Its trigger volume, wider than the horse, smashes the whole fence section it runs through:
    # 8 m across, it reaches the far piece of the 6 m section from either edge of the gap, where
    # the run to a target north or south of the gap takes it.
    horse = obj("Horse", (2, 0, 24), [part("BoxCollider", size=[0.8, 1.6, 2.2],
                                           centre=[0, 0.9, 0]),
                                      part("BoxCollider", size=[8, 1.8, 3],
                                           centre=[0, 0.9, 0.5], trigger=True),
                                      part("RigidBody", kinematic=True, mass=400),
                                      part("NavAgent", enabled=False, speed=7),
                                      part("Animator", controller="horse"),
                                      sound("neigh", play_on_enable=False),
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
        mesh(f"Flame{i}", "cone", "fire", (-5 + 2 * i, 1.3, 0), (0.8, 1.4, 0.8))
        for i in range(6)], active=False)
    tent = obj("Tent", (-12, 0, 34), children=[
        mesh("Cloth", "cone", "canvas", (0, 1.4, 0), (5, 2.8, 5)),
        solid("Pole", "cylinder", "trunk", (0, 1.5, 0), (0.2, 3.0, 0.2))])
    # The basket stands on a crate at the height of the pig's hand.
    egg_crate = prop_solid("EggCrate", "box", "crate", (0, 0.35, 0), (1.4, 0.7, 0.9))
    egg_crate["active"] = False
    eggs = obj("Eggs", (0, 0.9, 0), [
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
    tent_props = obj("TentProps", TENT_PROPS, children=[eggs, cans, hay, near, egg_crate,
                                                         ram()])
    # Their legs and looks are live in the cage: once the gate opens they walk after the pig.
    friends = [obj(f"Friend{i}", (-1 + 2 * i, 0, 0.5), [
        part("CapsuleCollider", radius=0.4, height=0.8, centre=[0, 0.4, 0]),
        part("RigidBody", kinematic=True, mass=20),
        part("NavAgent", radius=0.35, stoppingDistance=1.5),
        part("Animator", controller="pudgel"),
        part("FriendPudgel", Player="Player")], children=[
        mesh("Body", "sphere", "pig", (0, 0.5, 0), (0.8, 0.7, 1.1))]) for i in range(2)]
    prison = obj("Prison", (14, 0, 36), children=[
        prop_solid("Back", "box", "iron", (0, 1.2, 2), (4, 2.4, 0.2)),
        prop_solid("Left", "box", "iron", (-2, 1.2, 0), (0.2, 2.4, 4)),
        prop_solid("Right", "box", "iron", (2, 1.2, 0), (0.2, 2.4, 4)),
        mesh("Roof", "box", "roof", (0, 2.5, 0), (4.4, 0.2, 4.4))] + friends, active=False)
    gate = obj("CellGate", (14, 1.2, 34), [part("Animator", enabled=False, controller="cell_gate"),
                                           sound("wood_break", play_on_enable=False)],
               # Shut, the leaf keeps the friends in; its animation swings it open.
               children=[prop_solid("Leaf", "box", "iron", (0, 0, 0), (3.6, 2.4, 0.1))],
               active=True)
    # Cut down, the hanged friend follows the player; its agent comes on then.
    tied = obj("TiedPudgel", (-32, 1.2, 30), [
        part("NavAgent", enabled=False), part("Animator", enabled=False, controller="pudgel"),
        part("FriendPudgel", Player="Player")], children=[
        mesh("Body", "sphere", "pig", (0, 0, 0), (0.7, 0.6, 1.0))], active=False)
    # Both ropes hang from one parent whose sound plays as each is cut. They run from the beam
    # (3.6 m) down to the friend's back (1.5 m), so a sword swung at the pig's height meets them.
    rope = obj("Rope", (-32, 2.55, 30), [sound("wood_break", enabled=False)], children=[
        obj(name, (x, 0, 0), [part("MeshRenderer", mesh="cylinder", materials=["hay"]),
                              part("BoxCollider")], scale=(0.06, 2.1, 0.06))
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
    # Along the field's north edge, where the pig comes from the yard (local to the field).
    crop_zone = obj("CropZone", (0, 1, 6), [
        part("BoxCollider", size=[12, 2, 4], trigger=True),
        part("CropTrigerPoints", GM="GameManager", CropFireBtn="UiCanvas/Throw")])
    crops["children"].append(crop_zone)
    throw_targets = [obj("CropTarget", (-28, 0.5, -22)), obj("StoreRoomTarget", (34, 0.5, 33))]
    house_props = house("FarmerHouse", FARMER_HOUSE, (7, 4, 6), "wall", "barn")
    bed = obj("Bed", (1.5, 0, 1.2), [sound("wood_break", enabled=False)], children=[
        mesh("Frame", "box", "trunk", (0, 0.25, 0), (1.6, 0.3, 2.2)),
        mesh("Mattress", "box", "cow", (0, 0.5, 0), (1.5, 0.2, 2.0)),
        mesh("Pillow", "box", "wall", (0, 0.65, 0.75), (0.8, 0.12, 0.35)),
        # The hand's volume is a trigger too; the kinematic body lets the two meet.
        obj("HitVolume", (0, 0.5, 0), [
            part("MeshRenderer", mesh="box", materials=["highlight"]),
            part("BoxCollider", trigger=True), part("RigidBody", kinematic=True),
            part("BedCollisionHandle")],
            scale=(1.8, 1.0, 2.4), tag="bed")])
    # The walls leave a doorway on the yard side, so the pig can get to the bed.
    enterable = obj("EnterableHouse", FARMER_HOUSE, children=[
        solid("Back", "box", "wall", (0, 2, 3), (7, 4, 0.2)),
        solid("Left", "box", "wall", (-3.5, 2, 0), (0.2, 4, 6)),
        solid("Right", "box", "wall", (3.5, 2, 0), (0.2, 4, 6)),
        solid("FrontL", "box", "wall", (-2.3, 2, -3), (2.4, 4, 0.2)),
        solid("FrontR", "box", "wall", (2.3, 2, -3), (2.4, 4, 0.2)),
        mesh("Roof", "cone", "barn", (0, 5.2, 0), (5.6, 2.4, 4.8), rotation=(0, 45, 0)),
        bed], active=False)
    store = house("StoreRoom", (34, 0, 34), (5, 3.5, 5), "fence", "roof")
    # Out of the roof and the doorway, where they can be seen over the walls.
    store_fire = obj("Fire", (34, 0, 34), children=[
        mesh(f"Flame{i}", "cone", "fire", (x, y, z), (w, h, w))
        for i, (x, y, z, w, h) in enumerate([(-1.2, 4.4, 0, 1.4, 2.6), (1.2, 4.8, 0.5, 1.2, 2.4),
                                             (0, 5.4, 0, 1.0, 2.2), (0, 1.1, -2.8, 1.0, 2.0)])],
        active=False)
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
    # The dog's body is its own mesh, so the mesh collider that the hand hits and the
    # knock-down switches has the body's shape (as a solid hull: a dog put down where the pig
    # stands pushes the pig out of it, not up into the sky). It stops a stride short of the pig
    # and bites.
    return obj(name, position, [
        part("MeshRenderer", mesh="dog_body", materials=["dog"]),
        part("MeshCollider", convex=True),
        # Heavy enough that a slap throws it a metre or two, not over the barn.
        part("RigidBody", kinematic=True, mass=3),
        part("NavAgent", stoppingDistance=DOG_REACH),
        part("Animator", controller="dog"),
        sound("bark", enabled=False),
        part("DogAI", health=20, healthReduceFactor=10, Gm="GameManager", Player="Player",
             wayPoints=[f"DogPoints/{name}Point{i}" for i in range(len(points))])],
        children=[
            mesh("Head", "box", "dog", (0, 0.8, 0.55), (0.35, 0.32, 0.4)),
            mesh("Snout", "box", "spots", (0, 0.72, 0.8), (0.18, 0.14, 0.15)),
            mesh("Tail", "box", "dog", (0, 0.75, -0.55), (0.08, 0.08, 0.35),
                 rotation=(-30, 0, 0))] + [
            mesh(f"Leg{i}", "box", "dog", (x, 0.15, z), (0.1, 0.3, 0.1))
            for i, (x, z) in enumerate([(-0.15, 0.35), (0.15, 0.35), (-0.15, -0.35),
                                        (0.15, -0.35)])],
        tag="Dog")


def animal(name, species, position, point_paths):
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
    # A slap throws the lighter ones further.
    mass = {0: 4, 1: 3, 3: 2}[species]
    # They amble: a herd's points stand some 20 m apart, so every walk a pet starts is 10 m or
    # more, longer than it gets through in the 15 s it walks. It never arrives and parks (where
    # only a herd mate passing by would set it off again): the day goes on.
    pace = {0: 0.6, 1: 0.6, 3: 0.4}[species]
    return obj(name, position, [
        part("BoxCollider", size=size, centre=[0, size[1] / 2, 0]),
        # Where it meets its herd mates: one walking into it sets it walking again.
        part("BoxCollider", size=[5, 1.5, 5], centre=[0, 0.75, 0], trigger=True),
        part("RigidBody", kinematic=True, mass=mass),
        part("NavAgent", speed=pace),
        part("Animator", controller="farm_animal"),
        sound(cry, enabled=False),
        part("AnimalAIController", typeOfAnimal=1, animalName=species, Player="Player",
             Gm="GameManager", PertollingPoints=point_paths)] + (
        # A chicken clucks now and then on its own.
        [part("ChickenSoundController")] if species == 3 else []),
        children=looks, tag="animal")


def animals():
    herds = []
    for herd, species, members, points in HERDS:
        point_paths = [f"Animals/{herd}/Points/P{i}" for i in range(len(points))]
        herds.append(obj(herd, children=[
            animal(SPECIES_NAMES[species], species, p, point_paths) for p in members] + [
            obj("Points", children=[obj(f"P{i}", q) for i, q in enumerate(points)])]))
    return obj("Animals", children=herds)


def dogs():
    points = obj("DogPoints", children=[obj(f"{name}Point{i}", q) for name, _, pts in DOGS
                                        for i, q in enumerate(pts)])
    return [dog(name, p, pts) for name, p, pts in DOGS] + [points]


def farmer_looks(aiming):
    """The farmer's body; aiming, he holds his gun up at the shoulder."""
    gun = (mesh("Gun", "box", "iron", (0.2, 1.5, 0.55), (0.06, 0.06, 0.9)) if aiming else
           mesh("Gun", "box", "iron", (0.35, 1.0, 0.2), (0.06, 0.9, 0.06), rotation=(-20, 0, 0)))
    return [
        mesh("Legs", "box", "denim", (0, 0.45, 0), (0.5, 0.9, 0.3)),
        mesh("Body", "box", "overalls", (0, 1.25, 0), (0.6, 0.75, 0.35)),
        mesh("Head", "sphere", "skin", (0, 1.85, 0), (0.4, 0.4, 0.4)),
        mesh("Hat", "cylinder", "hay", (0, 2.05, 0), (0.7, 0.06, 0.7)),
        mesh("HatTop", "cylinder", "hay", (0, 2.15, 0), (0.35, 0.2, 0.35)),
        gun,
    ]


def farmer():
    sx, sy, sz = FARMER_SIGHT
    famer = obj("Famer", (18, 0, 6), [
        part("CapsuleCollider", radius=0.35, height=1.8, centre=[0, 0.9, 0]),
        part("RigidBody", kinematic=True, mass=80),
        # He stops within shooting range of the pig.
        part("NavAgent", stoppingDistance=FARMER_REACH),
        # His own source is the chase (his running, while it is on); the shot is his child's.
        sound("chase", enabled=False, loop=True),
        # What he sees: a box ahead of him.
        part("BoxCollider", size=[sx, sy, sz], centre=[0, sy / 2, sz / 2 - 1], trigger=True),
        part("Farmer", Player="Player", GM="GameManager", audioSource="Famer/Gunshot",
             petrollingPoint=[f"FarmerPoints/P{i}" for i in range(len(FARMER_POINTS))])],
        # Child 0 is his animated walking model, child 1 the one that aims and fires.
        children=[obj("Model", components=[part("Animator", controller="farmer")],
                      children=farmer_looks(False)),
                  obj("FiringModel", children=farmer_looks(True), active=False),
                  obj("Gunshot", components=[sound("gunshot", enabled=False)])], tag="Farmer")
    points = obj("FarmerPoints", children=[obj(f"P{i}", p) for i, p in enumerate(FARMER_POINTS)])
    return [famer, points]


def player():
    # The hand's volume lies in front of the pig, from the ground of a dog's back to a basket on
    # a crate, and reaches as far as the melee hit box, whose recoil would otherwise push the
    # pig back before its hand touches a fence.
    hand = obj("Hand", (0.2, 0.9, 0.5), [
        part("BoxCollider", size=[1.0, 1.0, 0.9], trigger=True),
        part("SlapCollisionDetection", Player="Player", Gm="GameManager", Blood="Blood",
             ad="Sounds/FenceBreak", handAudioSource="Sounds/Slap",
             TotorialManager="Tutorial", wellParts="WellParts")], children=[
        obj("HandBoxer", children=[mesh("Hoof", "sphere", "pig", scale=(0.26, 0.26, 0.26))]),
        obj("HitBox", components=[part("SphereCollider", radius=0.45, trigger=True,
                                       enabled=False), part("MeleeHitBox")]),
        # Held across the snout, so the slap's forward swing slashes through what stands in
        # front of the pig (the ropes hang right in front of it).
        obj("Sword", rotation=(0, 0, 90), components=[
            part("BoxCollider", size=[0.2, 1.0, 0.2], centre=[0, 0.4, 0], trigger=True),
            part("SwordCollisionDectector", GM="GameManager", Player="Player")],
            children=[mesh("Blade", "box", "iron", (0, 0.4, 0), (0.08, 0.8, 0.03))],
            active=False),
        # Held clear of the pig's own body, which its solid box would shove away.
        obj("FireGun", (0.25, 0, 0.2), components=[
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
    # Child 3 carries the jump sound, which the jump plays.
    looks.insert(3, obj("JumpSound", components=[sound("jump", play_on_enable=False)]))
    return obj("Player", PLAYER_START, [
        part("CapsuleCollider", radius=0.4, height=1.4, centre=[0, 0.7, 0]),
        part("RigidBody", mass=70),
        part("Animator", controller="player_slap"),
        # The pig's own voice, which every slap cuts short.
        part("AudioSource", enabled=False),
        part("SlapController", sword="Player/Hand/Sword", healthBarObj="UiCanvas/HealthBar/Fill",
             useBtn="UiCanvas/Use", FireGun="Player/Hand/FireGun"),
        # Bites take the pig's health down the bar; at the end of it the pig dies.
        part("CollisionDetecter", Bar="UiCanvas/HealthBar/Fill", dealth="player_death",
             GameOverPanel="UiCanvas/GameOverPanel"),
        part("CharacterController", joystick="UiCanvas/Joystick", jumpButton="UiCanvas/Jump",
             hitButton="UiCanvas/Hit", camera="PlayerCamera", hitBoxes=["Player/Hand/HitBox"],
             attackLength=0.6, hitImpulse=14),
        part("AnimalMeleeHook"),
        part("PathFinder"),
        # On, with no points: it shows once a route is computed (the first mission's guidance,
        # or a watched rewarded ad); reaching a goal switches it off.
        part("LineRenderer", width=0.35, colour=[0.2, 0.75, 1, 1])],
        children=looks + [hand], tag="Player")


def cameras():
    follow = obj("PlayerCamera", (0, 3, -27), [
        part("Camera", fov=60, priority=1),
        part("FollowCamera", target="Player", touchPad="UiCanvas/TouchPad", distance=6,
             height=1.6, yaw=0, pitch=18),
        part("AudioSource", enabled=False)])
    # The opening flight of mission 1 over the dogs' corners; its relay hands back at the end.
    # It draws only while the player's camera is off: it ranks below it, because it stays on
    # once its flight has come to rest.
    dog_flight = obj("DogCutCamera", (0, 12, -10), [
        part("Camera", fov=60, priority=0),
        part("Animator", enabled=False, controller="dog_cut"),
        # Hands back looking out of the pen's open front.
        part("DogScenceEvnts", playerCamera="PlayerCamera", joyStick="UiCanvas/Joystick",
             playerCameraYaw=0.0)],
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


def button(name, r, colour, text, op, argument=None, active=True, size=32,
           target="GameManager"):
    b = part("Button", target=target, operation=op)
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
    # Its face carries its colour, so the plain white it is given back after a highlight shows
    # it as it was; the highlight makes it swell and shrink.
    hit = ui("Hit", rect((1, 1), (1, 1), (-450, -330), (-290, -170)), [
        image((1, 1, 1, 1), "button_slap"),
        part("ControlButton", key="F", padButton="x"),
        part("Animator", enabled=False, controller="hit_highlight"),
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
    # Goes by itself after a few seconds, or at a tap.
    warning = ui("WarningPanel", rect((0.3, 0.1), (0.7, 0.2)), [
        image((0.8, 0.15, 0.1, 0.7)), label("The farmer is coming!", 40),
        part("Button", target="UiCanvas/WarningPanel", operation="AutoDisableFun"),
        part("Animator", controller="warning_toast"), part("AutoDisable")], active=False)
    reward = panel("RewardAdPanel", "No video ready yet", [
        button("Close", rect((0.3, 0.55), (0.7, 0.85)), (0.3, 0.5, 0.85, 1), "OK",
               "AutoDisableFun", target="UiCanvas/RewardAdPanel")])
    reward["components"].append(part("AutoDisable"))
    # The rewarded ad's offer: watching it draws the route to the goal. The director shows the
    # "no video" panel when none is ready; the ad manager (kept from the menu) shows the ad.
    route = ui("RouteButton", rect((1, 0), (1, 0), (-400, 410), (-30, 480)), [
        image((0.2, 0.45, 0.8, 0.85), "marker_square"),
        part("Button", target="GameManager", operation="ShowRewardAd"),
        part("Button", targetClass="adManager", operation="ShowRewardAd"),
        label("Watch a video: show the way", 26)])
    return obj("UiCanvas", components=[part("Canvas"), part("TouchControls")], children=[
        ui("TouchPad", rect((0.5, 0), (1, 1)), [image((1, 1, 1, 0)), part("TouchPad")]),
        stick, hit, jump, use, open_gate, throw, pause_btn, route, help_text, instructions, *infos,
        health, complete, over, paused, warning, reward])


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
        enterableHousePosition=v(FARMER_HOUSE),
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
        # Once the pig has looked around, the camera turns to the fence to break (from the
        # pen, the fence lies straight ahead).
        "cameraYaw": 0.0,
        "cameraPitch": 12.0,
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


def surveillance():
    """The farmer's cameras: a pole with a camera looking at its patch of the yard; the patch
    turns red while it sees the pig, and the farmer runs to where it saw him."""
    cams = []
    for i, ((x, z), (px, pz)) in enumerate(CAMERAS):
        yaw = math.degrees(math.atan2(x - px, z - pz))
        cams.append(obj(f"Camera{i}", (px, 0, pz), rotation=(0, yaw, 0), children=[
            solid("Pole", "cylinder", "iron", (0, 1.6, 0), (0.15, 3.2, 0.15)),
            mesh("Head", "box", "iron", (0, 3.3, 0.2), (0.35, 0.3, 0.6), rotation=(25, 0, 0)),
            mesh("Lens", "cylinder", "tyre", (0, 3.2, 0.52), (0.16, 0.06, 0.16),
                 rotation=(115, 0, 0))]))
        cams.append(obj(f"CamZone{i}", (x, 0, z), [
            part("MeshRenderer", mesh="camera_view", materials=["watched"]),
            part("BoxCollider", size=[CAMERA_VIEW, 2.5, CAMERA_VIEW], centre=[0, 1.25, 0],
                 trigger=True),
            part("CamCollisionEvent", GM="GameManager")]))
    return obj("Surveillance", children=cams)


def farm_exit():
    """Reaching the farm gate leaves the farm (the end of the last mission)."""
    return obj("FarmExit", (GATE_X, 0, HALF - 2), [
        part("BoxCollider", size=[4, 3, 3], centre=[0, 1.5, 0], trigger=True),
        part("FarmExitPoint", GM="GameManager")])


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
    # The end of the game: shown once the store room burns and the pig is out, over the farm
    # and its interface, until the menu comes back.
    ending = obj("Video", components=[
        part("VideoPlayer", clip="ending.mp4", playOnEnable=True, overInterface=True)],
        active=False)
    return [arrow, ending,
            obj("LevelBtn", (14, 0.3, 33), [
                part("BoxCollider", size=[2, 2, 2], trigger=True),
                part("LeverBtn", Btn="UiCanvas/OpenGate")], children=[
                mesh("Lever", "box", "iron", (0, 0.3, 0), (0.1, 0.6, 0.1))], active=False),
            # Child 0, the splash, waits hidden: each slap shows it on a copy at the hit.
            obj("Blood", children=[obj("Splash", components=[
                part("Animator", controller="blood_splash"), part("AutoDisable")], children=[
                mesh(f"Drop{i}", "sphere", "blood", p, (0.16, 0.12, 0.16))
                for i, p in enumerate([(0, 0, 0), (0.12, 0.08, 0.05), (-0.1, 0.05, 0.08),
                                       (0.04, -0.08, -0.1)])], active=False)]),
            obj("Sounds", children=[obj("Slap", components=[sound("slap", enabled=False)]),
                                    obj("FenceBreak",
                                        components=[sound("wood_break", enabled=False)])])]


def world():
    return ([obj("Sun", rotation=(50, -35, 0), components=[part("Light", intensity=1.1)]),
             ground(), scenery(), fences(), *grow_fences(), *safe_zones(), markers(), zones(),
             surveillance(), farm_exit()]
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


def write_meshes():
    MESHES.mkdir(parents=True, exist_ok=True)
    for name, ((x0, y0, z0), (x1, y1, z1)) in BOX_MESHES.items():
        corners = [(x, y, z) for x in (x0, x1) for y in (y0, y1) for z in (z0, z1)]
        # Faces wound counter-clockwise seen from outside (corner index = 4x + 2y + z).
        faces = [(0, 1, 3, 2), (4, 6, 7, 5), (0, 4, 5, 1), (2, 3, 7, 6), (0, 2, 6, 4),
                 (1, 5, 7, 3)]
        lines = [f"# {name}, written by tools/make_farm_scene.py"]
        lines += [f"v {x:g} {y:g} {z:g}" for x, y, z in corners]
        lines += ["f " + " ".join(str(i + 1) for i in f) for f in faces]
        (MESHES / f"{name}.obj").write_text("\n".join(lines) + "\n")


def write_controller(name, params, states):
    def wanted(cond):
        param, value = cond
        return {"param": param, "op": "==", "value": value}

    def unwanted(cond):
        param, value = cond
        if isinstance(value, bool):
            return {"param": param, "op": "==", "value": not value}
        return {"param": param, "op": "!=", "value": value}

    transitions = []
    for i, (state, cond, *_rest) in enumerate(states):
        above = [unwanted(c) for _, c, *_r in states[:i]]
        transitions.append({"from": "any", "to": state, "blend": 0.1,
                            "conditions": above + ([wanted(cond)] if cond else [])})
    layer = {"name": "Base", "weight": 1, "entry": states[-1][0],
             "states": [{"name": state, "loop": loop,
                         "clip": {"length": length, "tracks": [],
                                  "events": [{"t": t, "op": op} for t, op in events]}}
                        for state, _, length, loop, events in states],
             "transitions": transitions}
    defaults = {"bool": False, "int": -1}
    controller = {"parameters": [{"name": n, "type": t, "default": defaults[t]}
                                 for n, t in params.items()], "layers": [layer]}
    (ANIM / f"{name}.json").write_text(json.dumps(controller, indent=1) + "\n")


def write_animations():
    for name, (params, states) in CONTROLLERS.items():
        write_controller(name, params, states)
    for name, (length, events, tracks) in ANIMATIONS.items():
        clip = {"length": length, "tracks": tracks,
                "events": [{"t": t, "op": op} for t, op in events]}
        layer = {"name": "Base", "weight": 1, "entry": "play",
                 "states": [{"name": "play", "clip": clip, "loop": name in LOOPING}]}
        (ANIM / f"{name}.json").write_text(json.dumps({"layers": [layer]}, indent=1) + "\n")


def main():
    write_materials()
    write_animations()
    write_meshes()
    scene = {"settings": {"gravity": [0, -9.81, 0]},
             "objects": [director(), *services()] + world() + dogs() + farmer() +
                        [animals(), player(), *cameras(), tutorial(), canvas(), minimap()]}
    OUT.parent.mkdir(parents=True, exist_ok=True)
    OUT.write_text(json.dumps(scene, indent=1) + "\n")
    print(f"wrote {OUT}")


if __name__ == "__main__":
    main()
