#!/usr/bin/env python3
"""Writes the story's content: the speakers' portraits for the dialogue box
(assets/sprites/story/portraits.sprite), the characters' figures in the rooms
(assets/sprites/story/figures.sprite) and the story characters of chapters 1 to 7
(assets/templates/story/*.json), with their dialogues, the items they ask for and give.
Run it from the repository root after changing a table:

    python3 tools/make_story_assets.py

Each chapter has three characters: the warden at the start room's side, who asks for
something that lies in that room and gives something back; a wanderer placed in one of the
level's rooms by the room controller's story list (assets/scenes/Level.json); and the keeper
of the chapter's gate in the boss room, whose last words wake the boss (tools/
make_room_scenes.py places the warden and the keeper through their rooms' ChapterSpawn spots).
Together they tell one story: the keepers below took the discs, and with them the music.

Portraits are 20 x 20 pixels, drawn at twice that size in the box. They are built from a few
layers (shoulders, head, hair or hood, beard, eyes) and outlined where a shape meets the
transparent background, so that every face shares one look.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
SIZE = 20


# ---- portraits ---------------------------------------------------------------------------

def blank():
    return [["."] * SIZE for _ in range(SIZE)]


def fill(g, x0, y0, x1, y1, c, round_corners=False):
    """Fills x0..x1, y0..y1 (inclusive); with round_corners the four corner pixels stay."""
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            if round_corners and (x in (x0, x1)) and (y in (y0, y1)):
                continue
            if 0 <= x < SIZE and 0 <= y < SIZE:
                g[y][x] = c


def outline(g):
    """Darkens every transparent pixel that touches a drawn one (4-neighbours)."""
    edge = []
    for y in range(SIZE):
        for x in range(SIZE):
            if g[y][x] != ".":
                continue
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                nx, ny = x + dx, y + dy
                if 0 <= nx < SIZE and 0 <= ny < SIZE and g[ny][nx] not in (".", "k"):
                    edge.append((x, y))
                    break
    for x, y in edge:
        g[y][x] = "k"


def face(skin="p", shade="P", clothes="b", clothes_shade="d", hair=None, hood=None, hood_shade=None,
         beard=None, eyes="k", mouth=None, brow=None, extra=None, long_hair=None):
    g = blank()
    # Shoulders and collar.
    fill(g, 3, 16, 16, 19, clothes, round_corners=True)
    fill(g, 4, 18, 15, 19, clothes_shade)
    fill(g, 8, 14, 11, 16, shade)  # neck
    if hood:
        # The hood frames the face and falls onto the shoulders.
        fill(g, 4, 2, 15, 16, hood, round_corners=True)
        fill(g, 5, 1, 14, 2, hood)
        fill(g, 4, 14, 15, 16, hood_shade or hood)
    # Head.
    fill(g, 6, 4, 13, 14, skin, round_corners=True)
    # Light from the left: the right cheek and the chin in shade.
    fill(g, 13, 5, 13, 13, shade)
    g[14][6] = g[14][13] = "."
    fill(g, 7, 14, 12, 14, shade)
    if hood:
        fill(g, 5, 3, 14, 4, hood)
        g[5][6] = g[5][13] = hood
    if hair:
        fill(g, 6, 2, 13, 4, hair, round_corners=True)
        g[5][6] = g[5][13] = g[6][6] = g[6][13] = hair
    if long_hair:
        fill(g, 5, 4, 5, 13, long_hair)
        fill(g, 14, 4, 14, 13, long_hair)
    if brow:
        fill(g, 7, 7, 8, 7, brow)
        fill(g, 11, 7, 12, 7, brow)
    g[8][8] = g[8][11] = eyes
    g[9][8] = g[9][11] = shade
    if beard:
        fill(g, 6, 11, 13, 15, beard, round_corners=True)
        fill(g, 9, 12, 10, 12, mouth or "k")
    else:
        fill(g, 9, 12, 10, 12, mouth or "r")
    if extra:
        extra(g)
    outline(g)
    return ["".join(row) for row in g]


def goggles(g):
    fill(g, 7, 4, 12, 5, "s")
    g[4][8] = g[4][11] = "B"


def helmet(g):
    fill(g, 5, 2, 14, 5, "l", round_corners=True)
    fill(g, 5, 5, 14, 5, "S")
    fill(g, 9, 5, 10, 8, "l")  # the nose guard


def blindfold(g):
    fill(g, 6, 8, 13, 9, "W")
    g[8][8] = g[8][11] = "y"


def mask(g):
    # The keeper's face is a shadow with two embers for eyes.
    fill(g, 6, 5, 13, 14, "d", round_corners=True)
    g[8][8] = g[8][11] = "R"
    g[9][8] = g[9][11] = "r"


def apron(g):
    fill(g, 7, 16, 12, 19, "R")
    fill(g, 7, 16, 12, 16, "r")


PORTRAITS = {
    "blank": [["."] * SIZE for _ in range(SIZE)],
    "you": face(skin="p", shade="P", clothes="b", clothes_shade="d", hood="B", hood_shade="b"),
    "warden": face(skin="P", shade="g", clothes="S", clothes_shade="s", beard="w", mouth="f", extra=helmet),
    "scout": face(skin="p", shade="P", clothes="G", clothes_shade="e", hair="o", long_hair="o", brow="o",
                  extra=goggles),
    "hermit": face(skin="P", shade="g", clothes="f", clothes_shade="e", hood="F", hood_shade="f", beard="W",
                   mouth="l", brow="W"),
    "smith": face(skin="P", shade="g", clothes="F", clothes_shade="e", beard="h", brow="h", extra=apron),
    "oracle": face(skin="p", shade="P", clothes="b", clothes_shade="d", hood="q", hood_shade="G", extra=blindfold),
    "keeper": face(skin="d", shade="k", clothes="s", clothes_shade="k", hood="s", hood_shade="k", extra=mask),
}


def write_portraits():
    path = os.path.join(ROOT, "sprites", "story", "portraits.sprite")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    lines = ["# The speakers' portraits for the dialogue box, 20 x 20; written by tools/make_story_assets.py.",
             "# \"blank\" is the box's empty portrait between dialogues.", "ppu 16", ""]
    for name, rows in PORTRAITS.items():
        rows = ["".join(r) for r in rows]
        lines += ["sprite " + name, "frame"] + rows + [""]
    with open(path, "w") as f:
        f.write("\n".join(lines))


def portrait(name):
    return "story/portraits/" + name


# ---- figures in the rooms ------------------------------------------------------------------

# The avatar's standing pose (sprites/player.sprite), recoloured per character: b and B the
# hood (or hair), c and C the coat, p the face, E the eyes, M the row under them (a beard),
# h the belt and boots.
FIGURE = [
    "................",
    ".....kkkkk......",
    "....kbbbbbk.....",
    "...kbBBBbbbk....",
    "...kbppppbbk....",
    "...kbpEpEbbk....",
    "...kbpMMpbbk....",
    "....kkccckk.....",
    "...kccCCccck....",
    "..kpkcCCcckpk...",
    "..kpkccccckpk...",
    "...kkhhyhhkk....",
    "....kcckcck.....",
    "....kcckcck.....",
    "....khhkhhk.....",
    "....kkk.kkk.....",
]

# who: (hood, hood light, coat, coat light, skin, eyes, the mouth row, belt)
FIGURES = {
    "warden": ("S", "l", "s", "S", "P", "k", "w", "h"),
    "scout": ("o", "y", "G", "q", "p", "k", "p", "e"),
    "hermit": ("f", "F", "f", "F", "P", "k", "W", "e"),
    "smith": ("h", "g", "F", "R", "P", "k", "h", "e"),
    "oracle": ("G", "q", "b", "B", "p", "y", "p", "f"),
    "keeper": ("s", "S", "s", "S", "d", "R", "d", "k"),
}


def write_figures():
    path = os.path.join(ROOT, "sprites", "story", "figures.sprite")
    lines = ["# The story characters standing in the rooms, one unit tall like the avatar whose pose",
             "# they share; written by tools/make_story_assets.py.", "ppu 16"]
    for who, (hood, light, coat, coat_light, skin, eyes, mouth, belt) in FIGURES.items():
        swap = {"b": hood, "B": light, "c": coat, "C": coat_light, "p": skin, "E": eyes, "M": mouth, "h": belt}
        lines += ["", "sprite " + who, "frame"] + ["".join(swap.get(c, c) for c in row) for row in FIGURE]
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


# ---- characters --------------------------------------------------------------------------

# Who they are, by the name their portrait and figure go by.
CAST = {"warden": "Warden Hale", "scout": "Mira", "hermit": "Old Hermit", "smith": "Smith Brann",
        "oracle": "Oracle", "keeper": "Keeper"}
YOU = "You"

KEY, POTION = "Old key", "Health potion"
GIFTS = {"shield": "items/world/shield_potion", "health": "items/world/health_potion",
         "map": "items/world/map_scroll"}

# Per chapter: the warden's request (item, gift, the asking, the thanks), the wanderer placed
# by the story list (who, lines), and the keeper's words before the fight. Lines alternate
# between the character (A) and the player (B), the character first.
CHAPTERS = {
    1: {
        "ask": (KEY, "shield", [
            "So you are the one going down the stair.",
            "Who are you?",
            "Hale, warden of the gates. I dropped my old key in this room. Find it?",
            "I'll look around.",
        ], [
            "My key! You have sharp eyes.",
            "It was lying in the dust.",
            "Take this shield potion. The keeper below is not kind.",
        ]),
        "wanderer": ("scout", [
            "Shh! You walk like a drum.",
            "Sorry. Who are you?",
            "Mira, a scout. I mapped these halls before the music stopped.",
            "What stopped it?",
            "The keepers took the discs. Bring them back to the gramophone!",
        ]),
        "keeper": [
            "Another thief at my gate?",
            "I came for the disc.",
            "Then wake my guardian and try to take it!",
        ],
    },
    2: {
        "ask": (POTION, "map", [
            "Back again? The second gate is colder.",
            "Is there anything I can do?",
            "My hands shake. A health potion lies in this room. Bring it to me?",
            "I'll fetch it.",
        ], [
            "Ah, that is better.",
            "You look well again.",
            "This map scroll is yours. Mira drew it.",
        ]),
        "wanderer": ("hermit", [
            "Keep your voice down, child.",
            "Why? Who listens here?",
            "The keepers hear every song. That is why they hoard the discs.",
            "What do they want with them?",
            "Silence. Silence keeps the gates shut.",
        ]),
        "keeper": [
            "The first keeper fell. I will not.",
            "Give back the song.",
            "Come and take it!",
        ],
    },
    3: {
        "ask": (KEY, "shield", [
            "The third gate. Few come this far.",
            "The key again?",
            "The same old key, dropped again. My fingers are old too.",
            "I'll find it.",
        ], [
            "You are kinder than the last one who came.",
            "What happened to them?",
            "Mira went after them. Take this, and look for her.",
        ]),
        "wanderer": ("smith", [
            "Mind the sparks! I forge here.",
            "Down here? Why?",
            "The keepers' chains need mending, and I need the coin.",
            "You work for them?",
            "Not for long. Every disc you free loosens their chains!",
        ]),
        "keeper": [
            "The smith talks too much.",
            "He told me the truth.",
            "Then hear the last thing you will hear!",
        ],
    },
    4: {
        "ask": (POTION, "health", [
            "Halfway down. Mira passed here two days ago.",
            "Did she say where she went?",
            "She left me nothing but worry. Bring me that potion?",
            "Here I go.",
        ], [
            "Thank you. Here, a stronger one for you.",
            "Why give it back?",
            "You need it more than an old warden.",
        ]),
        "wanderer": ("scout", [
            "You again! You made it this deep?",
            "Mira! Hale is worried.",
            "I found where the keepers come from. The seventh gate.",
            "What is there?",
            "An oracle. She knows why they took the music.",
        ]),
        "keeper": [
            "The scout will not leave these halls.",
            "She already has.",
            "Then you will stay in her place!",
        ],
    },
    5: {
        "ask": (KEY, "map", [
            "You smell of smoke. The fifth gate burns.",
            "Do you need the key?",
            "Always the key. It opens my old chest of maps.",
            "I'll bring it.",
        ], [
            "Good. Here is the last map I have.",
            "Where does it lead?",
            "Past the fire, to the oracle's stair.",
        ]),
        "wanderer": ("oracle", [
            "I saw you coming in a dream.",
            "Are you the oracle?",
            "I am. The keepers were wardens once, like Hale.",
            "Why did they turn?",
            "They feared the songs would wake something below.",
        ]),
        "keeper": [
            "The oracle lies. The songs must stay buried.",
            "The people above miss them.",
            "Let them miss them!",
        ],
    },
    6: {
        "ask": (POTION, "shield", [
            "I went down once, long ago.",
            "You were a keeper?",
            "I ran before I became one. Bring me a potion, for courage.",
            "Courage in a bottle?",
        ], [
            "Hah. It works for old men.",
            "What is this?",
            "My own shield potion. I never dared to use it.",
        ]),
        "wanderer": ("hermit", [
            "The sixth keeper was my brother.",
            "I am sorry.",
            "Do not be. Free his disc, and maybe him with it.",
            "Can he be saved?",
            "When the music plays, we will know.",
        ]),
        "keeper": [
            "Brother? No. He is gone.",
            "He waits for you above.",
            "Then I will send you up in pieces!",
        ],
    },
    7: {
        "ask": (KEY, "health", [
            "The last gate. I will wait here for you.",
            "Anything before I go?",
            "The key, one last time. Let me lock the stair behind you.",
            "And if I don't come back?",
        ], [
            "Then I will open it again. Go.",
            "Thank you, Hale.",
            "Take this potion. Bring back the last song.",
        ]),
        "wanderer": ("oracle", [
            "This is where the dream ends.",
            "What waits below?",
            "Nothing but a frightened keeper and a song.",
            "Not a monster?",
            "Fear makes the monster. Play the song, and see.",
        ]),
        "keeper": [
            "Seven gates, and you opened them all.",
            "The music belongs to everyone.",
            "Then take it from the last of us!",
        ],
    },
}


def name_label(text):
    return {"name": "Name", "position": [0, 0.8, 0], "components": [
        {"type": "Text", "text": text, "font_size": 6, "color": "#f2ece0", "shadow": True, "sorting_layer": "Overlay"}]}


# The box's text area holds two lines of about 40 characters at the game's resolution.
LONGEST_SENTENCE = 78


def dialogue(who, sentences):
    for s in sentences:
        assert len(s) <= LONGEST_SENTENCE, "too long for the box: " + s
    return {"first": CAST[who], "second": YOU, "first_sprite": portrait(who), "second_sprite": portrait("you"),
            "sentences": sentences}


def character(who, dialogues, **trigger):
    name = CAST[who]
    return {"object": {
        "name": name,
        "layer": "Trigger",
        "components": [
            {"type": "SpriteRenderer", "sprite": "story/figures/" + who, "sorting_layer": "Characters"},
            # The area that starts the talk: a little wider than the figure, so the player
            # need not bump into it.
            {"type": "CircleCollider", "radius": 0.9, "is_trigger": True},
            {"type": "Rigidbody", "body_type": "kinematic", "gravity_scale": 0, "fixed_rotation": True},
            dict({"type": "DialogueTrigger", "dialogue": dialogues}, **trigger),
        ],
        "children": [name_label(name)]}}


def story_templates():
    """name -> template, for every character of every chapter."""
    out = {}
    for n, ch in CHAPTERS.items():
        item, gift, asking, thanks = ch["ask"]
        out["ch%d_warden" % n] = character("warden", [dialogue("warden", asking), dialogue("warden", thanks)],
                                           bringItem=True, bringItem_name=item, giveItem=True, gift=GIFTS[gift])
        who, lines = ch["wanderer"]
        out["ch%d_%s" % (n, who)] = character(who, [dialogue(who, lines)])
        # The keeper talks once: its last words start the fight.
        out["ch%d_keeper" % n] = character("keeper", [dialogue("keeper", ch["keeper"])], playOnce=True)
    return out


def write_templates():
    folder = os.path.join(ROOT, "templates", "story")
    os.makedirs(folder, exist_ok=True)
    for old in os.listdir(folder):
        if old.endswith(".json"):
            os.remove(os.path.join(folder, old))
    for name, template in story_templates().items():
        with open(os.path.join(folder, name + ".json"), "w") as f:
            json.dump(template, f, indent=1)
            f.write("\n")


def chapter_story_lists():
    """The wanderers of chapters 1 to 7, for the room controller's story list."""
    return [["story/ch%d_%s" % (n, CHAPTERS[n]["wanderer"][0])] for n in sorted(CHAPTERS)]


if __name__ == "__main__":
    write_portraits()
    write_figures()
    write_templates()
    print("story lists:", json.dumps([{"NPC": l} for l in chapter_story_lists()]))
