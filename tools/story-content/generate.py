#!/usr/bin/env python3
"""Writes the sample story content: the route catalogue, every chapter and tale scene file and
their title and tale texts, and the story screens' presentation: the character pages, the memory
galleries with their pictures and the ring of route buttons. Deterministic: the same script gives
the same files.

    tools/story-content/generate.py [content/]
"""
import collections
import json
import os
import sys

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content")
BUNDLES = os.path.join(ROOT, "bundles")

ROMAN = {6: "VI", 7: "VII", 8: "VIII", 9: "IX", 10: "X", 11: "XI", 12: "XII", 13: "XIII", 14: "XIV", 15: "XV",
         16: "XVI", 17: "XVII", 18: "XVIII", 19: "XIX", 20: "XX", 21: "XXI", 1: "I", 2: "II", 3: "III", 4: "IV",
         5: "V"}
JA_NUM = "〇一二三四五六七八九"

# Route layout: (book number, ending marker, chapters). Marker: 0 regular, 1/2 Book XX up/rev, 3/4 Book XXI.
KESH_BOOKS = [(6, 0, 3), (7, 0, 3), (8, 0, 3), (9, 0, 3), (10, 0, 3), (11, 0, 3), (12, 0, 2)] + \
             [(n, 0, 1) for n in range(13, 20)] + [(20, 1, 1), (20, 2, 1), (21, 3, 1), (21, 4, 1)]
SHORT_ROUTE = [(6, 0, 3)]
PROLOGUE_BOOKS = [(1, 2), (2, 1), (3, 1), (4, 1), (5, 3)]

CHARACTERS = {
    "Kesh": {"nameText": "KESH", "color": "#ffb070", "face": "Left"},
    "Vilme": {"nameText": "VILME", "color": "#a0d8ff", "face": "Right"},
    "Corvan": {"nameText": "CORVAN", "color": "#c0a0ff", "face": "Left"},
    "Pelwyn": {"nameText": "PELWYN", "color": "#b0ffb0", "face": "Right"},
}
ROUTES = ["None", "Kesh", "Vilme", "Corvan", "Tharro", "Sabrel", "Dravo"]
MOODS = ["Neutral", "Happy", "Sad"]

# The six route characters in their enumeration order: portrait body and accent colours.
PRESENTED = [("Kesh", "#3a2a5c", "#e0a040"), ("Vilme", "#1f4a4a", "#70e0c0"), ("Corvan", "#4a1f2a", "#ff7070"),
             ("Tharro", "#2a3a1f", "#b0e060"), ("Sabrel", "#1f2a4a", "#80a0ff"), ("Dravo", "#3a1f3a", "#ff80e0")]
# Illustrations: (character, bundle book, number, display order). The large pictures ship with
# their book's bundle and are downloaded on demand; the thumbnails ship with the screen.
ILLUSTRATIONS = [("Kesh", 6, 1, 5), ("Kesh", 7, 1, 1), ("Vilme", 6, 1, 1), ("Corvan", 6, 1, 1)]
BIOS = {
    "Kesh": ("A card reader with a laugh too loud for the lantern market.",
             "Ein Kartenleser mit einem zu lauten Lachen für den Laternenmarkt.",
             "ランタン市場には大きすぎる笑い声のカード占い師。"),
    "Vilme": ("A keeper of the quiet archive who remembers every name.",
              "Eine Hüterin des stillen Archivs, die sich jeden Namen merkt.",
              "すべての名前を覚えている静かな書庫の番人。"),
    "Corvan": ("A bridge-builder who never looks down.",
               "Ein Brückenbauer, der nie nach unten sieht.",
               "決して下を見ない橋の建設者。"),
    "Tharro": ("A gardener of salt and stubborn roses.",
               "Ein Gärtner aus Salz und störrischen Rosen.",
               "塩と頑固なバラの庭師。"),
    "Sabrel": ("A clockmaker who is always a minute early.",
               "Eine Uhrmacherin, die immer eine Minute zu früh ist.",
               "いつも一分早い時計職人。"),
    "Dravo": ("A harbour singer with a secret in every verse.",
              "Ein Hafensänger mit einem Geheimnis in jeder Strophe.",
              "すべての歌詞に秘密を持つ港の歌い手。"),
}

