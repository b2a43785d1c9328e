#!/usr/bin/env python3
"""Writes the farm's character and prop models: assets/models/<name>.gltf + <name>.bin.

Each model is a glTF 2.0 file an artist can open, change or replace: a tree of named joints
(Body, Head, legs ...), each carrying rigid low-poly parts in named materials (a name that has
a file in assets/materials is drawn in that material, any other in the part's base colour), and
animations the game plays by what their "extras" say: locomotion clips carry the ground "speed"
they show and are blended by the character's speed; action clips list the controller "states"
they show; one clip is the "knockDown"; "loop": false clips play once and hold. Every character
gets idle, walk, run, hit, knockdown and death; the pig also slap and throw, the farmer aim.

`make_models.py --lineup FILE` writes a scene of all the characters in a row instead, to look
at them. Shapes are authored here in the game's axes (X right, Y up, Z forward, feet on Y = 0) and
written in glTF's (X mirrored), as any exporter would. Python standard library only; re-run
after editing and commit the files.
"""
import json
import math
import pathlib
import struct
import sys

OUT = pathlib.Path(__file__).resolve().parent.parent / "assets" / "models"

# Colours of the parts that have no material file of their own.
EYE_WHITE = (0.97, 0.97, 0.95)
PUPIL = (0.05, 0.05, 0.07)
HOOF = (0.22, 0.17, 0.14)
NOSE = (0.12, 0.1, 0.1)
PINK_DARK = (0.85, 0.45, 0.52)
WOOL = (0.93, 0.9, 0.82)
ORANGE = (0.95, 0.6, 0.15)
RED = (0.85, 0.15, 0.12)
SHIRT = (0.75, 0.22, 0.2)
BOOT = (0.28, 0.2, 0.14)
MOUSTACHE = (0.45, 0.3, 0.18)
HORN = (0.9, 0.86, 0.72)


# Geometry --------------------------------------------------------------------------------------

def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def scale(a, s):
    return (a[0] * s, a[1] * s, a[2] * s)


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def norm(a):
    n = math.sqrt(dot(a, a)) or 1.0
    return (a[0] / n, a[1] / n, a[2] / n)


class Shape:
    """One convex piece: vertices and triangles, each triangle turned so that cross(b - a,
    c - a) points away from the piece's centre (outwards, clockwise seen from outside in the
    game's left-handed axes)."""

    def __init__(self, material, colour, verts, tris, centre, normals=None):
        self.material, self.colour = material, colour
        self.verts = verts
        self.normals = normals or [norm(sub(v, centre)) for v in verts]
        self.tris = []
        for a, b, c in tris:
            pa, pb, pc = verts[a], verts[b], verts[c]
            n = cross(sub(pb, pa), sub(pc, pa))
            mid = scale(add(add(pa, pb), pc), 1 / 3)
            if dot(n, n) < 1e-14:
                continue
            self.tris.append((a, b, c) if dot(n, sub(mid, centre)) >= 0 else (a, c, b))

    def moved(self, rot=None, offset=(0, 0, 0)):
        def tf(p):
            return add(rotate(rot, p) if rot else p, offset)
        out = Shape.__new__(Shape)
        out.material, out.colour = self.material, self.colour
        out.verts = [tf(v) for v in self.verts]
        out.normals = [rotate(rot, n) if rot else n for n in self.normals]
        out.tris = list(self.tris)
        return out


def ellipsoid(material, colour, centre, radii, seg=8, rings=6):
    verts, tris = [], []
    cx, cy, cz = centre
    rx, ry, rz = radii
    verts.append((cx, cy + ry, cz))
    for r in range(1, rings):
        phi = math.pi * r / rings
        for s in range(seg):
            th = 2 * math.pi * s / seg
            verts.append((cx + rx * math.sin(phi) * math.cos(th), cy + ry * math.cos(phi),
                          cz + rz * math.sin(phi) * math.sin(th)))
    verts.append((cx, cy - ry, cz))
    last = len(verts) - 1
    for s in range(seg):
        tris.append((0, 1 + s, 1 + (s + 1) % seg))
    for r in range(rings - 2):
        a0, b0 = 1 + r * seg, 1 + (r + 1) * seg
        for s in range(seg):
            s1 = (s + 1) % seg
            tris.append((a0 + s, b0 + s, b0 + s1))
            tris.append((a0 + s, b0 + s1, a0 + s1))
    base = 1 + (rings - 2) * seg
    for s in range(seg):
        tris.append((last, base + s, base + (s + 1) % seg))
    normals = [norm(((v[0] - cx) / (rx * rx), (v[1] - cy) / (ry * ry), (v[2] - cz) / (rz * rz)))
               for v in verts]
    return Shape(material, colour, verts, tris, centre, normals)


def frustum(material, colour, a, b, ra, rb, seg=7):
    """A tapered round rod from point a (radius ra) to point b (radius rb), capped."""
    axis = norm(sub(b, a))
    helper = (1, 0, 0) if abs(axis[0]) < 0.9 else (0, 0, 1)
    u = norm(cross(axis, helper))
    w = cross(axis, u)
    verts = []
    for centre, r in ((a, ra), (b, rb)):
        for s in range(seg):
            th = 2 * math.pi * s / seg
            verts.append(add(centre, add(scale(u, r * math.cos(th)), scale(w, r * math.sin(th)))))
    verts += [a, b]
    ca, cb = 2 * seg, 2 * seg + 1
    tris = []
    for s in range(seg):
        s1 = (s + 1) % seg
        tris += [(s, seg + s, seg + s1), (s, seg + s1, s1), (ca, s, s1), (cb, seg + s, seg + s1)]
    centre = scale(add(a, b), 0.5)
    return Shape(material, colour, verts, tris, centre)


def cone(material, colour, base, tip, r, seg=8):
    return frustum(material, colour, base, tip, r, 0.001, seg)


def box(material, colour, centre, size):
    hx, hy, hz = (s / 2 for s in size)
    verts = [(centre[0] + x * hx, centre[1] + y * hy, centre[2] + z * hz)
             for x in (-1, 1) for y in (-1, 1) for z in (-1, 1)]
    faces = [(0, 1, 3, 2), (4, 6, 7, 5), (0, 4, 5, 1), (2, 3, 7, 6), (0, 2, 6, 4), (1, 5, 7, 3)]
    tris = []
    for a, b, c, d in faces:
        tris += [(a, b, c), (a, c, d)]
    normals = [norm(sub(v, centre)) for v in verts]
    return Shape(material, colour, verts, tris, centre, normals)


