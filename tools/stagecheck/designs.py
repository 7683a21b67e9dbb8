"""The stage designs: main stages 1-40, event stages, hard-mode stages and feature stages.

Boards are drawn top row first (see stagegen.py for the tokens). The pause and scoop
buttons cover columns 0-2 and 8 of the bottom frame row: a warp entrance in those columns
sits a row up, on the board (the checker warns otherwise). The main stages bring in one new
kind at a time, in the order of the island's areas:

    1-4   harbour      plain pieces, board shapes, a score mission
    5-8   beach        charts (1, then 2 and 3 hit points), placed bombs
    9-12  lighthouse   walls, see-through holes, born points of the stage's own
    13-16 market       small rocks, rocks, keys and key holes, late keys
    17-20 orchard      apples, treasure rocks, blue apples
    21-24 forest path  big rocks, warps, level-2 charts
    25-28 hot spring   ground and statues (small, middle, large), level-3 charts
    29-32 windmill     warp wheels, fixed cells and space pieces, late keys behind walls
    33-36 flower field flower beds and red pieces, collaboration statues
    37-40 cape         everything together

The "difficult" stages of the master data (10, 14, 20, 27, 30, 35, 40) are the area's
hardest. Event stages use the event's own board shapes; hard-mode stages (files 201-210)
are tighter mixes. Feature stages (900-919) show the cell codes one family at a time for
testers; they have no master row.
"""

STAGES = {}


def stage(sid, title, moves, rules, board):
    assert sid not in STAGES, sid
    STAGES[sid] = {"title": title, "moves": moves, "rules": rules, "board": board}


# --- harbour: plain pieces ------------------------------------------------------------

# The first board is drawn piece by piece for its guide (master row 17), which lights up
# columns 3-5 of rows 6 and 5 (the 4th and 5th lines below) with its arrow pointing down at
# the middle top cell: moving that green piece down brings the pink one up between two pinks.
# It is the only move on the board, so the hint shows the same one, and no line of three is
# there before it. After it the board keeps moves whatever comes in on top. Colours 1-5
# only, as the refills.
stage(1, "港 その1: first matches", 20, ["R_Delete:3:12"], """
2 3 1 3 4 1 4 2 3
4 3 5 2 5 2 1 5 1
1 1 4 2 5 2 3 4 3
1 1 5 3 4 3 1 4 4
4 4 2 1 3 4 2 5 2
5 3 3 1 1 5 3 1 3
1 4 2 5 4 2 5 2 3
4 3 5 3 4 2 4 5 4
3 1 1 2 5 5 4 3 4
""")

stage(2, "港 その2: two colours", 23, ["R_Delete:_1:15", "R_Delete:_2:15"], """
# . . . . . . . #
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
# . . . . . . . #
""")

stage(3, "港 その3: the boat", 22, ["R_Delete:_1:18", "R_Delete:_2:18"], """
# # # . . . # # #
# # # . . . # # #
# # . . . . . # #
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
# . . . . . . . #
# # . . . . . # #
# # # . . . # # #
""")

stage(4, "港 その4: the pier, a score", 24, ["R_Socre:0:150"], """
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . # # # . . .
. . . . # . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
""")

# --- beach: charts ---------------------------------------------------------------------

stage(5, "砂浜 その1: the first charts", 28, ["R_Delete:30:9"], """
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . c1 c1 c1 . . .
. . . c1 c1 c1 . . .
. . . c1 c1 c1 . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
""")

stage(6, "砂浜 その2: two sand banks", 26, ["R_Delete:30:10"], """
# . . . . . . . #
. . . . . . . . .
. c1 c1 . . . c1 c1 .
. c1 c1 . . . c1 c1 .
. c1 c1 . . . c1 c1 .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
# . . . . . . . #
""")

stage(7, "砂浜 その3: deeper sand", 32, ["R_Delete:30:11"], """
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
c2 c2 c2 c2 c2 c2 c2 c2 c2
. . . . . . . . .
. . c1 c1 c1 c1 c1 . .
. . . . . . . . .
. . . . . . . . .
""")

stage(8, "砂浜 その4: shells that blast", 25, ["R_Delete:30:15", "R_Delete:_1:15"], """
. . . . . . . . .
. bL . . c1 . . bL .
. . . c1 c2 c1 . . .
. . c1 c1 . c1 c1 . .
. c1 c2 . . . c2 c1 .
. . c1 c1 . c1 c1 . .
. . . c1 c2 c1 . . .
. bL . . c1 . . bL .
. . . . . . . . .
""")

# --- lighthouse: walls, holes, born points ---------------------------------------------

stage(9, "灯台 その1: the tower wall", 25, ["R_Delete:_1:18", "R_Delete:_2:18"], """
. . . . .+wL . . . .
. . . . .+wL . . . .
. . . . .+wL . . . .
. . . . .+wL . . . .
. . . . . . . . .
. . . . . . . . .
. . .+wU .+wU . . .+wU .+wU .
. . . . . . . . .
. . . . . . . . .
""")

stage(10, "灯台 その2: the lamp room", 31, ["R_Delete:30:15"], """
. . . . . . . . .
. c1 . . . . . c1 .
. . . . . . . . .
c1 . . c2+wL c2 c2+wR . . c1
. . . c2+wL c3 c2+wR . . .
c1 . . c2+wL+wD c2 c2+wR+wD . . c1
. . . . . . . . .
. c1 . . . . . c1 .
. . . . . . . . .
""")