# Upright and reversed leanings of each chapter's choice group; finale books weigh High.
PLACES = ["the lantern market", "the old observatory", "the river stair", "the salt garden", "the clock tower",
          "the quiet archive", "the harbour wall", "the glass bridge"]


def ordered(pairs):
    return collections.OrderedDict(pairs)


def write_json(path, value):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        out.write(json.dumps(value, ensure_ascii=False, indent=2) + "\n")


def texts(en, de, ja):
    return ordered([("en-us", en), ("de-de", de), ("ja-jp", ja)])


class Scene:
    """Builds one scene file; item ids count up from 1 in the order things are added."""

    def __init__(self, name, loc_id, background, cast, start_id=1):
        self.name = name
        self.loc_id = loc_id
        self.background = background
        self.cast = cast
        self.next_id = start_id
        self.blocks = []

    def item(self):
        value = self.next_id
        self.next_id += 1
        return value

    def block(self, name, commands, handler=None):
        block = ordered([("itemId", self.item()), ("blockName", name), ("description", "")])
        if handler:
            block["handler"] = handler
        block["commands"] = []
        self.blocks.append(block)
        for command in commands:
            entry = ordered([("itemId", self.item())])
            entry.update(command)
            block["commands"].append(entry)
        return block

    def document(self):
        characters = []
        for name in self.cast:
            info = CHARACTERS[name]
            characters.append(ordered([
                ("name", name), ("nameText", info["nameText"]), ("nameColor", info["color"]),
                ("portraitsFace", info["face"]),
                ("portraits", [ordered([("name", mood),
                                        ("layers", ["Assets/Art/Portraits/%s/%s_%s.png" % (name, name, mood)])])
                               for mood in MOODS]),
            ]))
        return ordered([
            ("format", "mirelo-scene/1"),
            ("name", self.name),
            ("characters", characters),
            ("views", [ordered([("name", "Scene"), ("x", 0), ("y", 0), ("viewSize", 5),
                                ("sprite", self.background)])]),
            ("sayDialogs", [ordered([("name", "SayDialog"), ("writingSpeed", 60), ("punctuationPause", 0.25)])]),
            ("menuDialogs", [ordered([("name", "MenuDialog"), ("buttons", 4), ("timer", False)])]),
            ("flowchart", ordered([
                ("name", "Flowchart"), ("localizationId", self.loc_id), ("autoProgress", True),
                ("variables", [
                    ordered([("key", "nombre"), ("scope", "Private"), ("type", "String"), ("value", "")]),
                    ordered([("key", "pronoun"), ("scope", "Private"), ("type", "Integer"), ("value", 0)]),
                    ordered([("key", "upright"), ("scope", "Private"), ("type", "Boolean"), ("value", True)]),
                    ordered([("key", "trust"), ("scope", "Private"), ("type", "Integer"), ("value", 0)]),
                ]),
                ("blocks", self.blocks),
            ])),
        ])


def say(character, text, mood="Neutral"):
    command = ordered([("type", "Say")])
    if character:
        command["character"] = character
        command["portrait"] = "Assets/Art/Portraits/%s/%s_%s.png" % (character, character, mood)
    command["storyText"] = text
    return command


def gendered(character, they, he, she):
    return ordered([("type", "SayGendered"), ("storyTextTheyThem", they), ("storyTextHeHim", he),
                    ("storyTextSheHer", she), ("character", character),
                    ("portrait", "Assets/Art/Portraits/%s/%s_Happy.png" % (character, character))])


def menu(text, target, choice_type, tier):
    return ordered([("type", "Menu"), ("text", text), ("targetBlock", target), ("choiceType", choice_type),
                    ("URPointWeightTier", tier)])


def juicy(text, target, tier=1):
    return ordered([("type", "JuicyMenu"), ("text", text), ("targetBlock", target), ("choiceType", "None"),
                    ("URPointWeightTier", "Low"), ("pricingTier", tier)])


