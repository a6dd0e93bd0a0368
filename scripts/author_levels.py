#!/usr/bin/env python3
"""Writes the level generator's templates (assets/Generator) and the authored levels
(assets/Levels/Level1 to Level60) from the tables below.

Run it from anywhere: scripts/author_levels.py. The files it writes are ordinary templates
and level files and are checked in; the tool only lays the patterns out and places the parts.
"""
import json
import math
import os
import random

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")

KIND = {
    "Baby": "BabyElement", "Gem": "CoinElement", "Key": "KeyElement",
    "Crates": "BoxObstacle", "ColorBlocks": "ColorObstacle", "Blocks": "BlockObstacle",
    "Cubes": "CubeObstacle", "BreakWall": "BreakObstacle", "Hazard": "SimpleObstacle",
    "Patrol": "PatrolObstacle", "Spinner": "SpinObstacle", "SpeedPad": "SpeedUp",
    "Spring": "Springs", "Kicker": "Kicker",
}

BALLOON_COLORS = [[0.95, 0.3, 0.4, 1], [1, 0.75, 0.2, 1], [0.3, 0.75, 0.95, 1],
                  [0.55, 0.85, 0.35, 1]]


# Spinners are laid smaller than their prefab, so that the bar's tips leave the road's edges
# clear: a bar that sweeps the whole width hits a chain that arrives at the wrong moment
# whatever its player does.
SCALES = {"Spinner": 0.8}


def element(prefab, position, **fields):
    """One element from its prefab ("BabyLeft", "Crates"), at `position` along its holder."""
    base = prefab.replace("Left", "").replace("Right", "")
    values = {"position": position}
    values.update(fields)
    entry = {"prefab": "Elements/" + prefab, "name": prefab,
             "components": [{"type": KIND[base], "fields": values}]}
    if base in SCALES:
        entry["transform"] = {"localScale": [SCALES[base]] * 3}
    return entry


def group(name, children):
    return {"name": name, "components": [{"type": "GroupElement"}], "children": children}


def curve(keys):
    return {"keys": [{"time": t, "value": v, "inTangent": i, "outTangent": o}
                     for t, v, i, o in keys]}


def finish_line(name, backward, speed, balloons):
    return {
        "prefab": "Track/FinishLine", "name": name,
        "components": [{"type": "FinishLine", "fields": {
            "speed": speed, "Backward": backward, "length": 15 + 6 * balloons + 10,
            "start": 15, "spacing": 6, "flyHeight": 3,
            "flyCurve": curve([(0, 0, 0, 8), (0.2, 1, 0, 0), (1, 1, 0, 0)]),
            "colors": BALLOON_COLORS, "textColors": [[1, 1, 1, 1]]}}],
        "children": [{"prefab": "Elements/Balloon", "name": "Balloon"}] * balloons,
    }


def road(name, points, speed=10, decor_every=60, **links):
    length = sum(abs(b[0] - a[0]) + abs(b[2] - a[2]) for a, b in zip(points, points[1:]))
    fields = {"speed": speed, "points": points}
    fields.update(links)
    return {"prefab": "Track/Road", "name": name,
            "components": [{"type": "RoadCreator::GroupPath", "fields": fields}],
            "children": [{"prefab": "Track/Decor", "name": "Decor",
                          "transform": {"localPosition": [0, 0, z]}}
                         for z in range(30, int(length), decor_every)]}


