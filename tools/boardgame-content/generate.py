#!/usr/bin/env python3
"""Writes the board game's encounter content: the texts (a default line per character and place
by day and by night, the night gambles, the familiar's lines, the meetings of every pair by
place), the places with their encounter backgrounds, and each board character's layered
portrait parts with the extra pictures they need (a masked body and masks, a wig). Deterministic:
the same script gives the same files.

    tools/boardgame-content/generate.py [content/]
"""
import json
import os
import sys

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content")
CORE = os.path.join(ROOT, "bundles", "core", "Assets")
CONTENT = os.path.join(CORE, "Content", "BoardGame")
ART = os.path.join(CORE, "Art", "BoardGame")

PLACES = ["Shop", "TheForest", "TharrosHut", "KeshsSanctuary", "TheFields", "TheCave", "SabrelsCottage",
          "TownSquare", "TheColiseum", "OrrabethsHouse", "TheDocks", "SouthEnd", "TheRustyHeron", "TheLazaret",
          "TheFloodedDistrict", "TheMarketplace", "ThePalace", "ThePalaceGardens", "DravosWing",
          "TheCommunityTheater", "TheRedMarket"]
# Places that keep a picture of their own after dark (the sample board's places); the rest show
# their day picture by night too.
NIGHT_PLACES = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}
# Day and night colours (top, bottom, hill) of each place's background.
PLACE_COLOURS = [
    ("#ffe0b0", "#f0a070", "#a0604080"), ("#b0e0a0", "#3a7a40", "#20502a90"), ("#e0d0a0", "#8a6a40", "#5a402a90"),
    ("#f0d0ff", "#a070c0", "#6040809a"), ("#fff0a0", "#c0c060", "#7a803a90"), ("#a0a0b0", "#404050", "#20202a90"),
    ("#ffe0e0", "#e0a0a0", "#a0606080"), ("#ffe6c0", "#e09070", "#90503a80"), ("#f0c090", "#b06040", "#7030209a"),
    ("#e0f0ff", "#90a0d0", "#5060909a"), ("#a0e0ff", "#3080b0", "#10507090"), ("#e0c0a0", "#906050", "#5a3a2a90"),
    ("#ffd0a0", "#b07050", "#6a402a90"), ("#e0e0d0", "#909080", "#5a5a4a90"), ("#a0d0d0", "#407070", "#20404090"),
    ("#ffe0a0", "#f09060", "#a0503a80"), ("#fff0d0", "#e0c080", "#a080409a"), ("#d0ffd0", "#70c080", "#3a804a90"),
    ("#ffd0f0", "#c070a0", "#80406a90"), ("#ffc0c0", "#c05060", "#80303a90"), ("#ffa0a0", "#a03040", "#60102090"),
]

# Board characters: (name, board value, avatar value, default line key in the text asset).
CHARACTERS = [("Kesh", 1, 6), ("Corvan", 2, 7), ("Vilme", 3, 8), ("Sivvel", 4, 9), ("Tharro", 5, 10),
              ("Sabrel", 6, 11), ("Dravo", 7, 12)]
OPPONENTS = [c for c in CHARACTERS if c[0] != "Sivvel"]

# Portrait parts (the values of the Body, Head and Misc enumerations).
BODY_DEFAULT, BODY_MASKED, BODY_SIVVEL = 1, 3, 6
HEAD_DEFAULT, HEAD_HAPPY, HEAD_JAUNTY, HEAD_SAD, HEAD_NEUTRAL = 1, 5, 10, 13, 14
HEAD_MASKED, HEAD_MASKED_HAPPY, HEAD_MASKED_NEUTRAL = 11, 16, 19
MISC_NONE, MISC_DEFAULT_HAIR, MISC_BLOND_WIG = -1, 1, 3