def chapter_scene(name, loc_id, background, lead, number, *, ask_name, priced, weight, ending_command,
                  juicy_id=None):
    """One chapter: a start block of lines and a typed choice group, one block per option and a
    closing block. `number` varies the lines so chapters differ."""
    cast = [lead, "Pelwyn"] if lead != "Pelwyn" else ["Pelwyn"]
    scene = Scene(name, loc_id, background, cast)
    place = PLACES[number % len(PLACES)]
    start = []
    if ask_name:
        start.append(ordered([("type", "ShowNameDialog")]))
    start += [
        ordered([("type", "FadeToView"), ("duration", 0.5), ("targetView", "Scene"), ("waitUntilFinished", True)]),
        say(None, "Evening settles over %s." % place),
        say(lead, "There you are, {$nombre}. I was starting to think you would not come.", "Happy"),
        say(None, "The lamps hum while the crowd thins out."),
        gendered(lead, "You look like someone who keeps their promises.",
                 "You look like a man who keeps his promises.", "You look like a woman who keeps her promises."),
        say("Pelwyn", "Don't let %s flatter you. It never ends well." % lead),
        say(lead, "Ignore Pelwyn. Walk with me?"),
        ordered([("type", "SetVariable"), ("variable", "trust"), ("setOperator", "Add"), ("value", 1)]),
        ordered([("type", "If"), ("variable", "trust"), ("compareOperator", "GreaterThan"), ("value", 0)]),
        say(None, "Something in the way %s waits tells you this matters." % lead),
        ordered([("type", "Else")]),
        say(None, "You cannot read %s at all tonight." % lead),
        ordered([("type", "End")]),
        say(lead, "Chapter %d of our little story, then." % (number + 1)),
        say(None, "A bell rings somewhere far off."),
        say(lead, "Tell me honestly, {$nombre}: do we go on?", "Sad"),
        ordered([("type", "Call"), ("targetBlock", "Choice"), ("callMode", "Stop")]),
    ]
    scene.block("Start", start, ordered([("type", "GameStarted"), ("waitForFrames", 1)]))
    # The choice group opens its block: upright option index 0, reversed 1, a priced one 2.
    choice = [menu("Take %s's hand." % lead, "Upright", "Upright", weight),
              menu("Keep your distance.", "Reversed", "Reversed", weight)]
    if priced and juicy_id is not None:
        # The coins tutorial starts at a menu whose first option is this priced one.
        choice.insert(0, juicy("Buy the lantern for %s." % lead, "Lantern"))
    elif priced:
        choice.append(juicy("Buy the lantern for %s." % lead, "Lantern"))
    scene.block("Choice", choice)
    branch = [
        ("Upright", [say(None, "You reach out, and %s holds on." % lead),
                     say(lead, "Thank you. I needed that more than I can say.", "Happy"),
                     say("Pelwyn", "Well. That's new."),
                     say(None, "The two of you walk on in step.")]),
        ("Reversed", [say(None, "You fold your arms and stay where you are."),
                      say(lead, "Fine. I can take a hint.", "Sad"),
                      say("Pelwyn", "Told you."),
                      say(None, "The silence between you grows teeth.")]),
    ]
    if priced:
        branch.append(("Lantern", [say(None, "The lantern glows gold in %s's hands." % lead),
                                   say(lead, "For me? Nobody has ever...", "Happy"),
                                   say(None, "The light follows you all the way home.")]))
    for block_name, lines in branch:
        scene.block(block_name, lines + [ordered([("type", "Call"), ("targetBlock", "Close"), ("callMode", "Stop")])])
    scene.block("Close", [
        say(None, "Later, the streets are empty again."),
        say(lead, "Same time tomorrow, {$nombre}?"),
        say(None, "You do not answer, but you both know."),
        ending_command,
    ])
    if juicy_id is not None:
        # The prologue's priced menu that the coins tutorial watches for keeps a fixed id.
        for block in scene.blocks:
            for command in block["commands"]:
                if command["type"] == "JuicyMenu":
                    command["itemId"] = juicy_id
    return scene.document()


def art(relative, recipe):
    write_json(os.path.join(BUNDLES, relative), recipe)


