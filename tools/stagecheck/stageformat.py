"""The puzzle's stage-file format as the game reads it: cell codes, board placing, rules.

Standard library only. stagecheck.py validates files with it; stagegen.py writes them.
"""

import json

COLS, ROWS = 9, 11          # board size; stage files fill rows 9 .. 1
BOARD_CELLS = 81            # cells of a stage file's board text

# --- cell codes -------------------------------------------------------------------------

COLOUR_NAMES = {1: "Purple", 2: "Yellow", 3: "Pink", 4: "Green", 5: "Blue", 6: "Red"}
WARP_NAMES = ["Blue", "Cian", "Green", "Orange", "Purple", "Red", "Yellow"]
WALL_SIDES = {250: "Right", 251: "Left", 252: "Up", 253: "Down"}

GRID_CODES = {230: "Normal", 231: "SpaceThrough", 232: "SpaceNoThrough", 233: "BornPoint",
              234: "CanPutNoThroughGrid", 235: "KeyHole"}

# statue codes -> (shape, direction); the collaboration kind is the same + 100
STATUE_SHAPES = {}
for base, shape in ((401, "2x1"), (411, "2x3"), (421, "3x6")):
    for i, d in enumerate(("Left", "Right", "Up", "Down")):
        STATUE_SHAPES[base + i] = (shape, d)
        STATUE_SHAPES[base + 100 + i] = (shape, d)

# code -> (piece type, hp, is overlay) for codes that make a piece record
PIECE_CODES = {}
for c in range(1, 7):
    PIECE_CODES[c] = ("Normal", 1, False)
PIECE_CODES.update({
    20: ("SpaceThrough", 1, False), 21: ("SpaceNoThrough", 1, False),
    30: ("Chart", 1, True), 31: ("Chart", 2, True), 32: ("Chart", 3, True),
    40: ("Chart", 1, True), 45: ("Chart", 1, True),
    60: ("Bomb_Color", 1, False), 62: ("Bomb_Stripe", 1, False), 63: ("Bomb_Border", 1, False),
    64: ("Bomb_Line", 1, False), 65: ("Bomb_Wrapping", 1, False), 66: ("Bomb_SmallCross", 1, False),
    67: ("Bomb_Cross", 1, False),
    70: ("Rock", 1, False), 71: ("Rock", 2, False), 72: ("Rock", 3, False),
    80: ("RockTreasure", 1, False), 81: ("RockTreasure", 2, False), 82: ("RockTreasure", 3, False),
    86: ("SmallRock", 1, True),
    107: ("HPRecoveryPiece", 1, False),
    110: ("Key", 1, False), 111: ("Key", 1, False), 112: ("Key", 1, False),
    431: ("Ground", 1, True), 432: ("Ground", 2, True),
    460: ("Parterre", 3, False), 470: ("BigRock", 2, False), 480: ("AddScore", 1, False),
})
for c in range(90, 95):
    PIECE_CODES[c] = ("Apple", 1, False)
for c in range(100, 105):
    PIECE_CODES[c] = ("AppleBlue", 1, False)

CHART_LEVEL = {30: 1, 31: 1, 32: 1, 40: 2, 45: 3}
LATE_CODES = {111: 20, 112: 30, 107: 40, 480: None}   # appear after N deletions
BROKEN_CODES = {10, 11}                                # treasure boxes: no piece can be made

KNOWN_CODES = (set(PIECE_CODES) | set(range(200, 214)) | set(GRID_CODES) | set(WALL_SIDES)
               | set(STATUE_SHAPES) | BROKEN_CODES | {0, 1000})


def is_warp(code):
    return 200 <= code <= 213


def grid_kind(code):
    """Cell kind a code asks for, or None (a normal cell)."""
    if is_warp(code):
        return "Warp"
    k = GRID_CODES.get(code)
    return None if k in (None, "Normal") else k