def eyes(x, y, z, r, spread_axis="x", look=(0, 0, 1)):
    """A pair of eyes either side of the head at ±x: white balls with pupils looking ahead."""
    out = []
    for sx in (-1, 1):
        c = (sx * x, y, z)
        out.append(ellipsoid("eye", EYE_WHITE, c, (r, r, r), 6, 4))
        p = add(c, scale(norm((sx * 0.35, 0.05, 1.0)), r * 0.75))
        out.append(ellipsoid("pupil", PUPIL, p, (r * 0.5, r * 0.55, r * 0.4), 5, 3))
    return out


# Rotations (quaternions as w, x, y, z, in the game's axes) -------------------------------------

def quat(axis, degrees):
    a = math.radians(degrees) / 2
    x, y, z = norm(axis)
    return (math.cos(a), x * math.sin(a), y * math.sin(a), z * math.sin(a))


def qmul(p, q):
    pw, px, py, pz = p
    qw, qx, qy, qz = q
    return (pw * qw - px * qx - py * qy - pz * qz, pw * qx + px * qw + py * qz - pz * qy,
            pw * qy - px * qz + py * qw + pz * qx, pw * qz + px * qy - py * qx + pz * qw)


def euler(x=0.0, y=0.0, z=0.0):
    """Degrees about X, Y and Z, applied Z then X then Y as the game's scene files do."""
    return qmul(quat((0, 1, 0), y), qmul(quat((1, 0, 0), x), quat((0, 0, 1), z)))


def rotate(q, v):
    w, x, y, z = q
    qv = (x, y, z)
    t = scale(cross(qv, v), 2)
    return add(add(v, scale(t, w)), cross(qv, t))


# Models ----------------------------------------------------------------------------------------

class Model:
    def __init__(self, name):
        self.name = name
        self.joints = []  # dicts: name, parent, t, r, shapes
        self.clips = []

    def joint(self, name, parent=None, t=(0, 0, 0), r=(1, 0, 0, 0), shapes=()):
        self.joints.append({"name": name, "parent": parent, "t": t, "r": r,
                            "shapes": list(shapes)})
        return name

    def find(self, name):
        return next(j for j in self.joints if j["name"] == name)

    def clip(self, name, length, channels, **extras):
        """channels: {(joint, "rotation"|"translation"|"scale"): [(t, value), ...]}."""
        self.clips.append({"name": name, "length": length, "channels": channels,
                           "extras": extras})


def cycle(length, fn, keys=8):
    """Keys of one loop of `fn(phase)` (phase 0..1), the last equal to the first."""
    return [(length * i / keys, fn(i / keys)) for i in range(keys + 1)]


def ramp(length, points):
    """Keys at fractions of `length`: points [(fraction, value)]."""
    return [(length * f, v) for f, v in points]


def wave(phase, offset=0.0):
    return math.sin(2 * math.pi * (phase + offset))


def rest_rot(m, joint):
    return m.find(joint)["r"]


def rest_pos(m, joint):
    return m.find(joint)["t"]


def turned(m, joint, x=0.0, y=0.0, z=0.0):
    return qmul(rest_rot(m, joint), euler(x, y, z))


def lifted(m, joint, dy=0.0, dz=0.0, dx=0.0):
    return add(rest_pos(m, joint), (dx, dy, dz))


def legs_gait(m, legs, length, swing, pairs, bob, body="Body", pitch=0.0, head=None, nod=0.0):
    """A gait: each leg swings by `swing` degrees in the phase its pair gives (0 or 0.5), the
    body bobs twice a cycle and pitches, the head nods."""
    ch = {}
    for leg, off in zip(legs, pairs):
        ch[(leg, "rotation")] = cycle(length, lambda p, o=off, g=leg: turned(m, g, x=swing * wave(p, o)))
    ch[(body, "translation")] = cycle(length, lambda p: lifted(m, body,
                                                               dy=bob * abs(wave(p, 0.0))))
    if pitch:
        ch[(body, "rotation")] = cycle(length, lambda p: turned(m, body, x=pitch * wave(p, 0.25)))
    if head:
        ch[(head, "rotation")] = cycle(length, lambda p: turned(m, head, x=nod * wave(p, 0.5)))
    return ch


def common_clips(m, legs, pairs_walk, pairs_run, walk, run, head="Head", body="Body",
                 body_height=0.5, lie=0.5, swing=(25, 45), tail=None, extra_states=()):
    """idle, walk, run, hit, knockdown and death for a character with these legs."""
    walk_speed, walk_len = walk
    run_speed, run_len = run
    idle = {
        (body, "scale"): cycle(2.0, lambda p: (1.0 + 0.015 * wave(p), 1.0 + 0.03 * wave(p), 1.0)),
        (head, "rotation"): cycle(2.0, lambda p: turned(m, head, x=4 * wave(p, 0.3),
                                                        y=10 * wave(p * 1.0, 0.1))),
    }
    if tail:
        idle[(tail, "rotation")] = cycle(2.0, lambda p: turned(m, tail, y=20 * wave(p * 2)))
    m.clip("idle", 2.0, idle, speed=0.0)
    walk_ch = legs_gait(m, legs, walk_len, swing[0], pairs_walk, body_height * 0.04, body,
                        pitch=2, head=head, nod=5)
    if tail:
        walk_ch[(tail, "rotation")] = cycle(walk_len, lambda p: turned(m, tail, y=25 * wave(p)))
    m.clip("walk", walk_len, walk_ch, speed=walk_speed)
    run_ch = legs_gait(m, legs, run_len, swing[1], pairs_run, body_height * 0.12, body,
                       pitch=6, head=head, nod=8)
    if tail:
        run_ch[(tail, "rotation")] = cycle(run_len, lambda p: turned(m, tail, x=-30 + 10 * wave(p)))
    m.clip("run", run_len, run_ch, speed=run_speed)
    # A hit: the body jolts back and squashes, the head snaps back, then all springs back.
    m.clip("hit", 0.45, {
        (body, "rotation"): ramp(0.45, [(0, turned(m, body)), (0.2, turned(m, body, x=-18, z=8)),
                                        (0.6, turned(m, body, x=5)), (1, turned(m, body))]),
        (body, "scale"): ramp(0.45, [(0, (1, 1, 1)), (0.2, (1.12, 0.85, 1.05)), (0.6, (0.95, 1.05, 1)),
                                     (1, (1, 1, 1))]),
        (head, "rotation"): ramp(0.45, [(0, turned(m, head)), (0.25, turned(m, head, x=-30)),
                                        (1, turned(m, head))]),
    }, states=["hurt", "hit", "OnHit"] + list(extra_states), loop=False)
    # Knocked down: thrown, legs flailing, head lolling.
    flail = {}
    for i, leg in enumerate(legs):
        side = -1 if "L" in leg[-2:] else 1
        flail[(leg, "rotation")] = cycle(0.5, lambda p, s=side, i=i, g=leg: turned(
            m, g, x=50 * wave(p, i * 0.25), z=s * (35 + 15 * wave(p, 0.5))), keys=6)
    flail[(head, "rotation")] = cycle(0.5, lambda p: turned(m, head, x=-20, z=25 * wave(p)), keys=6)
    m.clip("knockdown", 0.5, flail, knockDown=True)
    # Death: it keels over onto its side, legs out stiff, and stays there.
    dead = {
        (body, "rotation"): ramp(1.0, [(0, turned(m, body)), (0.5, turned(m, body, z=60)),
                                       (0.8, turned(m, body, z=95)), (1, turned(m, body, z=90))]),
        (body, "translation"): ramp(1.0, [(0, rest_pos(m, body)),
                                          (0.8, lifted(m, body, dy=-(rest_pos(m, body)[1] - lie))),
                                          (1, lifted(m, body, dy=-(rest_pos(m, body)[1] - lie)))]),
        (head, "rotation"): ramp(1.0, [(0, turned(m, head)), (1, turned(m, head, x=20, z=10))]),
    }
    for leg in legs:
        dead[(leg, "rotation")] = ramp(1.0, [(0, turned(m, leg)), (1, turned(m, leg, x=-15))])
    m.clip("death", 1.0, dead, states=["die", "dead", "Death"], loop=False)