stage(11, "灯台 その3: the stairwell", 26, ["R_Delete:_1:18", "R_Delete:_2:18"], """
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
o o . o o o . o o
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
""")

stage(12, "灯台 その4: five lamps", 27, ["R_Delete:30:16"], """
v # v # v # v # v
. # . # . # . # .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. c1 c1 c1 . c1 c1 c1 .
. c1 c1 c1 . c1 c1 c1 .
. c1 c1 c1 . c1 c1 c1 .
. . . . . . . . .
""")

# --- market: small rocks, rocks, keys --------------------------------------------------

stage(13, "市場 その1: crates on the stalls", 22, ["R_Delete:_1:20", "R_Delete:_2:20"], """
. . . . . . . . .
. . . . . . . . .
. . s . . . s . .
. s . s . s . s .
. . s . . . s . .
. . . . . . . . .
. s . . s . . s .
. . . . . . . . .
. . . . . . . . .
""")

stage(14, "市場 その2: the stone wall", 28, ["R_Delete:30:11"], """
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. r1 r2 r1 r2 r1 r2 r1 .
. . . . . . . . .
. c1 c1 c1 . c1 c1 c1 .
. c1 c1 c1 . c1 c1 c1 .
. . . . . . . . .
""")

stage(15, "市場 その3: coconuts", 34, ["R_Delete:110:2", "R_Delete:_1:15"], """
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . K . . K . . .
H H H H H H H H H
""")

# Two rows of key holes: a late key that lands in a quiet column still has one row less to
# go, which keeps the plays from running long.
stage(16, "市場 その4: more coconuts later", 35, ["R_Delete:110:2"], """
. . . . . . . . .
. K2 . . . . . K3 .
. . . . . . . . .
. . . s . s . . .
. . . . . . . . .
. . . s . s . . .
. . . . K . . . .
H H H H H H H H H
H H H H H H H H H
""")

# --- orchard: apples, treasure rocks, blue apples --------------------------------------

stage(17, "果樹園 その1: apples", 9, ["R_Delete:_1:30", "R_Delete:_2:30"], """
. . . . . . . . .
. . . . . . . . .
. a3 . . . . . a3 .
. . . . . . . . .
. . . . a2 . . . .
. . . . . . . . .
. a3 . . . . . a3 .
. . . . . . . . .
. . . . . . . . .
""")

stage(18, "果樹園 その2: treasure in the rocks", 20, ["R_Delete:_1:35", "R_Delete:_2:35"], """
. . . . . . . . .
. . . . . . . . .
. . r1 . . . r1 . .
. r1 t1 r1 . r1 t2 r1 .
. . r1 . . . r1 . .
. . . . . . . . .
. . . . r2 . . . .
. . . r1 t2 r1 . . .
. . . . . . . . .
""")

stage(19, "果樹園 その3: blue apples", 32, ["R_Delete:30:13"], """
. . . . . . . . .
. b1 . . b3 . . b2 .
. . . . . . . . .
. . c1 c1 c1 c1 c1 . .
. . c1 . b5 . c1 . .
. . c1 c1 c1 c1 c1 . .
. . . c1 c1 c1 . . .
. b4 . . . . . b2 .
. . . . . . . . .
""")

stage(20, "果樹園 その4: the old orchard", 23, ["R_Delete:30:11", "R_Delete:_1:20"], """
# . . . . . . . #
. . r1 . a2 . r1 . .
. r1 c2 r1 . r1 c2 r1 .
. c2 c1 c2 . c2 c1 c2 .
. . . . r2 . . . .
. c1 . r2 . r2 . c1 .
. c1 . . . . . c1 .
. . . . . . . . .
# . . . . . . . #
""")

# --- forest path: big rocks, warps, level-2 charts -------------------------------------

stage(21, "森の小道 その1: old stumps", 26, ["R_Delete:_1:25", "R_Delete:_2:25"], """
. . . . . . . . .
. . . . . . . . .
. BR . . . . . BR .
. bX . . . . . bX .
. . . . . . . . .
. . . . BR . . . .
. . . . bX . . . .
. . BR . . . BR . .
. . . . . . . . .
""")

# The paths on the two sides of the logs meet in the three rows under them, so the side with
# the charts, fed only through the logs, cannot stand still without a move.
stage(22, "森の小道 その2: the hollow logs", 31, ["R_Delete:30:11"], """
Out3 Out2 Out1 Out0 -    -    -    -    -
.    .    .    .    #    .    .    .    .
.    .    .    .    #    .    .    .    .
.    .    .    .    #    .    .    .    .
.    .    .    .    #    .    .    .    .
.    .    .    .    #    .    .    .    .
c1   c1   c1   c1   #    .    .    .    .
c1   c1   c1   c1   .    .    .    .    .
c1   c1   c1   c1   .    .    .    .    .
.    .    .    .    .    .    .    .    In0
-    -    -    -    -    In3  In2  In1  -
""")