def write(path, tree):
    full = os.path.join(ROOT, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as out:
        json.dump(tree, out, indent=1)
        out.write("\n")


def holder(name, entries):
    return {"name": name, "children": entries}


# The generator's lists, each from easy to hard. Of a list the generator never draws the last
# entry, so each list ends on its hardest pattern as a reserve that only a longer list reaches.
BABY_PATTERNS = [
    group("BabyLine", [element("Baby", d) for d in (0, 3, 6)]),
    group("BabyPair", [element("BabyLeft", 0), element("BabyRight", 0), element("Baby", 4)]),
    group("BabyZigzag", [element("BabyLeft", 0), element("Baby", 3), element("BabyRight", 6),
                         element("Baby", 9)]),
    group("BabyRow", [element("BabyLeft", 0), element("Baby", 0), element("BabyRight", 0)]),
    group("BabyTrail", [element("Baby", d) for d in (0, 3, 6, 9, 12)]),
    group("BabySides", [element("BabyLeft", 0), element("BabyLeft", 3), element("BabyRight", 8),
                        element("BabyRight", 11)]),
]

COLOR_PATTERNS = [
    group("GateLow", [element("ColorBlocks", 0, values=[3, 2, 1, 2, 3])]),
    group("GateEdge", [element("ColorBlocks", 0, values=[1, 3, 4, 3, 2])]),
    group("GateEven", [element("ColorBlocks", 0, values=[2, 2, 2, 2, 2])]),
    group("GateGems", [element("Gem", 0), element("Gem", 3),
                       element("ColorBlocks", 8, values=[2, 4, 3, 4, 2])]),
    group("GateDouble", [element("ColorBlocks", 0, values=[2, 3, 1, 3, 2]),
                         element("ColorBlocks", 12, values=[1, 2, 3, 2, 1])]),
    group("GateWall", [element("ColorBlocks", 0, values=[4, 3, 3, 3, 4])]),
]

BLOCK_PATTERNS = [
    group("BlocksSides", [element("Blocks", 0, actives=[1, 0, 0, 0, 1])]),
    group("BlocksMiddle", [element("Blocks", 0, actives=[0, 1, 1, 1, 0])]),
    group("CratesSteps", [element("Crates", 0, heights=[0, 1, 2, 1, 0])]),
    group("BlocksGap", [element("Blocks", 0, actives=[1, 1, 0, 1, 1]), element("Gem", 6)]),
    group("CubesSparse", [element("Cubes", 0, values=[1, 0, 2, 0, 1])]),
    group("BlocksSlalom", [element("Blocks", 0, actives=[1, 1, 1, 0, 0]),
                           element("Blocks", 10, actives=[0, 0, 1, 1, 1])]),
    group("CratesWall", [element("Crates", 0, heights=[2, 1, 3, 1, 2]),
                         element("Cubes", 10, values=[0, 2, 1, 2, 0])]),
    group("BlocksMaze", [element("Blocks", 0, actives=[0, 1, 1, 1, 1]),
                         element("Blocks", 8, actives=[1, 1, 1, 1, 0]),
                         element("Blocks", 16, actives=[1, 1, 0, 1, 1])]),
]

OBSTACLE_PATTERNS = [
    group("HazardSide", [element("Hazard", 0, **{}), element("GemLeft", 0)]),
    group("GemsAroundHazard", [element("GemLeft", 0), element("Hazard", 4), element("GemRight", 8)]),
    group("PatrolGems", [element("Patrol", 0, time=1.5), element("Gem", 8)]),
    group("SpinnerPass", [element("Spinner", 0, time=2.5)]),
    group("BreakWallBabies", [element("BreakWall", 0), element("Baby", 6)]),
    group("PatrolPair", [element("Patrol", 0, time=1.2), element("Patrol", 10, time=1.0)]),
    group("SpinnerPatrol", [element("Spinner", 0, time=2.0), element("Patrol", 12, time=1.0)]),
    group("HazardSlalom", [element("Hazard", 0), element("Blocks", 6, actives=[1, 1, 0, 0, 0]),
                           element("Hazard", 12)]),
]

SINGLE_PATTERNS = [
    element("Gem", 0),
    element("BabyLeft", 0),
    element("GemRight", 0),
    element("SpeedPad", 0),
    element("Baby", 0),
    element("Spring", 0),
    element("Hazard", 0),
    element("Kicker", 0),
]

ROADS = [
    road("Straight", [[0, 0, 0], [0, 0, 320]]),
    road("LeftBend", [[0, 0, 0], [0, 0, 180], [-120, 0, 180]]),
    road("RightBend", [[0, 0, 0], [0, 0, 150], [140, 0, 150]]),
    road("Climb", [[0, 0, 0], [0, 0, 120], [0, 10, 240], [0, 10, 340]]),
    road("SCurve", [[0, 0, 0], [0, 0, 120], [80, 0, 200], [80, 0, 330]]),
    road("Descent", [[0, 0, 0], [0, 0, 100], [0, -8, 220], [-90, -8, 300]]),
    road("LongStraight", [[0, 0, 0], [0, 0, 420]]),
]


def generated_level_template():
    """The level the generator copies: after its road, an air gap onto a short run-out and
    the finish line with its balloons."""
    air = {"prefab": "Track/AirLine", "name": "AirGap",
           "components": [{"type": "AirLine", "fields": {
               "speed": 10, "length": 24, "flyHeight": 4,
               "flyCurve": curve([(0, 0, 0, 4), (0.5, 1, 0, 0), (1, 0, -4, 0)])}}],
           "children": [element("Gem", 0), element("Gem", 0)]}
    run_out = road("RunOut", [[0, 0, 0], [0, 0, 40]])
    run_out["children"] += [element("Gem", 12), element("Gem", 16), element("Gem", 20)]
    return {"name": "GeneratedLevel",
            "components": [{"type": "Level", "fields": {"snakeLength": 4}}],
            "children": [air, run_out, finish_line("FinishLine", "RunOut", 10, 10)]}


def write_generator():
    write("Generator/Level", generated_level_template())
    write("Generator/Roads", holder("Roads", ROADS))
    write("Generator/BabyPatterns", holder("BabyPatterns", BABY_PATTERNS))
    write("Generator/ColorPatterns", holder("ColorPatterns", COLOR_PATTERNS))
    write("Generator/BlockPatterns", holder("BlockPatterns", BLOCK_PATTERNS))
    write("Generator/ObstaclePatterns", holder("ObstaclePatterns", OBSTACLE_PATTERNS))
    write("Generator/SinglePatterns", holder("SinglePatterns", SINGLE_PATTERNS))
    kicker = element("Kicker", 0)
    kicker["name"] = "MegaKicker"
    kicker["transform"] = {"localScale": [2.5, 2.5, 2.5]}
    write("Generator/MegaKicker", kicker)


# --- Authored levels ---

LEVEL_COUNT = 60
# BlueCity, PurpleCity, Abstract, ConeAbstract: three levels each in turn.
THEMES = 4

# When each kind first appears (level number) and the patterns it brings: each pattern is a
# list of (prefab, distance from the pattern's start, fields) and its length.
def rows(prefab, field, values):
    return [(prefab, 0, {field: values})]


UNLOCKS = [
    (1, "babies", [[("Baby", 0, {}), ("Baby", 3, {}), ("Baby", 6, {})],
                   [("BabyLeft", 0, {}), ("BabyRight", 4, {})],
                   [("BabyRight", 0, {}), ("Baby", 3, {}), ("BabyLeft", 6, {})]]),
    (1, "gems", [[("Gem", 0, {}), ("Gem", 3, {}), ("Gem", 6, {})],
                 [("GemLeft", 0, {}), ("GemLeft", 3, {}), ("GemRight", 8, {})]]),
    (4, "crates", [rows("Crates", "heights", [1, 0, 0, 0, 1]),
                   rows("Crates", "heights", [0, 1, 2, 1, 0])]),
    (6, "gates", [rows("ColorBlocks", "values", [3, 2, 1, 2, 3]),
                  rows("ColorBlocks", "values", [1, 3, 4, 3, 2])]),
    (8, "blocks", [rows("Blocks", "actives", [0, 1, 1, 1, 0]),
                   rows("Blocks", "actives", [1, 1, 0, 1, 1])]),
    (10, "hazards", [[("Hazard", 0, {}), ("GemLeft", 0, {})],
                     [("GemLeft", 0, {}), ("Hazard", 5, {}), ("GemRight", 10, {})]]),
    (14, "patrols", [[("Patrol", 0, {"time": 1.5}), ("Gem", 8, {})]]),
    (16, "cubes", [rows("Cubes", "values", [1, 0, 2, 0, 1]),
                   rows("Cubes", "values", [0, 2, 1, 2, 0])]),
    (18, "spinners", [[("Spinner", 0, {"time": 2.5})]]),
    (20, "walls", [[("BreakWall", 0, {}), ("Baby", 6, {}), ("Baby", 9, {})]]),
    (22, "jumps", [[("Spring", 0, {}), ("Gem", 10, {}), ("Gem", 13, {})],
                   [("Kicker", 0, {}), ("Gem", 10, {})], [("SpeedPad", 0, {})]]),
    (32, "hard gates", [rows("ColorBlocks", "values", [2, 3, 2, 3, 2]),
                        [("ColorBlocks", 0, {"values": [2, 3, 1, 3, 2]}),
                         ("ColorBlocks", 12, {"values": [1, 2, 3, 2, 1]})]]),
    (36, "slaloms", [[("Blocks", 0, {"actives": [1, 1, 1, 0, 0]}),
                      ("Blocks", 10, {"actives": [0, 0, 1, 1, 1]})],
                     [("Crates", 0, {"heights": [2, 1, 3, 1, 2]}),
                      ("Cubes", 10, {"values": [0, 2, 1, 2, 0]})]]),
    (40, "toll walls", [rows("ColorBlocks", "values", [3, 2, 3, 2, 3]),
                        rows("Crates", "heights", [2, 2, 3, 2, 2])]),
    (42, "pairs", [[("Patrol", 0, {"time": 1.2}), ("Patrol", 10, {"time": 1.0})],
                   [("Hazard", 0, {}), ("Blocks", 6, {"actives": [1, 1, 0, 0, 0]}),
                    ("Hazard", 12, {})]]),
]
CORNERS_FROM = 12
AIR_GAPS_FROM = 24
CLIMBS_FROM = 26


def heading_rotation(angle):
    """The world rotation (x, y, z, w) of a part heading `angle` radians about y."""
    return [0, round(math.sin(angle / 2), 8), 0, round(math.cos(angle / 2), 8)]


def rotate(angle, p):
    c, s = math.cos(angle), math.sin(angle)
    return [p[0] * c + p[2] * s, p[1], -p[0] * s + p[2] * c]


def road_shape(rng, level, length):
    """Control points of a road of about `length` units; the last segment runs level."""
    if level >= CLIMBS_FROM and rng.random() < 0.35:
        a = length * 0.35
        return [[0, 0, 0], [0, 0, a], [0, 6, a + 60], [0, 6, length]], length
    if level >= CORNERS_FROM and rng.random() < 0.6:
        a = length * rng.uniform(0.45, 0.6)
        side = rng.choice([-1, 1])
        return [[0, 0, 0], [0, 0, a], [side * (length - a), 0, a]], length
    return [[0, 0, 0], [0, 0, length]], length


def road_length(points):
    return sum(math.dist(a, b) for a, b in zip(points, points[1:]))


def out_heading(points, heading):
    a, b = points[-2], points[-1]
    return heading + math.atan2(b[0] - a[0], b[2] - a[2])


def level_plan(level):
    """Play seconds, speed, starting babies and pattern gap of a level, rising with it."""
    t = (level - 1) / (LEVEL_COUNT - 1)
    return 40 + 50 * t, 10 + 2 * t, 5 + (level >= 20), 16 - 7 * t


def babies_every(level):
    """Patterns between two baby patterns: babies grow scarcer as the levels go on, so a
    later level ends with fewer of them."""
    return 2 if level < 16 else 3 if level < 36 else 4 if level < 50 else 5


def place_patterns(rng, level, length, babies_needed):
    """Element entries along one road, from 15 units to 12 before its end."""
    kinds = [(kind, patterns) for start, kind, patterns in UNLOCKS if start <= level]
    newest = max(k for k, _, _ in UNLOCKS if k <= level)
    _, _, _, gap = level_plan(level)
    children, d, since_babies = [], 15.0, 0
    every = babies_every(level)
    while d < length - 25:
        if since_babies >= every or level <= 3:
            kind = "babies" if since_babies >= every or rng.random() < 0.5 else "gems"
        else:
            # The newest kind comes often in the level it arrives in.
            names = [k for k, _ in kinds]
            weights = [3 if start == newest else 1 for start, _, _ in UNLOCKS if start <= level]
            kind = rng.choices(names, weights)[0]
        patterns = dict(kinds)[kind]
        pattern = rng.choice(patterns)
        for prefab, at, fields in pattern:
            children.append(element(prefab, round(d + at, 1), **fields))
        since_babies = 0 if kind == "babies" else since_babies + 1
        d += max(at for _, at, _ in pattern) + gap
    return children


def key_levels():
    """Three keys in every run of five levels from Level5, so the chest room comes every
    five levels."""
    return {n for n in range(5, LEVEL_COUNT + 1) if (n - 5) % 5 in (0, 2, 4)}


def authored_level(level):
    rng = random.Random(1000 + level)
    seconds, speed, babies, _ = level_plan(level)
    roads = 1 + (level >= 8) + (level >= 30) + (level >= 46)
    finish_balloons = 8 + level // 10
    gaps = level >= AIR_GAPS_FROM
    travel = seconds * speed - (15 + 6 * finish_balloons)
    per_road = travel / roads - (24 if gaps else 0)
    parts, position, heading = [], [0.0, 0.0, 0.0], 0.0
    names = []
    for r in range(roads):
        name = f"Road{r + 1}"
        points, _ = road_shape(rng, level, round(per_road))
        part = road(name, points, speed=round(speed, 2))
        part["children"] += place_patterns(rng, level, road_length(points), babies)
        if r == roads - 1 and level in key_levels():
            part["children"].append(element(rng.choice(["Key", "KeyLeft", "KeyRight"]),
                                             round(road_length(points) - 18, 1)))
        part["transform"] = {"localPosition": [round(v, 4) for v in position],
                             "localRotation": heading_rotation(heading)}
        parts.append(part)
        names.append(name)
        end = rotate(heading, points[-1])
        position = [position[i] + end[i] for i in range(3)]
        heading = out_heading(points, heading)
        if gaps and r < roads - 1:
            gap = {"prefab": "Track/AirLine", "name": f"Air{r + 1}",
                   "transform": {"localPosition": [round(v, 4) for v in position],
                                 "localRotation": heading_rotation(heading)},
                   "components": [{"type": "AirLine", "fields": {
                       "speed": round(speed, 2), "length": 24, "flyHeight": 4,
                       "flyCurve": curve([(0, 0, 0, 4), (0.5, 1, 0, 0), (1, 0, -4, 0)])}}],
                   "children": [element("Gem", 0), element("Gem", 0)]}
            parts.append(gap)
            names.append(gap["name"])
            forward = rotate(heading, [0, 0, 24])
            position = [position[i] + forward[i] for i in range(3)]
    finish = finish_line("FinishLine", names[-1], round(speed, 2), finish_balloons)
    finish["transform"] = {"localPosition": [round(v, 4) for v in position],
                           "localRotation": heading_rotation(heading)}
    parts.append(finish)
    names.append("FinishLine")
    # Links in travel order.
    for k, part in enumerate(parts):
        fields = part["components"][0]["fields"]
        if k > 0:
            fields["Backward"] = names[k - 1]
        if k + 1 < len(parts):
            fields["Next"] = names[k + 1]
    return {"name": f"Level{level}",
            "components": [{"type": "Level",
                            "fields": {"snakeLength": babies,
                                       "theme": ((level - 1) // 3) % THEMES}}],
            "children": parts}


def write_levels():
    for level in range(1, LEVEL_COUNT + 1):
        write(f"Levels/Level{level}", authored_level(level))


if __name__ == "__main__":
    write_generator()
    write_levels()