def quadruped(name, coat, body_c, body_r, hips, leg_len, leg_r, head_at, head_shapes,
              coat_colour, hoof=HOOF, extra_body=(), tail_shapes=(), tail_at=None):
    """Body at body_c with radii body_r; legs hang from `hips` (x, z) pairs below the body;
    head joint at head_at (relative to the body). `hoof` None: feet in the coat's own material
    (a part fewer to draw per leg)."""
    m = Model(name)
    m.joint("Root")
    body_shapes = [ellipsoid(coat, coat_colour, (0, 0, 0), body_r, 10, 6)] + list(extra_body)
    m.joint("Body", "Root", t=body_c, shapes=body_shapes)
    m.joint("Head", "Body", t=head_at, shapes=head_shapes)
    hip_y = -body_r[1] * 0.45
    reach = body_c[1] + hip_y
    legs = []
    for (x, z), leg in zip(hips, ("LegFL", "LegFR", "LegBL", "LegBR")):
        m.joint(leg, "Body", t=(x, hip_y, z), shapes=[
            frustum(coat, coat_colour, (0, 0.05, 0), (0, -reach + leg_len * 0.18, 0), leg_r,
                    leg_r * 0.8),
            frustum(coat if hoof is None else "hoof", coat_colour if hoof is None else hoof,
                    (0, -reach + leg_len * 0.2, 0), (0, -reach, 0.02), leg_r * 0.85, leg_r)])
        legs.append(leg)
    if tail_at:
        m.joint("Tail", "Body", t=tail_at, shapes=tail_shapes)
    return m, legs


def pig(name="pig"):
    pink = (0.98, 0.65, 0.7)
    head = [ellipsoid("pig", pink, (0, 0, 0.12), (0.27, 0.25, 0.26), 7, 5),
            frustum("snout", PINK_DARK, (0, -0.04, 0.3), (0, -0.05, 0.42), 0.12, 0.11, 10),
            ellipsoid("pupil", NOSE, (-0.045, -0.04, 0.425), (0.025, 0.035, 0.01), 5, 4),
            ellipsoid("pupil", NOSE, (0.045, -0.04, 0.425), (0.025, 0.035, 0.01), 5, 4),
            cone("pig", pink, (-0.15, 0.17, 0.1), (-0.24, 0.34, 0.16), 0.08, 6),
            cone("pig", pink, (0.15, 0.17, 0.1), (0.24, 0.34, 0.16), 0.08, 6)]
    head += eyes(0.12, 0.08, 0.33, 0.055)
    # The curly tail is a model of its own (pig_tail), on a child of the pig's object.
    m, legs = quadruped(name, "pig", (0, 0.62, 0), (0.45, 0.4, 0.6),
                        [(-0.22, 0.3), (0.22, 0.3), (-0.22, -0.3), (0.22, -0.3)], 0.45, 0.09,
                        (0, 0.22, 0.5), head, pink, hoof=None)
    common_clips(m, legs, (0, 0.5, 0.5, 0), (0, 0.1, 0.5, 0.6), walk=(1.5, 0.6), run=(5.0, 0.4),
                 body_height=0.62, lie=0.42)
    # The slap: the front right trotter swings out and across in front of the snout.
    slap = 0.6
    m.clip("slap", slap, {
        ("LegFR", "rotation"): ramp(slap, [(0, turned(m, "LegFR")),
                                           (0.25, turned(m, "LegFR", x=-70, z=-30)),
                                           (0.5, turned(m, "LegFR", x=-110, z=25)),
                                           (1, turned(m, "LegFR"))]),
        ("Body", "rotation"): ramp(slap, [(0, turned(m, "Body")), (0.25, turned(m, "Body", y=-15)),
                                          (0.5, turned(m, "Body", y=20, x=-5)),
                                          (1, turned(m, "Body"))]),
        ("Head", "rotation"): ramp(slap, [(0, turned(m, "Head")), (0.5, turned(m, "Head", y=15)),
                                          (1, turned(m, "Head"))]),
    }, states=["slap"], loop=False)
    # The throw: up on the back legs, both front trotters over the head and forward.
    throw = 0.8
    front = {}
    for leg in ("LegFL", "LegFR"):
        front[(leg, "rotation")] = ramp(throw, [(0, turned(m, leg)), (0.4, turned(m, leg, x=-150)),
                                                (0.6, turned(m, leg, x=-60)), (1, turned(m, leg))])
    front[("Body", "rotation")] = ramp(throw, [(0, turned(m, "Body")),
                                               (0.4, turned(m, "Body", x=-25)),
                                               (0.6, turned(m, "Body", x=10)),
                                               (1, turned(m, "Body"))])
    m.clip("throw", throw, front, states=["throw"], loop=False)
    return m