# The stream runs out two rows above the bottom, where the banks meet.
stage(23, "森の小道 その3: across the stream", 31, ["R_Delete:30:12"], """
Out4 Out5 Out6 Out2 - -    -   -   -
.    .    .    .    # .    .   .   .
.    .    .    .    # .    .   .   .
.    c1   c1   .    # .    c1  c1  .
.    .    .    .    # .    .   .   .
.    .    .    .    # .    .   .   .
.    c1   c1   .    # .    c1  c1  .
.    c1   c1   .+wU # .+wU c1  c1  .
.    .    .    .    . .    .   .   .
.    .    .    .    . .    .   .   In2
-    -    -    -    - In4  In5 In6 -
""")

stage(24, "森の小道 その4: golden leaves", 35, ["R_Delete:30:7", "R_Delete:40:9"], """
. . . . . . . . .
. . . . cO . . . .
. . cO . . . cO . .
. . . c1 cO c1 . . .
. cO c1 cO c1 cO c1 cO .
. . . c1 cO c1 . . .
. . cO . . . cO . .
. . . . cO . . . .
. . . . . . . . .
""")

# --- hot spring: ground and statues, level-3 charts ------------------------------------

stage(25, "温泉 その1: something under the sand", 27, ["R_Delete:401:3"], """
.  .      .  .  .      .  .  .      .
.  .      .  .  .      .  .  .      .
.  .      .  .  .      .  .  .      .
.  .      .  .  .      .  .  .      .
g1 g1     g1 g1 g1+404 g1 g1 g1     g1
g1 g1     g1+404 g1 g1     g1 g1+404 g1 g1
g1 g1     g1 g1 g1     g1 g1 g1     g1
.  .      .  .  .      .  .  .      .
.  .      .  .  .      .  .  .      .
""")

stage(26, "温泉 その2: deeper stones", 34, ["R_Delete:401:3"], """
.  .  .      .  .      .  .  .      .
.  .  .      .  .      .  .  .      .
g1 g1 g1     g1 g1     g1 g1 g1     g1
g2 g2 g2+414 g1 g1     g1 g1 g1+414 g1
g2 g2 g2     g1 g1     g1 g1 g1     g1
g2 g2 g2     g1 g1+404 g1 g1 g1     g1
g1 g1 g1     g1 g1     g1 g1 g1     g1
.  .  .      .  .      .  .  .      .
.  .  .      .  .      .  .  .      .
""")

stage(27, "温泉 その3: the great stone", 33, ["R_Delete:401:3"], """
.  .  .      .  .  .      .      .  .
.  .  .      .  .  .      .      .  .
g1 g1 g1     g2 g2 g2     g1     g1 g1
g1 g1 g1     g2 g2 g2+424 g1     g1 g1
g1 g1 g1     g2 g2 g2     g1     g1 g1
g1 g1 g1     g1 g1 g1     g1     g1 g1
g1 g1 g1+403 g1 g1 g1     g1+403 g1 g1
g1 g1 g1     g1 g1 g1     g1     g1 g1
.  .  .      .  .  .      .      .  .
""")

stage(28, "温泉 その4: three colours of steam", 46, ["R_Delete:30:8", "R_Delete:40:6", "R_Delete:45:4"], """
. . .     .     .  .     .     . .
. . .     .     .  .     .     . .
. . c1+cO .     .  .     c1+cO . .
. . .     c1+cB .  c1+cB .     . .
. . cB    .     cO .     cB    . .
. . .     c1+cB .  c1+cB .     . .
. . c1+cO .     .  .     c1+cO . .
. . .     .     cO .     .     . .
. . .     .     .  .     .     . .
""")

# --- windmill: warp wheels, fixed cells, late keys -------------------------------------

# The wheel (row 5) takes the pieces down into the charts; two sails (warps 4 and 5) lift
# the pieces of columns 1 and 7 from the bottom back to the top, and column 4 runs straight
# through. Without them the part under the wheel changed only by its own matches and could
# stand still with no move for the rest of the play.
stage(29, "風車 その1: the windmill", 16, ["R_Delete:30:8"], """
-   Out4 -   -    -  -    -   Out5 -
.   .    .   .    .  .    .   .    .
.   .    .   .    .  .    .   .    .
.   .    .   .    .  .    .   .    .
.   .    .   .    .  .    .   .    .
In0 Out2 In1 Out3 .  Out0 In2 Out1 In3
#   .    #   .    .  .    #   .    #
.   c1   c1  c1   .  c1   c1  c1   .
.   c1   c1  .    .  .    c1  c1   .
.   In4  c1  .    .  .    c1  In5  .
-   -    -   -    -  -    -   -    -
""")

# The race ends three rows above the bottom, where the two sides meet (see the hollow logs).
stage(30, "風車 その2: the mill race", 24, ["R_Delete:30:10"], """
Out3 Out2 Out1 Out0 - -   -    -    -
.    .    .    .    # .   .    .    .
.    .    r1   .    # .   .    .    .
r1   .    .    .    # .   .    .    .
c1   c1   .    c1   # .   .+wU .+wU .
c1   c1   c1   c1   # .   .    .    .
c2   c2   c2   c2   # .   .    .    .
c2   c2   c2   r1   . .   .    .    .
c2   c2   c2   c2   . .   .    .    .
.    .    .    .    . .   .    .    In0
-    -    -    -    - In3 In2  In1  -
""")