def presentation(titles):
    """The character pages, the memory galleries and the ring, with their pictures and texts."""
    story = os.path.join("core", "Assets", "appdata", "Story")
    info = []
    for index, (name, body, accent) in enumerate(PRESENTED, start=1):
        lower = name.lower()
        portraits = "Assets/Art/Portraits/%s/%s_" % (name, name)
        titles["%s.rte.desc" % lower] = texts("%s's route." % name, "%ss Weg." % name, "%sのルート。" % name)
        titles["%s.bio.desc" % lower] = texts(*BIOS[name])
        banner = "Assets/Art/Story/%s_Banner.png" % name
        art(os.path.join("core", banner.replace(".png", ".art.json")), ordered([
            ("kind", "background"), ("width", 900), ("height", 240), ("seed", 400 + index), ("top", body),
            ("bottom", "#14101e"), ("palette", [accent + "60"]), ("blobs", 4), ("vignette", 0.25)]))
        # The page's portrait is layered: the body, and a face that the tap's reaction swaps.
        with open(os.path.join(BUNDLES, "core", portraits + "Neutral.art.json"), encoding="utf-8") as look_file:
            look = json.load(look_file, object_pairs_hook=collections.OrderedDict)
        look.pop("expression", None)
        art(os.path.join("core", portraits + "Body.art.json"), ordered(list(look.items()) + [("layer", "body")]))
        for mood in ("Neutral", "Happy"):
            art(os.path.join("core", portraits + "Face%s.art.json" % mood),
                ordered(list(look.items()) + [("layer", "face"), ("expression", mood.lower())]))
        info.append(ordered([
            ("characterName", name.upper()), ("character", index),
            ("characterImages", [{"mName": portraits + "Body.png"}, {"mName": portraits + "FaceNeutral.png"}]),
            ("characterImagesSwap", [{"mName": portraits + "Body.png"}, {"mName": portraits + "FaceHappy.png"}]),
            ("characterDescription", "%s.bio.desc" % lower), ("nameGradient", [accent, "#ffffff"]),
            ("ParticleOffset", [0, 260, 0]), ("topOffset", -40), ("anchorOffset", [0, -20]),
            ("banner", {"mName": banner}), ("charTextColor", accent)]))
    write_json(os.path.join(BUNDLES, story, "GrimoireCharacterData.asset"), ordered([("info", info)]))
    # The portrait tap's effects: white-ish sprites the particle colours tint.
    for name, shape, color, accent in [("BioHeart", "heart", "#ff7fa8", "#ffffff"),
                                       ("BioGlow", "glow", "#ffd6e6", "#ffffff"),
                                       ("BioSparkle", "sparkle", "#fff6d0", "#ffffff")]:
        art(os.path.join("core", "Assets", "Art", "Story", name + ".art.json"), ordered([
            ("kind", "icon"), ("shape", shape), ("size", 64 if shape != "glow" else 128), ("color", color),
            ("accent", accent)]))

    memories = collections.OrderedDict()
    for name, number, picture, order in ILLUSTRATIONS:
        lower = name.lower()
        body, accent = next((b, a) for n, b, a in PRESENTED if n == name)
        file = "%s_bk%02d_%d" % (lower, number, picture)
        large = "Assets/Art/Memories/%s.png" % file
        thumb = "Assets/Art/Memories/Thumbnails/%s_thumb.png" % file
        seed = 500 + number * 10 + picture + 100 * [n for n, _, _ in PRESENTED].index(name)
        scene = ordered([("kind", "background"), ("width", 720), ("height", 1080), ("seed", seed), ("top", accent),
                         ("bottom", body), ("palette", ["#ffffff", accent]), ("blobs", 7), ("vignette", 0.3),
                         ("shapes", [ordered([("type", "icon"), ("shape", "heart"), ("x", 0.5), ("y", 0.55),
                                              ("size", 0.3), ("color", "#ffffffc0"), ("accent", accent)])])])
        art(os.path.join("book%02d" % number, large.replace(".png", ".art.json")), scene)
        small = ordered(scene)
        small["width"], small["height"] = 180, 270
        art(os.path.join("core", thumb.replace(".png", ".art.json")), small)
        memories.setdefault(name, []).append(ordered([
            ("thumbnail", {"mName": thumb}), ("illustration", {"mName": large}), ("displayOrder", order)]))
    data = [ordered([("character", [n for n, _, _ in PRESENTED].index(name) + 1), ("sprites", sprites)])
            for name, sprites in memories.items()]
    write_json(os.path.join(BUNDLES, story, "MemoryData.asset"), ordered([("data", data)]))

    buttons = []
    for index, (name, body, accent) in enumerate(PRESENTED, start=1):
        portrait = {"mName": "Assets/Art/Portraits/%s/%s_Neutral.png" % (name, name)}
        happy = {"mName": "Assets/Art/Portraits/%s/%s_Happy.png" % (name, name)}
        buttons.append(ordered([("character", index), ("highlight", ordered([
            ("normalDefault", portrait), ("normalPressed", portrait), ("highlightedDefault", happy),
            ("highlightedPressed", happy)]))]))
    write_json(os.path.join(BUNDLES, story, "StoryMenuData.asset"), ordered([
        ("characterButtons", buttons)]))