def pig_tail():
    """The pig's curly tail, rooted where it meets the rump; it wags whatever the pig does."""
    pink = (0.98, 0.65, 0.7)
    m = Model("pig_tail")
    m.joint("Root")
    m.joint("Tail", "Root", shapes=[
        frustum("pig", pink, (0, 0, 0), (0, 0.06, -0.1), 0.035, 0.03, 6),
        frustum("pig", pink, (0, 0.06, -0.1), (0.06, 0.13, -0.09), 0.03, 0.025, 6),
        frustum("pig", pink, (0.06, 0.13, -0.09), (0.03, 0.16, -0.04), 0.025, 0.02, 6)])
    m.clip("wag", 0.8, {("Tail", "rotation"): cycle(0.8, lambda p: euler(x=-10 * wave(p, 0.25),
                                                                       y=30 * wave(p)))},
           speed=0.0)
    return m


def dog():
    brown = (0.55, 0.38, 0.22)
    head = [ellipsoid("dog", brown, (0, 0, 0.08), (0.17, 0.16, 0.2), 7, 5),
            frustum("spots", (0.35, 0.25, 0.15), (0, -0.04, 0.2), (0, -0.05, 0.36), 0.085, 0.07, 8),
            ellipsoid("pupil", NOSE, (0, -0.02, 0.37), (0.04, 0.03, 0.025), 6, 4),
            ellipsoid("spots", (0.35, 0.25, 0.15), (-0.16, 0.03, 0.02), (0.04, 0.14, 0.08), 6, 5),
            ellipsoid("spots", (0.35, 0.25, 0.15), (0.16, 0.03, 0.02), (0.04, 0.14, 0.08), 6, 5),
            box("tongue", RED, (0, -0.1, 0.3), (0.06, 0.015, 0.08))]
    head += eyes(0.08, 0.06, 0.22, 0.04)
    tail = [frustum("dog", brown, (0, 0, 0), (0, 0.18, -0.22), 0.04, 0.02, 6)]
    m, legs = quadruped("dog", "dog", (0, 0.55, 0), (0.2, 0.2, 0.45),
                        [(-0.12, 0.3), (0.12, 0.3), (-0.12, -0.3), (0.12, -0.3)], 0.45, 0.055,
                        (0, 0.2, 0.42), head, brown, hoof=None,
                        tail_shapes=tail, tail_at=(0, 0.08, -0.42))
    common_clips(m, legs, (0, 0.5, 0.5, 0), (0, 0.1, 0.5, 0.6), walk=(1.5, 0.55),
                 run=(3.5, 0.36), body_height=0.55, lie=0.2, tail="Tail")
    bite = 0.5
    m.clip("attack", bite, {
        ("Head", "rotation"): ramp(bite, [(0, turned(m, "Head")), (0.3, turned(m, "Head", x=-20)),
                                          (0.55, turned(m, "Head", x=25)), (1, turned(m, "Head"))]),
        ("Head", "translation"): ramp(bite, [(0, rest_pos(m, "Head")),
                                             (0.55, lifted(m, "Head", dz=0.12, dy=-0.05)),
                                             (1, rest_pos(m, "Head"))]),
        ("Body", "rotation"): ramp(bite, [(0, turned(m, "Body")), (0.55, turned(m, "Body", x=8)),
                                          (1, turned(m, "Body"))]),
    }, states=["attack", "bite"])
    return m


def cow():
    white = (0.95, 0.93, 0.9)
    black = (0.12, 0.1, 0.1)
    spots = [ellipsoid("spots", black, (sx * 0.42, y, z), (0.06, r, r * 1.3), 7, 5)
             for sx, y, z, r in ((1, 0.05, 0.2, 0.2), (-1, 0.1, -0.25, 0.22), (1, 0.0, -0.45, 0.14),
                                 (-1, -0.05, 0.35, 0.13))]
    spots.append(ellipsoid("snout", PINK_DARK, (0, -0.38, -0.3), (0.16, 0.1, 0.14), 8, 5))
    head = [ellipsoid("cow", white, (0, 0, 0.12), (0.22, 0.24, 0.3), 7, 5),
            ellipsoid("snout", PINK_DARK, (0, -0.1, 0.4), (0.19, 0.13, 0.1), 7, 5),
            ellipsoid("pupil", NOSE, (-0.07, -0.08, 0.49), (0.03, 0.03, 0.015), 5, 4),
            ellipsoid("pupil", NOSE, (0.07, -0.08, 0.49), (0.03, 0.03, 0.015), 5, 4),
            cone("horn", HORN, (-0.14, 0.2, 0.05), (-0.3, 0.34, 0.08), 0.045, 6),
            cone("horn", HORN, (0.14, 0.2, 0.05), (0.3, 0.34, 0.08), 0.045, 6),
            ellipsoid("cow", white, (-0.25, 0.1, 0.02), (0.1, 0.05, 0.06), 6, 4),
            ellipsoid("cow", white, (0.25, 0.1, 0.02), (0.1, 0.05, 0.06), 6, 4)]
    head += eyes(0.13, 0.08, 0.3, 0.05)
    tail = [frustum("cow", white, (0, 0, 0), (0, -0.5, -0.08), 0.03, 0.025, 5),
            ellipsoid("spots", black, (0, -0.55, -0.08), (0.05, 0.08, 0.05), 5, 4)]
    m, legs = quadruped("cow", "cow", (0, 0.95, 0), (0.45, 0.4, 0.85),
                        [(-0.25, 0.55), (0.25, 0.55), (-0.25, -0.55), (0.25, -0.55)], 0.6, 0.1,
                        (0, 0.3, 0.85), head, white, extra_body=spots, tail_shapes=tail,
                        tail_at=(0, 0.25, -0.83))
    common_clips(m, legs, (0, 0.5, 0.5, 0), (0, 0.5, 0.25, 0.75), walk=(0.6, 1.0),
                 run=(2.5, 0.5), body_height=0.95, lie=0.45, tail="Tail",
                 extra_states=["attack"])
    return m