stage(31, "風車 その3: millstones", 24, ["R_Delete:_1:25", "R_Delete:_2:25"], """
. .    . . . . . .    .
. .    . . . . . .    .
. P+bX . . U . . P+bX .
. .    . . U . . .    .
. .    . . . . . .    .
T T    T . . . T T    T
. .    . . . . . .    .
. P+bX . . . . . P+bX .
. .    . . . . . .    .
""")

stage(32, "風車 その4: down the chutes", 38, ["R_Delete:110:2", "R_Delete:_1:15"], """
. .  .    . . . .    .  .
. K2 .    . . . .    K3 .
. .  .    . . . K    .  .
. .  .    . . . .    .  .
. .  .+wR . . . .+wL .  .
. .  .+wR . . . .+wL .  .
. .  .+wR . . . .+wL .  .
. .  .+wR . . . .+wL .  .
H H  H+wR H H H H+wL H  H
""")

# --- flower field: flower beds, collaboration statues ----------------------------------

stage(33, "花畑 その1: the flower beds", 33, ["R_Delete:6:8"], """
. . . . . . . . .
. . . 6 6 . . . .
. . . . . 6 . . .
. . . . . . . . .
. . . . . . . . .
. . F . . . F . .
. . . . . . . . .
. . . 6 . . . . .
. . . . 6 6 . . .
""")

stage(34, "花畑 その2: beds among the charts", 28, ["R_Delete:30:16", "R_Delete:6:3"], """
. . . . . . . . .
. c1 c1 . . . c1 c1 .
. c1 c1 . . . c1 c1 .
. . . c1 . c1 . . .
. . . . F . . . .
. . . c1 . c1 . . .
. c1 c1 . . . c1 c1 .
. c1 c1 . . . c1 c1 .
. . . . . . . . .
""")

stage(35, "花畑 その3: the walled garden", 39, ["R_Delete:6:5", "R_Delete:30:8"], """
. .  . .  . .  . .  .
. .  s .  . .  s .  .
. s  F s  . s  F s  .
. .  s .  . .  s .  .
. .  . .  . .  . .  .
. c1 . c1 . c1 . c1 .
. r1 . r1 . r1 . r1 .
. c1 . c1 . c1 . c1 .
. c1 . .  . .  . c1 .
""")

stage(36, "花畑 その4: friends in the field", 34, ["R_Delete:501:3"], """
.  .      .  .  .  .  .      .  .
.  .      .  .  .  .  .      .  .
g1 g1+502 g1 g1 g1 g1 g1+502 g1 g1
g1 g1     g1 g1 g1 g1 g1     g1 g1
g2 g2     g2 g2 g2 g2 g2     g2 g2
g2 g2+512 g2 g2 g1 g1 g1     g1 g1
g2 g2     g2 g2 g1 g1 g1     g1 g1
.  .      .  .  .  .  .      .  .
.  .      .  .  .  .  .      .  .
""")

# --- cape: everything together ---------------------------------------------------------

# The bay's water reaches halfway down: below it the two shores are one board. Split all
# the way, the side with the key holes is fed only through the warps, which move only when
# that side deletes, and a four-wide side soon has no move left and stands still for good.
# Two rows of key holes, so that the key from the far shore has a row less to go. The
# entrance of column 8 sits a row up, clear of the scoop button.
stage(37, "岬 その1: coconuts across the bay", 27, ["R_Delete:110:2", "R_Delete:_1:20"], """
Out3 Out2 Out1 Out0 - -   -   -   -
.    .    .    .    # .   .   .   .
.    .    .    .    # .   .   .   .
.    .    .    bL   # .   .   .   .
.    .    .    .    # .   .   .   .
.    .    .    .    . .   .   .   .
.    .    K    .    . .   .   .   .
bL   .    .    .    . .   .   .   .
H    H    H    H    . .   .   K   .
H    H    H    H    . .   .   .   In0
-    -    -    -    - In3 In2 In1 -
""")

stage(38, "岬 その2: the rocky shore", 22, ["R_Delete:_1:50", "R_Delete:_2:50", "R_Delete:_3:50"], """
. .  . .  . .  . .  .
. r3 . .  . .  . r3 .
. .  . r2 . r2 . .  .
. .  . .  . .  . .  .
. BR . bW . bW . BR .
. .  . .  . .  . .  .
. .  . t2 . r2 . .  .
. r2 . .  . .  . r2 .
. .  . .  . .  . .  .
""")

stage(39, "岬 その3: the lighthouse stairs", 31, ["R_Delete:30:4", "R_Delete:40:6"], """
. .  .     .     . .     .     .  .
. cO .     .     . .     .     cO .
. .  c1+cO .     . .     c1+cO .  .
o o  o     .+wR  . .+wL  o     o  o
. .  .     c1+cO . c1+cO .     .  .
. .  .     .+wR  . .+wL  .     .  .
o o  o     .     . .     o     o  o
. .  .     cO    . cO    .     .  .
. .  .     .     . .     .     .  .
""")

stage(40, "岬 その4: the cape's treasure", 27, ["R_Delete:401:2", "R_Delete:30:10", "R_Delete:110:1"], """
.  .      .  .  .  .  .      .  .
.  c1     .  .  .  .  .      c1 .
.  .      c1 BR .  BR c1     .  .
.  .      .  .  .  .  .      .  .
g1 g1+404 g1 c1 .  c1 g1     g1+404 g1
g1 g1     g1 .  .  .  g1     g1 g1
g1 g1     g1 c1 K  c1 g1     g1 g1
.  .      .  c1 H  c1 .      .  .
.  .      .  H  H  H  .      .  .
""")