def main():
    titles = collections.OrderedDict()
    tales_sheet = collections.OrderedDict()
    routes = []
    scene_files = {}

    # The prologue (route 0): shipped in "core-scenes".
    prologue_books = []
    count = 0
    for number, chapters in PROLOGUE_BOOKS:
        key = "prologue.book%02d.title" % number
        titles[key] = texts("Book " + ROMAN[number], "Buch " + ROMAN[number], "第%s巻" % JA_NUM[number])
        book = ordered([("titleLocKey", key), ("CoinPurchaseId", ""), ("UprightReverseType", 0), ("chapters", [])])
        for c in range(chapters):
            name = "Prologue_B%02d_C%02d" % (number, c + 1)
            title = "prologue.b%02dc%02d.title" % (number, c + 1)
            titles[title] = texts("Chapter %d" % (c + 1), "Kapitel %d" % (c + 1), "第%d章" % (c + 1))
            path = "Assets/Scenes/Prologue/%s.json" % name
            book["chapters"].append(ordered([("title", title), ("scene", {"mName": path}), ("version", 4),
                                             ("achievementId", "")]))
            priced = number == 3 and c == 0
            scene_files[os.path.join("core-scenes", path)] = chapter_scene(
                name, "Prologue %d" % number if c == 0 else "Prologue %d.%d" % (number, c + 1),
                "Assets/Art/Backgrounds/Prologue_B%02d_Background.png" % min(number, 2), "Pelwyn", count,
                ask_name=(number == 1 and c == 0), priced=priced, weight="Low",
                ending_command=ordered([("type", "EndRouteChapter")]), juicy_id=475 if priced else None)
            count += 1
        prologue_books.append(book)
    routes.append(ordered([("books", prologue_books), ("tales", [])]))

    for route_index, route_name in enumerate(ROUTES[1:], start=1):
        layout = {"Kesh": KESH_BOOKS, "Vilme": SHORT_ROUTE, "Corvan": SHORT_ROUTE}.get(route_name, [])
        lower = route_name.lower()
        books = []
        count = 0
        for number, marker, chapters in layout:
            suffix = {0: "", 1: "u", 2: "r", 3: "u", 4: "r"}[marker]
            key = "%s.book%02d%s.title" % (lower, number, suffix)
            label = ROMAN[number] + {0: "", 1: " (Upright)", 2: " (Reversed)", 3: " (Upright)", 4: " (Reversed)"}[marker]
            titles[key] = texts("Book " + label, "Buch " + label, "第%d巻" % number)
            if marker:
                titles["full." + key] = texts("Book %s: %s" % (label, route_name.upper()),
                                              "Buch %s: %s" % (label, route_name.upper()),
                                              "第%d巻：%s" % (number, route_name.upper()))
            book = ordered([("titleLocKey", key), ("CoinPurchaseId", "book_%s_%02d%s" % (lower, number, suffix)),
                            ("UprightReverseType", marker), ("chapters", [])])
            folder = "Book%02d" % number
            for c in range(chapters):
                name = "%s_B%02d%s_C%02d" % (route_name, number, suffix.upper(), c + 1)
                title = "%s.b%02d%sc%02d.title" % (lower, number, suffix, c + 1)
                titles[title] = texts("Chapter %d" % (c + 1), "Kapitel %d" % (c + 1), "第%d章" % (c + 1))
                path = "Assets/Scenes/%s/%s.json" % (folder, name)
                achievement = "ach_%s_b%02d_c%02d" % (lower, number, c + 1) if (number, c) == (6, 0) else ""
                book["chapters"].append(ordered([("title", title), ("scene", {"mName": path}), ("version", 1),
                                                 ("achievementId", achievement)]))
                weight = "High" if number >= 19 else ["Low", "Medium"][count % 2]
                scene_files[os.path.join("book%02d-scenes" % number, path)] = chapter_scene(
                    name, name, "Assets/Art/Backgrounds/Book%02d_Background.png" % number, route_name, count,
                    ask_name=count == 0, priced=count % 3 == 2, weight=weight,
                    ending_command=ordered([("type", "EndRouteChapter")]))
                count += 1
            books.append(book)
        routes.append(ordered([("books", books), ("tales", [])]))

    # Tales: (route, number, price, featured flags, order, has priced choice).
    tales = [("Kesh", 1, 0, 1, 20, False), ("Kesh", 2, 50, 1 | 4, 30, True), ("Vilme", 1, 0, 2, 10, False),
             ("Corvan", 1, 0, 4, 15, False)]
    for route_name, number, price, featured, order, premium in tales:
        lower = route_name.lower()
        name = "%s_Tale%02d" % (route_name, number)
        path = "Assets/Scenes/Tales/%s.json" % name
        title = "%s.tale%02d.title" % (lower, number)
        desc = "%s.tale%02d.desc" % (lower, number)
        tales_sheet[title] = texts("%s's Tale %s" % (route_name, ROMAN[number]),
                                   "%ss Geschichte %s" % (route_name, ROMAN[number]),
                                   "%sの物語 %s" % (route_name, ROMAN[number]))
        tales_sheet[desc] = texts("A night away from the routes with %s." % route_name,
                                  "Eine Nacht abseits der Wege mit %s." % route_name,
                                  "%sとルートを離れた一夜。" % route_name)
        routes[ROUTES.index(route_name)]["tales"].append(ordered([
            ("title", title), ("scene", {"mName": path}), ("version", 1), ("taleDesc", desc),
            ("featuredCharacters", featured), ("routeCharacter", ROUTES.index(route_name)), ("taleOrder", order),
            ("taleBanner", {"mName": "Assets/Art/Tales/%s_Banner.png" % name}), ("hasPremiumChoices", premium),
            ("talePrice", price), ("assetBundleIndex", number - 1)]))
        scene_files[os.path.join("%s-tales%02d-scenes" % (lower, number), path)] = chapter_scene(
            name, name, "Assets/Art/Backgrounds/%s_Tale%02d_Background.png" % (route_name, number), route_name,
            number, ask_name=False, priced=premium, weight="Low", ending_command=ordered([("type", "UITransition")]))

    # Old scene files of the story bundles go; the generated ones take their place. The other
    # scenes of "core-scenes" (special scenes, demos) are not ours.
    for bundle in os.listdir(BUNDLES):
        scenes = os.path.join(BUNDLES, bundle, "Assets", "Scenes")
        if bundle == "core-scenes":
            scenes = os.path.join(scenes, "Prologue")
        if bundle == "core-scenes" or (bundle.startswith("book") and bundle.endswith("-scenes")) or \
                "-tales" in bundle and bundle.endswith("-scenes"):
            for folder, _, files in os.walk(scenes):
                for file in files:
                    if file.endswith(".json"):
                        os.remove(os.path.join(folder, file))
    for relative, document in sorted(scene_files.items()):
        write_json(os.path.join(BUNDLES, relative), document)

    presentation(titles)

    write_json(os.path.join(BUNDLES, "misc", "Assets", "appdata", "Character Route Data", "master_route_data.asset"),
               ordered([("routes", routes)]))
    write_json(os.path.join(BUNDLES, "misc", "Assets", "appdata", "Localization", "TitleLocalization.json"), titles)
    write_json(os.path.join(BUNDLES, "core", "Assets", "appdata", "Localization", "TalesLocalization.json"),
               tales_sheet)


if __name__ == "__main__":
    main()