def goat():
    grey = (0.72, 0.66, 0.58)
    head = [ellipsoid("goat", grey, (0, 0, 0.1), (0.14, 0.16, 0.22), 7, 5),
            ellipsoid("spots", (0.35, 0.3, 0.25), (0, -0.06, 0.3), (0.09, 0.08, 0.07), 6, 5),
            frustum("spots", (0.9, 0.88, 0.82), (0, -0.1, 0.22), (0, -0.3, 0.24), 0.04, 0.01, 6),
            cone("horn", (0.45, 0.4, 0.35), (-0.07, 0.14, 0.02), (-0.12, 0.34, -0.12), 0.035, 6),
            cone("horn", (0.45, 0.4, 0.35), (0.07, 0.14, 0.02), (0.12, 0.34, -0.12), 0.035, 6),
            ellipsoid("goat", grey, (-0.17, 0.06, 0.0), (0.1, 0.035, 0.05), 6, 4),
            ellipsoid("goat", grey, (0.17, 0.06, 0.0), (0.1, 0.035, 0.05), 6, 4)]
    head += eyes(0.09, 0.06, 0.22, 0.04)
    tail = [cone("goat", grey, (0, 0, 0), (0, 0.15, -0.08), 0.04, 5)]
    m, legs = quadruped("goat", "goat", (0, 0.7, 0), (0.26, 0.26, 0.45),
                        [(-0.14, 0.3), (0.14, 0.3), (-0.14, -0.3), (0.14, -0.3)], 0.5, 0.06,
                        (0, 0.28, 0.45), head, grey, hoof=None, tail_shapes=tail,
                        tail_at=(0, 0.12, -0.44))
    common_clips(m, legs, (0, 0.5, 0.5, 0), (0, 0.5, 0.25, 0.75), walk=(0.6, 0.8),
                 run=(2.5, 0.45), body_height=0.7, lie=0.28, tail="Tail",
                 extra_states=["attack"])
    return m


def ram():
    face = (0.2, 0.17, 0.15)
    wool = [ellipsoid("wool", WOOL, (x, y, z), (0.2, 0.2, 0.2), 7, 5)
            for x, y, z in ((-0.2, 0.12, 0.3), (0.2, 0.12, 0.3), (-0.22, 0.12, -0.25),
                            (0.22, 0.12, -0.25), (0, 0.24, 0.0), (0, 0.2, -0.4), (0, 0.2, 0.4))]
    horns = []
    for sx in (-1, 1):
        pts = [(sx * (0.1 + 0.12 * math.sin(a)), 0.12 + 0.12 * math.cos(a), 0.02 - 0.1 * a / 5)
               for a in (0.0, 1.2, 2.4, 3.6, 4.8)]
        for i in range(len(pts) - 1):
            horns.append(frustum("horn", HORN, pts[i], pts[i + 1], 0.06 - 0.008 * i,
                                 0.052 - 0.008 * i, 6))
    head = [ellipsoid("ram_face", face, (0, 0, 0.1), (0.15, 0.17, 0.23), 7, 5),
            ellipsoid("wool", WOOL, (0, 0.13, 0.03), (0.14, 0.08, 0.12), 7, 5)] + horns
    head += eyes(0.1, 0.05, 0.22, 0.04)
    m, legs = quadruped("ram", "wool", (0, 0.75, 0), (0.32, 0.3, 0.55),
                        [(-0.2, 0.4), (0.2, 0.4), (-0.2, -0.4), (0.2, -0.4)], 0.55, 0.07,
                        (0, 0.2, 0.55), head, WOOL, hoof=face, extra_body=wool)
    for leg in legs:  # dark legs and feet under the fleece
        for s in m.find(leg)["shapes"]:
            s.material, s.colour = "ram_face", face
    common_clips(m, legs, (0, 0.5, 0.5, 0), (0, 0.1, 0.5, 0.6), walk=(1.2, 0.7),
                 run=(2.5, 0.45), body_height=0.75, lie=0.3)
    butt = 0.6
    m.clip("attack", butt, {
        ("Head", "rotation"): ramp(butt, [(0, turned(m, "Head")), (0.35, turned(m, "Head", x=-25)),
                                          (0.6, turned(m, "Head", x=35)), (1, turned(m, "Head"))]),
        ("Body", "translation"): ramp(butt, [(0, rest_pos(m, "Body")),
                                             (0.35, lifted(m, "Body", dz=-0.1)),
                                             (0.6, lifted(m, "Body", dz=0.2)),
                                             (1, rest_pos(m, "Body"))]),
    }, states=["butt", "bite", "attack"])
    return m