DAY_LINES = {
    "Kesh": ["The cards said I'd find you at {place}. They're never wrong.",
             "{place} hums today. Stay a while and listen with me?",
             "Out at {place}? Then the stars owe me a favour."],
    "Corvan": ["{place}, of all places. Fate, surely.",
               "Fancy meeting you at {place}. I was just leaving. Not anymore.",
               "You look well against {place}. Walk with me?"],
    "Vilme": ["Oh! You found me at {place}. I was hoping you would.",
              "I come to {place} to think. Today I think of you.",
              "{place} is lovely, but the company is better."],
    "Sivvel": ["Hee hee! {place} is full of people to find!",
               "Psst! Want me to fetch someone to {place}?",
               "{place}! My favourite place to cause trouble."],
    "Tharro": ["Mind your step at {place}. Here, take my arm.",
               "{place} is quiet. I like it better with you in it.",
               "Didn't think I'd see you at {place}. Glad I did."],
    "Sabrel": ["I baked too much again. Share some at {place}?",
               "{place} smells of rain. Perfect weather for tea.",
               "You came all the way to {place}? Sit, sit!"],
    "Dravo": ["A visitor at {place}? How unexpected. Sit.",
              "{place} bores me. You, less so.",
              "I did not expect to find you at {place}. Pleasantly."],
}
NIGHT_LINES = {
    "Kesh": ["The moon suits {place}. Walk with me?", "The cards glow brighter at night. So do you.",
             "{place} at night keeps secrets. Shall we keep one?"],
    "Corvan": ["The night air at {place} is sharp. Stand closer.", "Lanterns out, and still you shine.",
               "{place} after dark. How daring of you."],
    "Vilme": ["Stars everywhere over {place}. Count them with me?", "I couldn't sleep. Now I know why.",
              "{place} is so different at night, isn't it?"],
    "Sivvel": ["The night is mine! Shall I fetch someone to {place}?", "Ooh, {place} in the dark! Spooky!",
               "Hee hee, nobody sees me at night!"],
    "Tharro": ["Owls are out at {place}. So are we, it seems.", "Keep close. The dark plays tricks here.",
               "{place} by moonlight. Worth the walk."],
    "Sabrel": ["Hush, {place} is asleep. Come in.", "A warm cup for a cold night?",
               "I left a candle lit at {place}, just in case."],
    "Dravo": ["Even {place} sleeps. We need not.", "The night flatters you.", "{place} at this hour? Bold."],
}
NIGHT_WIN = {
    "Kesh": ["You were bolder than I thought. I like that.", "The cards called it. You, and me.",
             "Now that is a fortune worth telling."],
    "Corvan": ["Ha! You have nerve. That earns a heart.", "I'd follow that courage anywhere.",
               "Well played. I'm impressed, truly."],
    "Vilme": ["You took the chance! I knew you would.", "My heart is still racing!", "Let's do that again someday."],
    "Tharro": ["Well now. That was worth the risk.", "You surprise me. In a good way.", "I'll remember tonight."],
    "Sabrel": ["You are full of surprises tonight.", "Oh my. My cheeks are warm.", "That was sweeter than cake."],
    "Dravo": ["Daring. I approve.", "You may stay a little longer.", "Rare, to be impressed. I am."],
}
NIGHT_LOSE = {
    "Kesh": ["The dark hides your courage tonight. Another time.", "The cards were unkind. Goodnight.",
             "Not tonight, it seems."],
    "Corvan": ["Cold feet? Pity. Goodnight.", "Another night, perhaps.", "The moon was not on our side."],
    "Vilme": ["Oh... maybe the stars were wrong.", "That's all right. Truly.", "Maybe tomorrow?"],
    "Tharro": ["Best head home before the mist.", "Luck wasn't with us.", "Get some rest."],
    "Sabrel": ["The cottage door closes softly.", "Oh dear. Next time, then.", "Never mind. Sleep well."],
    "Dravo": ["Disappointing. I expected more.", "Hm. Goodnight.", "Another time. Perhaps."],
}
MEET_FIRST = {
    "Kesh": "{other}! The cards said you'd turn up at {place}.",
    "Corvan": "{other}. {place} grows smaller by the day.",
    "Vilme": "{other}! What a lovely surprise at {place}!",
    "Sivvel": "Hee hee, {other}! Caught you at {place}!",
    "Tharro": "Evening, {other}. Mind the puddles at {place}.",
    "Sabrel": "{other}! Come by for tea after {place}.",
    "Dravo": "Hm. {other}. At {place}, of all places.",
}
MEET_REPLY = {
    "Kesh": "We keep meeting like this, {other}.",
    "Corvan": "You again, {other}? Charming.",
    "Vilme": "Oh, hello {other}! Isn't it a fine day?",
    "Sivvel": "Don't tell anyone you saw me, {other}!",
    "Tharro": "Good to see you too, {other}.",
    "Sabrel": "I'd love that, {other}.",
    "Dravo": "Good day to you, {other}.",
}
# Familiar lines: dialogue, win, and the loss to each courtier.
SIVVEL = {"dialogue": "Hee hee! Let's see who I can find for you!", "win": "Told you I'd find someone!",
          "loseQuennick": "Oops, Quennick came instead!", "loseBrathwen": "Oh no, Brathwen answered!",
          "losePellis": "Pellis? I didn't call Pellis!", "loseDraxine": "Draxine... that's not who I meant!"}