# Cells a cell kind answers (placeable: a piece may move or fall into it).
PLACEABLE = {"Normal": True, "KeyHole": True, "SpaceThrough": False, "SpaceNoThrough": False,
             "BornPoint": False, "Warp": False, "CanPutNoThroughGrid": False}
HAS_BACKGROUND = {"Normal", "KeyHole"}
TAKES_SPECIAL_AT_START = {"Normal", "KeyHole", "CanPutNoThroughGrid"}
GENERATES_AT_START = {"Normal", "KeyHole"}

# --- rules ------------------------------------------------------------------------------

RULE_TYPES = {"R_Delete": "Delete", "R_Create": "Create", "R_Socre": "Sorce", "R_Use": "Use"}
TARGETS = {"1": "Normal_Color01", "2": "Normal_Color02", "3": "Normal_Color03",
           "4": "Normal_Color04", "5": "Normal_Color05", "6": "Normal_Color06",
           "30": "Chart", "40": "AdvancedChart", "45": "BlueChart", "110": "Key",
           "401": "Statue", "501": "Statue_Collaboration"}


def parse_rule(text):
    """(type, target, count) of one rule text, or raises ValueError."""
    parts = [p.strip() for p in text.strip().split(":")]
    if len(parts) != 3:
        raise ValueError("rule needs three parts type:target:count: %r" % text)
    rtype = RULE_TYPES.get(parts[0])
    if rtype is None:
        raise ValueError("unknown rule type %r (the game reads it as a delete rule)" % parts[0])
    try:
        count = int(parts[2])
    except ValueError:
        raise ValueError("rule count is not a whole number: %r" % text)
    target = TARGETS.get(parts[1], "Normal_Random")
    return rtype, target, count


def mission_targets(rules):
    """The mission the game makes: list of (target, count); 'Score' for a score rule."""
    targets, score = [], None
    for text in rules:
        rtype, target, count = parse_rule(text)
        if count == 0:
            continue
        if rtype == "Delete":
            targets.append((target, count))
        elif rtype == "Sorce" and score is None:
            score = count
            break
    if targets:
        return targets
    return [("Score", score)] if score is not None else []


# --- board placing ----------------------------------------------------------------------