def horse():
    coat = (0.55, 0.33, 0.18)
    mane = (0.18, 0.12, 0.08)
    m = Model("horse")
    m.joint("Root")
    m.joint("Body", "Root", t=(0, 1.35, 0), shapes=[
        ellipsoid("horse", coat, (0, 0, 0), (0.42, 0.42, 0.95), 10, 6)])
    m.joint("Neck", "Body", t=(0, 0.2, 0.75), r=euler(x=-35), shapes=[
        frustum("horse", coat, (0, 0, 0), (0, 0.75, 0), 0.24, 0.16, 8),
        box("mane", mane, (0, 0.4, -0.17), (0.08, 0.85, 0.12))])
    head = [ellipsoid("horse", coat, (0, 0.05, 0.12), (0.17, 0.18, 0.32), 7, 5),
            ellipsoid("snout", (0.35, 0.22, 0.14), (0, -0.02, 0.42), (0.14, 0.13, 0.12), 7, 5),
            ellipsoid("pupil", NOSE, (-0.06, 0.0, 0.53), (0.025, 0.03, 0.01), 5, 4),
            ellipsoid("pupil", NOSE, (0.06, 0.0, 0.53), (0.025, 0.03, 0.01), 5, 4),
            cone("horse", coat, (-0.08, 0.18, -0.05), (-0.1, 0.36, -0.08), 0.05, 6),
            cone("horse", coat, (0.08, 0.18, -0.05), (0.1, 0.36, -0.08), 0.05, 6)]
    head += eyes(0.13, 0.12, 0.12, 0.045)
    m.joint("Head", "Neck", t=(0, 0.75, 0), r=euler(x=65), shapes=head)
    m.joint("Tail", "Body", t=(0, 0.25, -0.92), r=euler(x=-20), shapes=[
        frustum("mane", mane, (0, 0, 0), (0, -0.8, -0.15), 0.09, 0.05, 6)])
    legs = []
    reach = 1.35 - 0.2
    for (x, z), leg in zip([(-0.24, 0.6), (0.24, 0.6), (-0.24, -0.6), (0.24, -0.6)],
                           ("LegFL", "LegFR", "LegBL", "LegBR")):
        m.joint(leg, "Body", t=(x, -0.2, z), shapes=[
            frustum("horse", coat, (0, 0.05, 0), (0, -reach + 0.15, 0), 0.1, 0.07),
            frustum("hoof", HOOF, (0, -reach + 0.15, 0), (0, -reach, 0.02), 0.08, 0.1)])
        legs.append(leg)
    common_clips(m, legs, (0, 0.5, 0.5, 0), (0, 0.1, 0.5, 0.6), walk=(1.5, 0.9),
                 run=(7.0, 0.5), head="Neck", body_height=1.35, lie=0.5, tail="Tail")
    rear = 1.0
    m.clip("attack", rear, {
        ("Body", "rotation"): ramp(rear, [(0, turned(m, "Body")), (0.4, turned(m, "Body", x=-30)),
                                          (0.7, turned(m, "Body", x=-30)), (1, turned(m, "Body"))]),
        ("LegFL", "rotation"): cycle(rear, lambda p: turned(m, "LegFL", x=-40 + 30 * wave(p * 2))),
        ("LegFR", "rotation"): cycle(rear, lambda p: turned(m, "LegFR", x=-40 + 30 * wave(p * 2, 0.5))),
    }, states=["attack"])
    m.clip("getup", 1.0, {
        ("Body", "translation"): ramp(1.0, [(0, lifted(m, "Body", dy=-0.7)), (1, rest_pos(m, "Body"))]),
        ("Body", "rotation"): ramp(1.0, [(0, turned(m, "Body", z=60)), (1, turned(m, "Body"))]),
    }, states=["getup"], loop=False)
    return m


def chicken():
    white = (0.97, 0.95, 0.9)
    m = Model("chicken")
    m.joint("Root")
    m.joint("Body", "Root", t=(0, 0.32, 0), shapes=[
        ellipsoid("chicken", white, (0, 0, 0), (0.17, 0.16, 0.22), 7, 5),
        cone("chicken", white, (0, 0.02, -0.15), (0, 0.16, -0.3), 0.1, 6)])
    head = [ellipsoid("chicken", white, (0, 0.03, 0.02), (0.09, 0.1, 0.09), 7, 5),
            cone("beak", ORANGE, (0, 0.0, 0.08), (0, -0.01, 0.17), 0.035, 6),
            box("comb", RED, (0, 0.14, 0.02), (0.025, 0.06, 0.1)),
            ellipsoid("comb", RED, (0, -0.05, 0.09), (0.02, 0.035, 0.02), 5, 4)]
    head += eyes(0.06, 0.05, 0.06, 0.025)
    m.joint("Head", "Body", t=(0, 0.2, 0.14), shapes=head)
    for sx, wing in ((-1, "WingL"), (1, "WingR")):
        m.joint(wing, "Body", t=(sx * 0.16, 0.05, 0), shapes=[
            ellipsoid("chicken", (0.9, 0.88, 0.82), (sx * 0.02, -0.03, -0.02), (0.03, 0.1, 0.15), 6, 5)])
    legs = []
    for sx, leg in ((-1, "LegL"), (1, "LegR")):
        m.joint(leg, "Body", t=(sx * 0.07, -0.1, 0.02), shapes=[
            frustum("beak", ORANGE, (0, 0, 0), (0, -0.22, 0), 0.015, 0.012, 5),
            box("beak", ORANGE, (0, -0.22, 0.04), (0.06, 0.012, 0.08))])
        legs.append(leg)
    common_clips(m, legs, (0, 0.5), (0, 0.5), walk=(0.4, 0.45), run=(2.0, 0.25),
                 body_height=0.32, lie=0.16, swing=(30, 45))
    # Wings flap while it runs and when it is hit; the head pecks forward while it walks.
    for c in m.clips:
        if c["name"] in ("run", "hit", "knockdown"):
            length = c["length"]
            for sx, wing in ((-1, "WingL"), (1, "WingR")):
                c["channels"][(wing, "rotation")] = cycle(
                    length, lambda p, s=sx, w=wing: turned(m, w, z=s * (30 + 30 * wave(p * 2))))
        if c["name"] == "walk":
            c["channels"][("Head", "translation")] = cycle(
                c["length"], lambda p: lifted(m, "Head", dz=0.04 * wave(p * 2)))
    return m