# --- event 100 "星降る浜辺": star-shaped boards (files 3 + event 100 + stage 0001..0005) ---

STAR = """
# # # # .  # # # #
# # # . .  . # # #
. . . . .  . . . .
# . . . .  . . . #
# # . . .  . . # #
# # . . .  . . # #
# . . . #  . . . #
. . . # #  # . . .
. . . # #  # . . .
"""


def star(fill):
    """The star board with some of its cells replaced: {(x, y): token}."""
    rows = [r.split() for r in STAR.strip().splitlines()]
    for (x, y), tok in fill.items():
        assert rows[9 - y][x] != "#", (x, y)
        rows[9 - y][x] = tok
    return "\n".join(" ".join(r) for r in rows)


stage(31000001, "星降る浜辺 1", 26, ["R_Delete:_1:20", "R_Delete:_2:20"], star({}))

stage(31000002, "星降る浜辺 2", 41, ["R_Delete:30:10"], star({
    (4, 9): "c1", (4, 8): "c1", (2, 7): "c1", (1, 7): "c1", (7, 7): "c1", (6, 7): "c1",
    (4, 5): "c2", (3, 5): "c1", (5, 5): "c1", (1, 2): "c1", (1, 1): "c1", (7, 2): "c1", (7, 1): "c1",
    (4, 4): "c1"}))

stage(31000003, "星降る浜辺 3", 33, ["R_Delete:_1:20", "R_Delete:_2:20", "R_Delete:_3:20"], star({
    (3, 7): "s", (5, 7): "s", (2, 6): "s", (6, 6): "s", (4, 5): "a3", (2, 4): "s", (6, 4): "s",
    (1, 2): "s", (7, 2): "s"}))

stage(31000004, "星降る浜辺 4", 24, ["R_Delete:30:9", "R_Delete:_1:15"], """
-    -   -   -   -    -   -   -    -
#    #   #   #   .    #   #   #    #
#    #   #   .   .    .   #   #    #
.    .   .   .   .    .   .   .    .
#    .   .   c1  c1   c1  .   .    #
#    In0 .   c1  c2   c1  .   In1  #
#    #   .   c1  c1   c1  .   #    #
Out0 .   .   .   #    .   .   .    Out1
.    .   .   #   #    #   .   .    .
.    .   .   #   #    #   .   .    .
-    -   -   -   -    -   -   -    -
""")

stage(31000005, "星降る浜辺 5", 40, ["R_Delete:401:2", "R_Delete:30:7"], star({
    (4, 8): "c1", (3, 8): "c1", (5, 8): "c1",
    (2, 7): "c1", (6, 7): "c1", (1, 7): "c1", (7, 7): "c1",
    (2, 5): "g1+404", (2, 4): "g1", (6, 5): "g1+404", (6, 4): "g1",
    (3, 5): "g1", (5, 5): "g1", (3, 4): "g1", (5, 4): "g1", (4, 5): "g2", (4, 4): "g2",
    (1, 1): "c1", (7, 1): "c1"}))

# --- event 101 "月夜のお茶会": tea-party boards (files 3 + event 101 + stage 0001..0005) ---

stage(31010001, "月夜のお茶会 1", 22, ["R_Delete:_1:20", "R_Delete:_2:20"], """
. . . . . . . . .
. . . . . . . . .
# . . . . . . . #
. . . . . . . . .
. . . . . . . # .
. . . . . . . # .
# . . . . . . . .
# # . . . . . # #
# # # . . . # # #
""")

stage(31010002, "月夜のお茶会 2", 31, ["R_Delete:110:2", "R_Delete:_1:15"], """
. . . . . . . . .
. . . . . . . . .
# . . . . . . . #
. . . . . . . . .
. . . . . . . # .
. . . . . . . # .
# . K . . . K . .
# # H . . . H # #
# # # H H H # # #
""")

stage(31010003, "月夜のお茶会 3", 28, ["R_Delete:6:9"], """
. . . . . . . . .
. . 6 6 . . . . .
# . . . 6 . . . #
. . . . . . . . .
. F . . . F . # .
. . . . . . . # .
# . . . 6 . . . .
# # . 6 . 6 . # #
# # # . . . # # #
""")

stage(31010004, "月夜のお茶会 4", 22, ["R_Delete:_1:20", "R_Delete:_2:20", "R_Delete:_3:20"], """
. . .  . .  . .  . .
. s .  s .  s .  s .
# . .  . .  . .  . #
. . s  . r1 . s  . .
. . .  . .  . .  # .
. . r1 . s  . r1 # .
# . .  . .  . .  . .
# # .  s .  s .  # #
# # #  . .  . #  # #
""")

stage(31010005, "月夜のお茶会 5", 32, ["R_Delete:30:10", "R_Delete:40:7"], """
. .  .     .     .  .     .     . .
. .  .     .     .  .     .     . .
# .  c1+cO .     .  .     c1+cO . #
. .  .     c1    BR c1    .     . .
. cO .     .     bX .     .     # .
. .  .     c1    .  c1    .     # .
# .  c1+cO .     .  .     c1+cO . .
# #  .     c1+cO .  c1+cO .     # #
# #  #     .     .  .     #     # #
""")