def cell_index(i):
    return (i % COLS, 9 - i // COLS)


def place_codes(cells):
    """DeployDatas: dict index -> codes, in first-use order, with the warp moving and drop rules."""
    deploy = {}
    for i, cell in enumerate(cells[:BOARD_CELLS]):
        pos = cell_index(i)
        for part in cell.split("/"):
            part = part.strip()
            try:
                code = int(part)
            except ValueError:
                continue
            if is_warp(code):
                pos = (pos[0], pos[1] + 1) if code % 2 == 0 else (pos[0], pos[1] - 1)
            lst = deploy.get(pos)
            if lst and is_warp(lst[0]):
                continue
            deploy.setdefault(pos, []).append(code)
    return deploy


class Stage:
    """A stage file read the way the game reads it, plus what the checks need."""

    def __init__(self, name, text):
        self.name = name
        self.errors, self.warnings = [], []
        try:
            data = json.loads(text)
        except ValueError as e:
            raise ValueError("not JSON: %s" % e)
        if not isinstance(data, dict):
            raise ValueError("the file is not a JSON object")
        for key, typ in (("Count", int), ("Board", str), ("Rule", list)):
            if key not in data:
                raise ValueError("missing %s" % key)
            v = data[key]
            if isinstance(v, bool) or not isinstance(v, typ):
                raise ValueError("%s has the wrong type" % key)
        for key in data:
            if key not in ("Count", "Board", "Rule"):
                self.warnings.append("unused key %r" % key)
        if not all(isinstance(r, str) for r in data["Rule"]):
            raise ValueError("Rule must be a list of texts")
        self.moves = data["Count"]
        self.rules = data["Rule"]
        self.cells = [c.strip() for c in data["Board"].split(",")]
        self.deploy = place_codes(self.cells)
        self.grid = {}
        for x in range(COLS):
            for y in range(ROWS):
                kind = "Normal"
                for c in self.deploy.get((x, y), []):
                    k = grid_kind(c)
                    if k:
                        kind = k
                        break
                if kind == "Normal" and y in (0, ROWS - 1):
                    kind = "SpaceNoThrough"
                self.grid[(x, y)] = kind
        self.walls = {}
        for idx, codes in self.deploy.items():
            sides = [WALL_SIDES[c] for c in codes if c in WALL_SIDES]
            if sides:
                self.walls[idx] = sides
        self.blocked = build_blocks(self.walls)

    def codes(self, idx):
        return self.deploy.get(idx, [])

    def main_codes(self, idx):
        return [c for c in self.codes(idx) if c in PIECE_CODES and not PIECE_CODES[c][2]]

    def overlay_codes(self, idx):
        return [c for c in self.codes(idx) if c in PIECE_CODES and PIECE_CODES[c][2]]

    def is_blocked(self, a, b):
        return (a, b) in self.blocked

    def warp_pairs(self):
        """warp id -> {'in': [indices], 'out': [indices]}"""
        pairs = {}
        for idx, codes in self.deploy.items():
            if codes and is_warp(codes[0]):
                wid = (codes[0] - 200) // 2
                pairs.setdefault(wid, {"in": [], "out": []})["in" if codes[0] % 2 else "out"].append(idx)
        return pairs


def build_blocks(walls):
    """Blocked cell pairs, both ways, with the corner rules of the wall manager."""
    blocked = set()

    def block(a, b):
        blocked.add((a, b))
        blocked.add((b, a))

    def add(a, v):
        return (a[0] + v[0], a[1] + v[1])

    step = {"Right": (1, 0), "Left": (-1, 0), "Up": (0, 1), "Down": (0, -1)}
    for x in range(COLS):
        for y in range(ROWS):
            for side in walls.get((x, y), []):
                start = (x, y)
                to = add(start, step[side])
                if side in ("Up", "Down"):
                    A, B = (1, 0), (-1, 0)
                else:
                    A, B = (0, 1), (0, -1)
                block(start, to)
                if (add(start, A), add(to, A)) in blocked:
                    block(start, add(to, A))
                    block(add(start, A), to)
                if (add(start, B), add(to, B)) in blocked:
                    block(start, add(to, B))
                    block(add(start, B), to)
                if (start, add(start, A)) in blocked:
                    block(start, add(to, A))
                if (start, add(start, B)) in blocked:
                    block(start, add(to, B))
                if (to, add(to, A)) in blocked:
                    block(add(start, A), to)
                if (to, add(to, B)) in blocked:
                    block(add(start, B), to)
    return blocked


def statue_cells(code, x, y):
    """Cells a statue anchored at (x, y) covers."""
    shape, d = STATUE_SHAPES[code]
    if shape == "2x1":
        off = {"Left": [(0, 0), (-1, 0)], "Right": [(0, 0), (1, 0)],
               "Up": [(0, 0), (0, 1)], "Down": [(0, 0), (0, -1)]}[d]
        return [(x + a, y + b) for a, b in off]
    if shape == "2x3":
        cols, rows = {"Left": (range(x - 2, x + 1), range(y - 1, y + 1)),
                      "Right": (range(x, x + 3), range(y - 1, y + 1)),
                      "Up": (range(x, x + 2), range(y, y + 3)),
                      "Down": (range(x - 1, x + 1), range(y - 2, y + 1))}[d]
    else:
        cols, rows = {"Left": (range(x - 4, x + 1), range(y - 2, y + 1)),
                      "Right": (range(x, x + 5), range(y - 2, y + 1)),
                      "Up": (range(x, x + 3), range(y, y + 5)),
                      "Down": (range(x - 2, x + 1), range(y - 4, y + 1))}[d]
    return [(a, b) for a in cols for b in rows]