def place_name(index):
    sheet = json.load(open(os.path.join(CORE, "appdata", "Localization", "BoardGameLocalization.json")))
    return sheet["boardgame.place." + PLACES[index]]["en-us"]


def line(avatar, text, body=0, head=0, misc=0):
    return {"speaker": avatar, "body": body, "head": head, "misc": misc, "text": text}


def default_line(name, avatar, place, night):
    """A character's default line at a place: Corvan wears his mask at the theatre and the Red
    Market by night, Vilme her wig at the palace by night."""
    text = (NIGHT_LINES if night else DAY_LINES)[name][place % 3].format(place=place_name(place))
    if name == "Sivvel":
        return line(avatar, text, BODY_SIVVEL, HEAD_DEFAULT, MISC_NONE)
    masked = name == "Corvan" and night and place in (19, 20)
    wigged = name == "Vilme" and night and place == 16
    return line(avatar, text, BODY_MASKED if masked else BODY_DEFAULT, HEAD_NEUTRAL if place % 2 else HEAD_DEFAULT,
                MISC_BLOND_WIG if wigged else MISC_DEFAULT_HAIR)


def texts():
    locations = []
    for night in (False, True):
        for place in range(len(PLACES)):
            if night and place not in NIGHT_PLACES:
                continue
            entry = {"place": place, "isNight": night}
            for name, _, avatar in CHARACTERS:
                entry[name.lower() + "Default"] = default_line(name, avatar, place, night)
            locations.append(entry)
    nights = []
    for index in range(3):
        entry = {"safeText": "qv.night.safe.%d" % index, "riskText": "qv.night.risk.%d" % index}
        for name, _, avatar in OPPONENTS:
            # The win line is said with a happy face, the losing one with a sad one; the parts
            # left at the place's default keep the mask or wig of that place.
            entry[name.lower() + "Win"] = line(avatar, NIGHT_WIN[name][index], head=HEAD_HAPPY)
            entry[name.lower() + "Lose"] = line(avatar, NIGHT_LOSE[name][index], head=HEAD_SAD)
        nights.append(entry)
    sivvel = {member: line(9, text, BODY_SIVVEL) for member, text in SIVVEL.items()}
    meetings = []
    for night in (False, True):
        for place in range(1, len(PLACES)):
            if night and place not in (13, 14, 18, 20):
                continue
            for i, (a, _, avatar_a) in enumerate(CHARACTERS):
                for b, _, avatar_b in CHARACTERS[i + 1:]:
                    # Who opens alternates with the place, so either order of a pair is authored.
                    first, second = ((a, avatar_a), (b, avatar_b)) if place % 2 else ((b, avatar_b), (a, avatar_a))
                    meetings.append({
                        "location": place, "isLocationAtNight": night,
                        "npc1": line(first[1], MEET_FIRST[first[0]].format(other=second[0], place=place_name(place)),
                                     head=HEAD_HAPPY),
                        "npc2": line(second[1], MEET_REPLY[second[0]].format(other=first[0]))})
    return {"dayEncounterText": {"locations": locations}, "sivvelEncounterText": sivvel,
            "nightEncounterText": nights, "npcEncounterText": meetings}