# --- hard mode (files 201-210, for hard stages 1-10) ------------------------------------

stage(201, "ハード 1", 21, ["R_Delete:_1:25", "R_Delete:_2:25", "R_Delete:_3:25"], """
# . . . . . . . #
. . . . . . . . .
. . . . . . . . .
. . . . # . . . .
. . . # # # . . .
. . . . # . . . .
. . . . . . . . .
. . . . . . . . .
# . . . . . . . #
""")

stage(202, "ハード 2", 31, ["R_Delete:30:25"], """
. . .  .  .  .  .  . .
. . .  .  .  .  .  . .
. . c2 c2 c2 c2 c2 . .
. . c2 c2 c2 c2 c2 . .
. . c2 c2 c3 c2 c2 . .
. . c2 c2 c2 c2 c2 . .
. . c2 c2 c2 c2 c2 . .
. . .  .  .  .  .  . .
. . .  .  .  .  .  . .
""")

stage(203, "ハード 3", 26, ["R_Delete:30:16"], """
.  .     .  .     .  .     .  .     .
.  c1+wR .  c1+wR .  c1+wR .  c1+wR .
.  .     .  .     .  .     .  .     .
c1 .+wU  c1 .+wU  c1 .+wU  c1 .+wU  c1
.  .     .  .     .  .     .  .     .
.  c1+wR .  c1+wR .  c1+wR .  c1+wR .
.  .     .  .     .  .     .  .     .
c1 .     c1 .     c1 .     c1 .     c1
.  .     .  .     .  .     .  .     .
""")

stage(204, "ハード 4", 21, ["R_Delete:_1:25", "R_Delete:_2:25"], """
.  .  .  .  .  .  .  .  .
.  .  .  .  .  .  .  .  .
r2 r3 r2 .  .  .  r2 r3 r2
.  .  .  .  .  .  .  .  .
.  .  .  r2 r3 r2 .  .  .
.  .  .  .  .  .  .  .  .
r1 r2 r1 .  .  .  r1 r2 r1
.  .  .  .  t2 .  .  .  .
.  .  .  .  .  .  .  .  .
""")

# Two rows of key holes: the late keys land anywhere, and every column has a small rock.
stage(205, "ハード 5", 30, ["R_Delete:110:3", "R_Delete:_1:20"], """
. .  . . . . . .  .
. K2 . . . . . K3 .
. s  . s K s . s  .
. .  . . . . . .  .
s .  s . s . s .  s
. .  . . . . . .  .
. s  . s . s . s  .
H H  H H H H H H  H
H H  H H H H H H  H
""")

# The wall goes halfway down: the right side, fed only through the warps, meets the left
# below it and so never stands still.
stage(206, "ハード 6", 33, ["R_Delete:30:14"], """
-   -   -   - - - Out4 Out5 Out6
.   .   .   . # . .    .    .
.   .   .   . # . .    .    .
.   c1  c1  . # . c1   c1   .
.   c1  c1  . # . c1   c1   .
.   .   .   . . . .    .    .
.   c1  c1  . . . c1   c1   .
.   c1  c1  . . . c1   c1   .
.   .   .   . . . .    .    .
In4 In5 In6 . . . .    .    .
-   -   -   - - - -    -    -
""")

stage(207, "ハード 7", 32, ["R_Delete:401:3"], """
.  .  .      .  .  .      .  .      .
g1 g1 g1     g1 g1 g1     g1 g1     g1
g2 g2 g2+414 g2 g2 g2+414 g2 g2     g2
g2 g2 g2     g2 g2 g2     g2 g2     g2
g2 g2 g2     g2 g2 g2     g2 g2+414 g2
g1 g1 g1     g1 g1 g1     g2 g2     g2
g1 g1 g1     g1 g1 g1     g2 g2     g2
g1 g1 g1     g1 g1 g1     g1 g1     g1
.  .  .      .  .  .      .  .      .
""")

stage(208, "ハード 8", 56, ["R_Delete:30:10", "R_Delete:40:9", "R_Delete:45:5"], """
. .     . .  .     .  . .     .
. c1+cO . .  c1+cB .  . c1+cO .
. .     . .  .     .  . .     .
. c1+cB . cO .     cO . c1+cB .
. .     . .  cB    .  . .     .
. c1+cB . cO .     cO . c1+cB .
. .     . .  .     .  . .     .
. c1+cO . .  c1+cO .  . c1+cO .
. .     . .  .     .  . .     .
""")

stage(209, "ハード 9", 29, ["R_Delete:6:12"], """
. . . . . . . . .
. s . . . . . s .
. . F . . . F . .
. . . s . s . . .
. . . . F . . . .
. . . s . s . . .
. . F . . . F . .
. s . . . . . s .
. . . . . . . . .
""")

# The keys stand over the middle columns, which lead straight down to the key holes.
stage(210, "ハード 10", 52, ["R_Delete:401:2", "R_Delete:30:10", "R_Delete:110:2"], """
.  .      .  .  .  .  .  .      .
.  c2     .  K  BR K  .  c2     .
.  .      c2 .  .  .  c2 .      .
g2 g2+404 g2 c1 bX c1 g2 g2+404 g2
g2 g2     g2 .  .  .  g2 g2     g2
.  .      .  c1 r2 c1 .  .      .
.  c2     .  .  .  .  .  c2     .
.  .      s  .  .  .  s  .      .
.  .      .  H  H  H  .  .      .
""")

