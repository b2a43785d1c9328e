"""Interface parts the scene generators share: anchored rectangles and images.

Anchors are fractions of the parent rectangle, offsets reference pixels; the canvas counts y
downwards from the top.
"""


def rect(anchor_min, anchor_max, offset_min=(0, 0), offset_max=(0, 0)):
    return {"type": "UiRect", "anchorMin": [*anchor_min, 0], "anchorMax": [*anchor_max, 0],
            "offsetMin": [*offset_min, 0], "offsetMax": [*offset_max, 0]}


def image(colour, sprite="", blocks=True):
    c = {"type": "Image", "colour": list(colour)}
    if not blocks:
        c["blocksTouches"] = False
    if sprite:
        c["sprite"] = sprite
    return c
