"""Camera paths of the farm's cut scenes, as animation tracks of the camera object itself.

The clips fly the camera at a few metres a second around what each cut scene shows. A scripted
flight between way points moves the camera 0.3 of the way a frame, so it lasts four frames
whatever the distance: a flight over the farm would be a jump cut. The way points a flight ends
at are therefore placed a short step along from where the clip leaves the camera, and the
flight is the last glide of the shot.
"""
import math

# The flight's last glide: how far the way point lies past the clip's end.
GLIDE = 1.2


def look_rotation(eye, target):
    """Euler degrees (pitch down, yaw from +z towards +x, no roll) that look from eye at target."""
    dx, dy, dz = (t - e for t, e in zip(target, eye))
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = -math.degrees(math.atan2(dy, math.hypot(dx, dz)))
    return (round(pitch, 2), round(yaw, 2), 0.0)


def orbit_keys(target, radius, height, from_deg, to_deg, seconds, keys=7):
    """Position and rotation keys of an arc around target (angle 0 lies north of it, 90 east),
    always looking at it."""
    position, rotation = [], []
    for i in range(keys):
        f = i / (keys - 1)
        a = math.radians(from_deg + (to_deg - from_deg) * f)
        eye = (target[0] + radius * math.sin(a), target[1] + height,
               target[2] + radius * math.cos(a))
        t = round(seconds * f, 3)
        position.append({"t": t, "v": [round(c, 3) for c in eye]})
        rotation.append({"t": t, "v": list(look_rotation(eye, target))})
    return position, rotation


def orbit_track(target, radius, height, from_deg, to_deg, seconds):
    position, rotation = orbit_keys(target, radius, height, from_deg, to_deg, seconds)
    return {"path": "", "position": position, "rotation": rotation}


def key_at(keys, t):
    """The value of a linear track of [x, y, z] keys at time t."""
    for a, b in zip(keys, keys[1:]):
        if a["t"] <= t <= b["t"]:
            f = (t - a["t"]) / (b["t"] - a["t"])
            return tuple(x + (y - x) * f for x, y in zip(a["v"], b["v"]))
    return tuple(keys[-1]["v"])


def glide_points(track, t, rotation=None):
    """Two way points a flight from the camera's place at t glides along: the first a step
    further on in the direction the camera was moving, the second a step beyond."""
    here = key_at(track["position"], t)
    before = key_at(track["position"], max(0.0, t - 0.1))
    d = [h - b for h, b in zip(here, before)]
    n = math.sqrt(sum(c * c for c in d)) or 1.0
    turn = tuple(round(c, 3) for c in (rotation or key_at(track["rotation"], t)))
    return [(tuple(round(h + GLIDE * k * c / n, 3) for h, c in zip(here, d)), turn)
            for k in (1, 2)]


def _rotation(euler):
    """The rotation matrix of Euler degrees (pitch about x, yaw about y, roll about z), turned
    in the engine's order: yaw, then pitch, then roll."""
    x, y, z = (math.radians(a) for a in euler)
    rx = [[1, 0, 0], [0, math.cos(x), -math.sin(x)], [0, math.sin(x), math.cos(x)]]
    ry = [[math.cos(y), 0, math.sin(y)], [0, 1, 0], [-math.sin(y), 0, math.cos(y)]]
    rz = [[math.cos(z), -math.sin(z), 0], [math.sin(z), math.cos(z), 0], [0, 0, 1]]

    def mul(a, b):
        return [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]
    return mul(mul(ry, rx), rz)


def relative_euler(anchor, world):
    """The Euler degrees of a relative rotation key that turns a camera posed at `anchor` to
    `world` (both Euler degrees), so a flight from wherever the camera was keeps no roll."""
    a, w = _rotation(anchor), _rotation(world)
    m = [[sum(a[k][i] * w[k][j] for k in range(3)) for j in range(3)] for i in range(3)]
    x = math.degrees(math.asin(max(-1.0, min(1.0, -m[1][2]))))
    y = math.degrees(math.atan2(m[0][2], m[2][2]))
    z = math.degrees(math.atan2(m[1][0], m[1][1]))
    return [round(x, 3), round(y, 3), round(z, 3)]