def farmer(name="farmer"):
    skin = (0.95, 0.75, 0.6)
    denim = (0.25, 0.35, 0.6)
    overalls = (0.3, 0.45, 0.7)
    straw = (0.9, 0.8, 0.45)
    m = Model(name)
    m.joint("Root")
    m.joint("Body", "Root", t=(0, 0.95, 0), shapes=[
        ellipsoid("denim", denim, (0, 0.02, 0), (0.24, 0.16, 0.17), 10, 6)])
    m.joint("Torso", "Body", t=(0, 0.1, 0), shapes=[
        ellipsoid("overalls", overalls, (0, 0.3, 0), (0.27, 0.36, 0.2), 7, 5),
        box("shirt", SHIRT, (0, 0.55, 0.12), (0.3, 0.14, 0.06)),
        ellipsoid("shirt", SHIRT, (0, 0.6, 0), (0.25, 0.1, 0.16), 8, 5)])
    head = [ellipsoid("skin", skin, (0, 0.17, 0), (0.17, 0.2, 0.17), 7, 5),
            ellipsoid("skin", skin, (0, 0.13, 0.17), (0.04, 0.05, 0.05), 6, 4),
            box("moustache", MOUSTACHE, (0, 0.07, 0.16), (0.16, 0.035, 0.04)),
            frustum("hay", straw, (0, 0.33, 0), (0, 0.35, 0), 0.33, 0.33, 12),
            frustum("hay", straw, (0, 0.34, 0), (0, 0.5, 0), 0.16, 0.14, 10)]
    head += eyes(0.065, 0.2, 0.14, 0.03)
    m.joint("Head", "Torso", t=(0, 0.68, 0), shapes=head)
    gun = [box("iron", (0.3, 0.3, 0.32), (0, -0.55, 0.25), (0.05, 0.05, 0.8)),
           box("iron", (0.3, 0.3, 0.32), (0, -0.58, -0.05), (0.07, 0.1, 0.3))]
    for sx, arm in ((-1, "ArmL"), (1, "ArmR")):
        shapes = [frustum("shirt", SHIRT, (0, 0, 0), (0, -0.45, 0), 0.075, 0.065, 7),
                  ellipsoid("skin", skin, (0, -0.52, 0), (0.06, 0.07, 0.06), 6, 5)]
        if sx == 1:
            shapes += gun
        m.joint(arm, "Torso", t=(sx * 0.32, 0.55, 0), r=euler(z=sx * 8), shapes=shapes)
    legs = []
    for sx, leg in ((-1, "LegL"), (1, "LegR")):
        m.joint(leg, "Body", t=(sx * 0.12, -0.05, 0), shapes=[
            frustum("denim", denim, (0, 0, 0), (0, -0.8, 0), 0.095, 0.08, 7),
            box("boot", BOOT, (0, -0.85, 0.05), (0.14, 0.1, 0.26))])
        legs.append(leg)
    common_clips(m, legs, (0, 0.5), (0, 0.5), walk=(1.5, 0.9), run=(4.0, 0.55), head="Head",
                 body="Body", body_height=0.95, lie=0.2, swing=(28, 50))
    # Arms swing against the legs.
    for c in m.clips:
        if c["name"] in ("walk", "run"):
            amp = 20 if c["name"] == "walk" else 40
            for arm, off in (("ArmL", 0.5), ("ArmR", 0.0)):
                c["channels"][(arm, "rotation")] = cycle(
                    c["length"], lambda p, a=arm, o=off: turned(m, a, x=amp * wave(p, o)))
    # Aiming: the gun up at the shoulder, both arms forward, a slight sway.
    aim = {}
    aim[("ArmR", "rotation")] = cycle(2.0, lambda p: turned(m, "ArmR", x=-85, z=-10 + 2 * wave(p)))
    aim[("ArmL", "rotation")] = cycle(2.0, lambda p: turned(m, "ArmL", x=-80, z=25))
    aim[("Torso", "rotation")] = cycle(2.0, lambda p: turned(m, "Torso", y=3 * wave(p)))
    m.clip("aim", 2.0, aim, states=["aim"])
    return m


# Props -----------------------------------------------------------------------------------------

def prop(name, shapes):
    m = Model(name)
    m.joint("Root", shapes=shapes)
    return m


def hay_bale():
    """A round bale lying on its side, 1 m across, its axis along X, centred."""
    straw = (0.9, 0.78, 0.4)
    return prop("hay_bale", [
        frustum("hay", straw, (-0.5, 0, 0), (0.5, 0, 0), 0.5, 0.5, 14),
        frustum("straw_end", (0.8, 0.66, 0.3), (-0.51, 0, 0), (-0.5, 0, 0), 0.42, 0.42, 14),
        frustum("straw_end", (0.8, 0.66, 0.3), (0.5, 0, 0), (0.51, 0, 0), 0.42, 0.42, 14)])


def milk_can():
    """A milk churn 1 m tall from its base, 0.5 m across."""
    metal = (0.75, 0.77, 0.8)
    return prop("milk_can", [
        frustum("iron", metal, (0, 0, 0), (0, 0.6, 0), 0.25, 0.25, 12),
        frustum("iron", metal, (0, 0.6, 0), (0, 0.8, 0), 0.25, 0.13, 12),
        frustum("iron", metal, (0, 0.8, 0), (0, 0.95, 0), 0.13, 0.13, 12),
        frustum("lid", (0.55, 0.57, 0.6), (0, 0.95, 0), (0, 1.0, 0), 0.15, 0.15, 12)])


MODELS = [pig, pig_tail, dog, cow, goat, ram, horse, chicken, farmer, hay_bale, milk_can]

FIXTURES = pathlib.Path(__file__).resolve().parent.parent / "tests" / "render" / "assets" / "models"


def jointed_box():
    """The render tests' model: a box on an arm joint, a blue box on a hand joint turned a
    quarter about Y and a metre ahead of the arm; clips that move the arm."""
    m = Model("jointed_box")
    m.joint("Root")
    m.joint("Arm", "Root", t=(1.0, 0.5, 0.0), shapes=[
        # Green in the file, red in the material file of that name: the file's material wins.
        box("crateRed", (0.1, 0.8, 0.1), (0, 0, 0), (0.5, 0.5, 0.5))])
    m.joint("Hand", "Arm", t=(0.0, 0.0, 1.0), r=euler(y=90), shapes=[
        box("plain_blue", (0.1, 0.2, 0.95), (0, 0, 0.6), (0.3, 0.3, 0.3))])
    m.clip("stand", 1.0, {("Arm", "translation"): [(0, (1.0, 0.5, 0.0)), (1, (1.0, 0.5, 0.0))]},
           speed=0.0)
    m.clip("amble", 1.0, {("Arm", "translation"): [(0, (1.0, 0.5, 0.0)), (0.5, (1.0, 0.5, 2.0)),
                                                   (1, (1.0, 0.5, 0.0))]}, speed=2.0)
    m.clip("flinch", 0.5, {("Arm", "translation"): [(0, (1.0, 0.5, 0.0)), (0.5, (-2.0, 0.5, 0.0))]},
           states=["hurt"], loop=False)
    m.clip("sprawl", 0.5, {("Arm", "rotation"): [(0, euler()), (0.5, euler(z=90))]},
           knockDown=True, loop=False)
    return m


# glTF writing ----------------------------------------------------------------------------------

def to_gltf_vec(v):
    return [-v[0], v[1], v[2]]


def to_gltf_quat(q):
    # The game's (w, x, y, z) into glTF's (x, y, z, w), X mirrored.
    w, x, y, z = q
    return [x, -y, -z, w]