def places():
    entries = []
    for index, name in enumerate(PLACES):
        entry = {"place": index, "placeNameId": "boardgame.place." + name,
                 "dayBackground": {"mName": "Assets/Art/BoardGame/Places/%s_Day.png" % name}}
        if index in NIGHT_PLACES:
            entry["nightBackground"] = {"mName": "Assets/Art/BoardGame/Places/%s_Night.png" % name}
        entries.append(entry)
    return {"locations": entries}


def place_art(index, night):
    top, bottom, hill = PLACE_COLOURS[index]
    if night:
        return {"kind": "background", "width": 270, "height": 480, "seed": 200 + index, "top": "#140c30",
                "bottom": bottom, "palette": ["#ffffff", "#c0a0ff"], "blobs": 14,
                "hills": [{"y": 0.72, "amplitude": 0.05, "waves": 1 + index % 3, "phase": index * 0.7,
                           "color": "#10082090"}], "vignette": 0.5}
    return {"kind": "background", "width": 270, "height": 480, "seed": 100 + index, "top": top, "bottom": bottom,
            "palette": ["#ffffff", top], "blobs": 10,
            "hills": [{"y": 0.72, "amplitude": 0.05, "waves": 1 + index % 3, "phase": index * 0.7, "color": hill}],
            "vignette": 0.3}


def overlay(shapes):
    """A transparent layer of a 400 x 800 portrait holding only `shapes`."""
    return {"kind": "background", "width": 400, "height": 800, "top": "#00000000", "bottom": "#00000000",
            "blobs": 0, "vignette": 0, "shapes": shapes}


MASK = [{"type": "rect", "x": 0.29, "y": 0.285, "w": 0.42, "h": 0.06, "radius": 0.03, "color": "#202030ff"},
        {"type": "ellipse", "x": 0.424, "y": 0.316, "rx": 0.035, "ry": 0.012, "color": "#f4ecffff"},
        {"type": "ellipse", "x": 0.576, "y": 0.316, "rx": 0.035, "ry": 0.012, "color": "#f4ecffff"}]
MOUTH = {"neutral": [{"type": "rect", "x": 0.45, "y": 0.368, "w": 0.1, "h": 0.008, "radius": 0.004,
                      "color": "#f4ecffff"}],
         "happy": [{"type": "ellipse", "x": 0.5, "y": 0.37, "rx": 0.06, "ry": 0.012, "color": "#f4ecffff"}]}
WIG = [{"type": "ellipse", "x": 0.5, "y": 0.215, "rx": 0.23, "ry": 0.07, "color": "#f0d070ff"},
       {"type": "rect", "x": 0.26, "y": 0.21, "w": 0.07, "h": 0.26, "radius": 0.03, "color": "#f0d070ff"},
       {"type": "rect", "x": 0.67, "y": 0.21, "w": 0.07, "h": 0.26, "radius": 0.03, "color": "#f0d070ff"}]


def portrait_art():
    """Recipe files by content path under Assets/Art/BoardGame/Portraits."""
    story = json.load(open(os.path.join(CORE, "Art", "Portraits", "Corvan", "Corvan_Body.art.json")))
    masked_body = dict(story, body="#202030", accent="#d0b060")
    art = {"Corvan/Corvan_BodyMasked": masked_body,
           "Corvan/Corvan_FaceMasked": overlay(MASK + MOUTH["neutral"]),
           "Corvan/Corvan_FaceMaskedHappy": overlay(MASK + MOUTH["happy"]),
           "Vilme/Vilme_BlondWig": overlay(WIG)}
    for name, _, _ in OPPONENTS:
        face = json.load(open(os.path.join(CORE, "Art", "Portraits", name, name + "_FaceHappy.art.json")))
        art["%s/%s_FaceSad" % (name, name)] = dict(face, expression="sad")
    return art