# --- feature stages for testers (900-918; no master rows) -----------------------------

stage(900, "feature: showcase (walls, warps, holes, born points, gimmicks)", 50, ["R_Delete:30:3", "R_Delete:110:1", "R_Delete:401:1"], """
-    -    -    -    -    -    -    -    Out0
v    v    v    v    v    v    v    v    .
.    c1   .    .+wR .    .    r1   .    .
.    .    s    .    .    #    .    .    .
a3   .    .    .    o    .    .    BR   .
.    .    bX   .    o    .    c2   .    .
.    .    .+wU .+wU .    .    .    .    .
c3   .    K    .    .    b2   c1   .    .
.    g1+404 .  .    T    .    .    F    .
In0  g1   H    U    H    H    H    H    .
-    -    -    -    -    -    -    -    -
""")

stage(901, "feature: the six colours (every cell set, no shuffle)", 30,
      ["R_Delete:1:10", "R_Delete:6:6"], """
4 5 1 3 4 3 1 3 1
1 6 3 6 2 2 4 4 6
3 2 3 4 1 6 4 5 5
2 6 1 1 5 4 6 2 6
3 4 1 5 2 2 5 4 3
3 3 5 6 6 3 4 6 2
4 4 6 6 4 1 2 6 2
1 2 5 4 5 2 4 3 5
4 2 5 2 2 1 2 3 5
""")

stage(902, "feature: walls on every side, corners and lines", 30, ["R_Delete:_1:30"], """
.    .    .     .    .     .    .     .    .
.    .+wR .     .    .+wD  .    .     .+wL .
.    .    .     .    .     .    .     .    .
.    .    .+wU  .+wU .     .    .     .    .
.    .    .     .    .     .    .+wR  .    .
.    .+wD .     .    .     .    .+wR  .    .
.    .    .     .    .+wR+wU .  .     .    .
.    .    .+wL  .    .     .    .     .    .
.    .    .     .    .     .    .     .    .
""")

# The seven colours in three chains of two warps and one single. Columns 0 and 8 pass their
# pieces into the lower halves of columns 3 and 5 and on to the tops of columns 1 and 7; the
# upper half of column 3 passes through column 4 to column 2, that of column 5 to column 6.
# One chain through every other column (0, 2, 4, 6, 8) moved five columns at every fall and
# kept the last bonus going for minutes. No entrance lies under the pause or scoop button
# (columns 0-2 and 8 of the bottom frame row), and the move count keeps the last bonus short.
stage(903, "feature: the seven warp colours", 15, ["R_Delete:_1:30"], """
-   Out0 Out1 -    Out2 -    Out3 Out4 -
.   .    .    .    .    .    .    .    .
.   .    .    .    .    .    .    .    .
.   .    .    .    .    .    .    .    .
.   .    .    In2  .    In3  .    .    .
.   .    .    Out5 .    Out6 .    .    .
.   .    .    .    .    .    .    .    .
.   .    .    .    .    .    .    .    .
.   .    .    .    .    .    .    .    .
In5 .    .    .    .    .    .    .    In6
-   -    -    In0  In1  In4  -    -    -
""")

stage(904, "feature: holes and space pieces", 30, ["R_Delete:_1:30"], """
. . . . . . . . .
. . . . . . . . .
. # . . o . . T .
. # . . o . . T .
. . . . . . . . .
. . N N N . . . .
. . . . . U . . .
. . . . . . . . .
. . . . . . . . .
""")

stage(905, "feature: born points, fixed cells, plain codes", 30, ["R_Delete:_1:30"], """
v   v   v   v    #    v   v   v   v
.   .   .   230  #    230 .   .   .
.   .   .   .    #    .   .   .   .
.   P+3 .   .    v    .   .   P+5 .
.   .   .   .    .    .   .   .   .
.   .   .   230  230  230 .   .   .
.   .   .   .    P+bX .   .   .   .
.   .   .   .    .    .   .   .   .
.   .   .   .    .    .   .   .   .
""")

stage(906, "feature: charts of every level", 64, ["R_Delete:30:6", "R_Delete:40:6", "R_Delete:45:2"], """
.     .     .     .     .     .     .     .     .
.     c1+cO .     .     .     .     .     c1+cO .
.     .     .     .     .     .     .     .     .
.     .     .     .     c3+cO .     .     .     .
.     cB    .     .     cB    .     .     cB    .
.     .     .     .     c2+cO .     .     .     .
.     .     .     .     .     .     .     .     .
.     c1+cO .     .     .     .     .     c1+cO .
.     .     .     .     .     .     .     .     .
""")

stage(907, "feature: ground and the small and middle statues", 55, ["R_Delete:401:8"], """
g1 g1+401 .  g1+402 g1 .  g1     .  g1+404
.  .      .  .      .  .  g1+403 .  g1
g2 g2     g2+411 .  g2+412 g2 g2  .  .
g2 g2     g2     .  g2     g2 g2  .  .
.  .      .      .  .      .  .   g1 g1
g2 g2+414 .      .  .      .  .   g1 g1
g2 g2     .      .  .      .  .   g1+413 g1
g2 g2     .      .  .      .  .   .  .
.  .      .      .  .      .  .   .  .
""")

