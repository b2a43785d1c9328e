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