def portrait_data(name, avatar):
    if name == "Sivvel":
        picture = "Assets/Art/BoardGame/SivvelPortrait.png"
        return {"character": avatar, "bodyData": [{"body": b, "sprite": picture} for b in (6, 7, 8, 9)],
                "headData": [], "miscData": []}
    story = "Assets/Art/Portraits/%s/%s_" % (name, name)
    own = "Assets/Art/BoardGame/Portraits/%s/%s_" % (name, name)
    data = {"character": avatar,
            "bodyData": [{"body": BODY_DEFAULT, "sprite": story + "Body.png"}],
            "headData": [{"head": HEAD_DEFAULT, "sprite": story + "FaceNeutral.png"},
                         {"head": HEAD_NEUTRAL, "sprite": story + "FaceNeutral.png"},
                         {"head": HEAD_HAPPY, "sprite": story + "FaceHappy.png"},
                         {"head": HEAD_SAD, "sprite": own + "FaceSad.png"}],
            "miscData": [], "maskedBodies": [], "maskedHeads": [], "maskedHeadMapping": [],
            "wigMiscs": [], "wiggedHeads": [], "wigHeadMapping": []}
    if name == "Corvan":
        data["bodyData"].append({"body": BODY_MASKED, "sprite": own + "BodyMasked.png"})
        data["headData"] += [{"head": HEAD_MASKED, "sprite": own + "FaceMasked.png"},
                             {"head": HEAD_MASKED_NEUTRAL, "sprite": own + "FaceMasked.png"},
                             {"head": HEAD_MASKED_HAPPY, "sprite": own + "FaceMaskedHappy.png"}]
        data["maskedBodies"] = [BODY_MASKED]
        data["maskedHeads"] = [HEAD_MASKED, HEAD_MASKED_NEUTRAL, HEAD_MASKED_HAPPY]
        # A sad face has no masked drawing: under the mask it shows none.
        data["maskedHeadMapping"] = [{"unmasked": HEAD_DEFAULT, "masked": HEAD_MASKED_NEUTRAL},
                                     {"unmasked": HEAD_NEUTRAL, "masked": HEAD_MASKED_NEUTRAL},
                                     {"unmasked": HEAD_HAPPY, "masked": HEAD_MASKED_HAPPY}]
    if name == "Vilme":
        data["miscData"] = [{"misc": MISC_BLOND_WIG, "sprite": own + "BlondWig.png"}]
        data["headData"].append({"head": HEAD_JAUNTY, "sprite": story + "FaceHappy.png"})
        data["wigMiscs"] = [MISC_BLOND_WIG]
        data["wiggedHeads"] = [HEAD_JAUNTY]
        data["wigHeadMapping"] = [{"nonwigged": h, "wigged": HEAD_JAUNTY}
                                  for h in (HEAD_DEFAULT, HEAD_NEUTRAL, HEAD_HAPPY, HEAD_SAD)]
    return data


def write(path, value):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(value, f, indent=2, ensure_ascii=False)
        f.write("\n")


def write_compact(path, value):
    """An object of lists, one entry a line: the texts are many and small."""
    def one(v):
        return json.dumps(v, ensure_ascii=False, separators=(",", ":"))

    def member(key, v):
        if isinstance(v, list):
            return '  "%s": [\n%s\n  ]' % (key, ",\n".join("    " + one(item) for item in v))
        if isinstance(v, dict) and isinstance(v.get("locations"), list):
            return '  "%s": {"locations": [\n%s\n  ]}' % (key, ",\n".join("    " + one(i) for i in v["locations"]))
        return '  "%s": %s' % (key, one(v))

    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write("{\n" + ",\n".join(member(k, v) for k, v in value.items()) + "\n}\n")


def main():
    write_compact(os.path.join(CONTENT, "BoardGameText.json"), texts())
    write(os.path.join(CONTENT, "BoardGameLocationData.json"), places())
    for name, _, avatar in CHARACTERS:
        write(os.path.join(CONTENT, "Portraits", name + ".json"), portrait_data(name, avatar))
    for index, name in enumerate(PLACES):
        write(os.path.join(ART, "Places", name + "_Day.art.json"), place_art(index, False))
        if index in NIGHT_PLACES:
            write(os.path.join(ART, "Places", name + "_Night.art.json"), place_art(index, True))
    for path, recipe in portrait_art().items():
        write(os.path.join(ART, "Portraits", path + ".art.json"), recipe)


if __name__ == "__main__":
    main()