stage(908, "feature: the large statues, left and right", 56, ["R_Delete:401:2"], """
g1 g1 g1 g1 g1+421 . . . .
g1 g1 g1 g1 g1     . . . .
g1 g1 g1 g1 g1     . . . .
.  .  .  .  .      . . . .
.  .  .  .  g2+422 g2 g2 g2 g2
.  .  .  .  g2     g2 g2 g2 g2
.  .  .  .  g2     g2 g2 g2 g2
.  .  .  .  .      . . . .
.  .  .  .  .      . . . .
""")

stage(909, "feature: the large statues, up and down", 56, ["R_Delete:401:2"], """
.      .  .  .  .  .  g1 g1 g1+424
.      .  .  .  .  .  g1 g1 g1
.      .  .  .  .  .  g1 g1 g1
.      .  .  .  .  .  g1 g1 g1
g2     g2 g2 .  .  .  g1 g1 g1
g2     g2 g2 .  .  .  .  .  .
g2     g2 g2 .  .  .  .  .  .
g2     g2 g2 .  .  .  .  .  .
g2+423 g2 g2 .  .  .  .  .  .
""")

stage(910, "feature: collaboration statues, small and middle", 55, ["R_Delete:501:8"], """
g1 g1+501 .  g1+502 g1 .  g1     .  g1+504
.  .      .  .      .  .  g1+503 .  g1
g2 g2     g2+511 .  g2+512 g2 g2  .  .
g2 g2     g2     .  g2     g2 g2  .  .
.  .      .      .  .      .  .   g1 g1
g2 g2+514 .      .  .      .  .   g1 g1
g2 g2     .      .  .      .  .   g1+513 g1
g2 g2     .      .  .      .  .   .  .
.  .      .      .  .      .  .   .  .
""")

stage(911, "feature: large collaboration statues, left and right", 56, ["R_Delete:501:2"], """
g1 g1 g1 g1 g1+521 . . . .
g1 g1 g1 g1 g1     . . . .
g1 g1 g1 g1 g1     . . . .
.  .  .  .  .      . . . .
.  .  .  .  g2+522 g2 g2 g2 g2
.  .  .  .  g2     g2 g2 g2 g2
.  .  .  .  g2     g2 g2 g2 g2
.  .  .  .  .      . . . .
.  .  .  .  .      . . . .
""")

stage(912, "feature: large collaboration statues, up and down", 56, ["R_Delete:501:2"], """
.      .  .  .  .  .  g1 g1 g1+524
.      .  .  .  .  .  g1 g1 g1
.      .  .  .  .  .  g1 g1 g1
.      .  .  .  .  .  g1 g1 g1
g2     g2 g2 .  .  .  g1 g1 g1
g2     g2 g2 .  .  .  .  .  .
g2     g2 g2 .  .  .  .  .  .
g2     g2 g2 .  .  .  .  .  .
g2+523 g2 g2 .  .  .  .  .  .
""")

stage(913, "feature: rocks, treasure rocks, small rocks, big rocks", 30, ["R_Delete:_1:30"], """
. .  . .  . .  . .  .
. r1 . r2 . r3 . BR .
. .  . .  . .  . .  .
. t1 . t2 . t3 . BR .
. .  . .  . .  . .  .
. s  . s  . s  . s  .
. .  . .  . .  . .  .
. r1 s r2 . BR . t1 .
. .  . .  . .  . .  .
""")

stage(914, "feature: apples and blue apples", 20, ["R_Delete:_1:40"], """
. .  . .  . .  . .  .
. a1 . a2 . a3 . a4 .
. .  . .  . .  . .  .
. .  . .  a5 . . .  .
. .  . .  . .  . .  .
. b1 . b2 . b3 . b4 .
. .  . .  . .  . .  .
. .  . .  b5 . . .  .
. .  . .  . .  . .  .
""")

stage(915, "feature: keys and key holes", 40, ["R_Delete:110:3"], """
. . . . . . . . .
. K2 . . . . . K3 .
. . K . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
H H H H H H H H H
""")

stage(916, "feature: flower beds", 30, ["R_Delete:6:12"], """
. . . . . . . . .
. . . . . . . . .
. . F . . . F . .
. . . . . . . . .
. . . . F . . . .
. . . . . . . . .
. . F . . . F . .
. . . . . . . . .
. . . . . . . . .
""")

stage(917, "feature: placed bombs and bomb pairs", 30, ["R_Delete:_1:40"], """
. .  . .  . .  . .  .
. bC . bV . bH . bL .
. .  . .  . .  . .  .
. bW . bs . bX . .  .
. .  . .  . .  . .  .
. bV bH . bW bW . bX bX
. .  . .  . .  . .  .
. bC bV . bs bC . bL bW
. .  . .  . .  . .  .
""")

stage(918, "feature: pieces that come in later (keys, hearts, add-score cans)", 40, ["R_Delete:110:3"], """
# # # # # # # # #
# # # # # # # # #
. K2 . . HP . AS K3 .
. . . . . . . . .
. . . . . . . . .
. . . . . . . . .
. . K . . . . . .
H H H H H H H H H
H H H H H H H H H
""")