class Writer:
    def __init__(self):
        self.bin = bytearray()
        self.views, self.accessors = [], []

    def _view(self, data, target=None):
        while len(self.bin) % 4:
            self.bin.append(0)
        view = {"buffer": 0, "byteOffset": len(self.bin), "byteLength": len(data)}
        if target:
            view["target"] = target
        self.bin += data
        self.views.append(view)
        return len(self.views) - 1

    def floats(self, rows, kind, target=None, bounds=False):
        flat = [c for r in rows for c in (r if isinstance(r, (list, tuple)) else (r,))]
        view = self._view(struct.pack(f"<{len(flat)}f", *flat), target)
        acc = {"bufferView": view, "componentType": 5126, "count": len(rows), "type": kind}
        if bounds:
            width = len(flat) // len(rows)
            acc["min"] = [min(flat[i::width]) for i in range(width)]
            acc["max"] = [max(flat[i::width]) for i in range(width)]
        self.accessors.append(acc)
        return len(self.accessors) - 1

    def indices(self, values):
        view = self._view(struct.pack(f"<{len(values)}H", *values), 34963)
        self.accessors.append({"bufferView": view, "componentType": 5123, "count": len(values),
                               "type": "SCALAR"})
        return len(self.accessors) - 1


def write_model(m, folder=OUT):
    w = Writer()
    materials, material_index = [], {}
    meshes, nodes = [], []
    index = {j["name"]: i for i, j in enumerate(m.joints)}
    for j in m.joints:
        node = {"name": j["name"]}
        if any(j["t"]):
            node["translation"] = to_gltf_vec(j["t"])
        if j["r"] != (1, 0, 0, 0):
            node["rotation"] = to_gltf_quat(j["r"])
        children = [index[c["name"]] for c in m.joints if c["parent"] == j["name"]]
        if children:
            node["children"] = children
        if j["shapes"]:
            # Shapes of one material merge into one primitive.
            groups = {}
            for s in j["shapes"]:
                groups.setdefault((s.material, s.colour), []).append(s)
            prims = []
            for (mat, colour), shapes in groups.items():
                if (mat, colour) not in material_index:
                    material_index[(mat, colour)] = len(materials)
                    materials.append({"name": mat, "pbrMetallicRoughness": {
                        "baseColorFactor": [colour[0], colour[1], colour[2], 1.0],
                        "metallicFactor": 0.0, "roughnessFactor": 0.9}})
                pos, nrm, idx = [], [], []
                for s in shapes:
                    base = len(pos)
                    pos += [to_gltf_vec(v) for v in s.verts]
                    nrm += [to_gltf_vec(n) for n in s.normals]
                    # Mirroring X turns the winding; glTF wants counter-clockwise outsides.
                    for a, b, c in s.tris:
                        idx += [base + a, base + c, base + b]
                prims.append({"attributes": {
                    "POSITION": w.floats(pos, "VEC3", 34962, bounds=True),
                    "NORMAL": w.floats(nrm, "VEC3", 34962)},
                    "indices": w.indices(idx), "material": material_index[(mat, colour)]})
            meshes.append({"name": j["name"], "primitives": prims})
            node["mesh"] = len(meshes) - 1
        nodes.append(node)
    animations = []
    for c in m.clips:
        samplers, channels = [], []
        for (joint, path), keys in c["channels"].items():
            times = [round(t, 5) for t, _ in keys]
            if path == "rotation":
                values = [to_gltf_quat(v) for _, v in keys]
                kind = "VEC4"
            elif path == "translation":
                values = [to_gltf_vec(v) for _, v in keys]
                kind = "VEC3"
            else:
                values = [list(v) for _, v in keys]
                kind = "VEC3"
            samplers.append({"input": w.floats(times, "SCALAR", bounds=True),
                             "output": w.floats(values, kind), "interpolation": "LINEAR"})
            channels.append({"sampler": len(samplers) - 1,
                             "target": {"node": index[joint], "path": path}})
        anim = {"name": c["name"], "samplers": samplers, "channels": channels}
        if c["extras"]:
            anim["extras"] = c["extras"]
        animations.append(anim)
    bin_name = f"{m.name}.bin"
    doc = {
        "asset": {"version": "2.0", "generator": "barnbreak tools/make_models.py"},
        "scene": 0,
        "scenes": [{"nodes": [i for i, j in enumerate(m.joints) if j["parent"] is None]}],
        "nodes": nodes, "meshes": meshes, "materials": materials,
        "buffers": [{"uri": bin_name, "byteLength": len(w.bin)}],
        "bufferViews": w.views, "accessors": w.accessors,
    }
    if animations:
        doc["animations"] = animations
    (folder / bin_name).write_bytes(bytes(w.bin))
    (folder / f"{m.name}.gltf").write_text(json.dumps(doc, separators=(",", ":")) + "\n")
    return sum(len(s.tris) for j in m.joints for s in j["shapes"])


def lineup_scene(path):
    """A scene of every character in a row facing the camera (the aiming farmer last), to look
    at them: barnbreak --scene-file PATH --frames 40 --screenshot shot.png"""
    objects = [
        {"name": "Sun", "rotation": [50, -35, 0], "components": [{"type": "Light",
                                                                   "intensity": 1.1}]},
        {"name": "Ground", "position": [0, -0.5, 0], "scale": [60, 1, 60],
         "components": [{"type": "MeshRenderer", "mesh": "box", "materials": ["grass"]}]},
        {"name": "Camera", "position": [0, 2.2, -6.5], "rotation": [14, 0, 0],
         "components": [{"type": "Camera", "fov": 60}]}]
    cast = ["pig", "dog", "cow", "goat", "chicken", "ram", "horse", "farmer", ("farmer", "aim")]
    for i, who in enumerate(cast):
        name, clip = who if isinstance(who, tuple) else (who, None)
        looks = {"type": "ModelRenderer", "model": name}
        if clip:
            looks["clip"] = clip
        o = {"name": f"{name}{i}", "position": [-8 + 2 * i, 0, 2], "rotation": [0, 200, 0],
             "components": [looks]}
        if name == "pig":
            o["children"] = [{"name": "Tail", "position": [0, 0.72, -0.58],
                              "components": [{"type": "ModelRenderer", "model": "pig_tail"}]}]
        objects.append(o)
    pathlib.Path(path).write_text(json.dumps({"objects": objects}, indent=1) + "\n")


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--lineup":
        lineup_scene(sys.argv[2])
        return
    OUT.mkdir(parents=True, exist_ok=True)
    for make in MODELS:
        m = make()
        tris = write_model(m)
        print(f"{m.name}: {len(m.joints)} joints, {tris} triangles, "
              f"{len(m.clips)} clips ({', '.join(c['name'] for c in m.clips)})")
    FIXTURES.mkdir(parents=True, exist_ok=True)
    write_model(jointed_box(), FIXTURES)


if __name__ == "__main__":
    main()
