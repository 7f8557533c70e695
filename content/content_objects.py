"""What the content generators share: one object of a scene or template as the loader reads it."""


def obj(name, position=None, scale=None, rotation=None, components=None, children=None, active=None):
    """An object; a part left out (None or empty) takes the loader's default. `active` is
    written only when given."""
    o = {"name": name}
    if active is not None:
        o["active"] = active
    t = {}
    if position is not None:
        t["position"] = position
    if rotation is not None:
        t["rotation"] = rotation
    if scale is not None:
        t["scale"] = scale
    if t:
        o["transform"] = t
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o
