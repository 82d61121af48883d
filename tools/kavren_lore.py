"""Reads and checks the lore in tools/lore/ for the portrait and bank tools.

Every mapping read from a lore file remembers its file and line, so a broken
rule is reported as `characters.yaml:123: ...` and the tool writes nothing.
"""
import os
import re

import yaml

CYRILLIC = re.compile("[\u0400-\u04FF]")
COLOUR = re.compile("^#[0-9a-fA-F]{6}$")

# What a portrait may be made of; make_portraits.py draws every one of these.
LOOK_CHOICES = {
    "face": {"oval", "round", "long", "square", "heart"},
    "age": {"young", "adult", "old"},
    "hair_style": {"short", "crop", "bald", "long", "wavy", "bob", "bun", "topknot", "ponytail", "braid",
                   "twin_braids", "curly", "spiky", "messy", "swept"},
    "headwear": {"none", "circlet", "star_circlet", "headband", "goggles", "cap", "wide_hat", "hood", "kerchief",
                 "beanie", "flap_cap", "veil", "earmuffs", "loupe"},
    "collar": {"round", "v", "high", "coat", "scarf", "apron", "shawl"},
    "beard": {"none", "stubble", "moustache", "curled", "short", "full", "long"},
    "eye_shape": {"almond", "round", "narrow", "hooded", "upturned"},
    "brows": {"straight", "arched", "thick", "thin", "angled"},
    "nose": {"button", "straight", "long", "broad", "hooked"},
    "mouth": {"full", "thin", "wide", "small"},
    "expression": {"smile", "grin", "calm", "stern", "surprised", "smirk"},
}
LOOK_COLOURS = ("skin", "hair", "eyes", "headwear_color", "clothes", "trim", "accent")
MARKS = {"freckles", "blush", "soot", "brow_scar", "cheek_scar", "forehead_dot", "cheek_dots", "dye_streak",
         "star_mark", "beauty_mark", "earring", "hoops", "wrinkles", "glasses", "round_glasses", "brow_line",
         "diver_dots"}

CHARACTER_FIELDS = ("id", "name_en", "name_ru", "gender", "faction", "born", "role_en", "role_ru", "fact_en",
                    "fact_ru", "look")
CHARACTER_OPTIONAL = ("traits",)
FACTION_FIELDS = ("id", "name_en", "name_ru", "seat_en", "seat_ru", "motif", "palette", "head", "about_en",
                  "about_ru")
PLACE_FIELDS = ("name_en", "name_ru", "about_en", "about_ru")
MOTIFS = {"hexes", "waves", "lattice", "sparks", "stars"}


class LoreError(Exception):
    pass


class Entry(dict):
    """A mapping from a lore file, with the place it was read from and the line of each value."""
    where = "?"
    lines = {}

    def at(self, key):
        """file:line of one value, for a message about that value."""
        name = self.where.rsplit(":", 1)[0]
        return "%s:%d" % (name, self.lines[key]) if key in self.lines else self.where


def _loader(path):
    name = os.path.basename(path)

    class Loader(yaml.SafeLoader):
        pass

    def mapping(loader, node):
        loader.flatten_mapping(node)
        where = "%s:%d" % (name, node.start_mark.line + 1)
        lines = {}
        for key_node, value_node in node.value:
            key = loader.construct_object(key_node, deep=True)
            if key in lines:
                raise LoreError("%s:%d: the key %r is given twice" % (name, key_node.start_mark.line + 1, key))
            lines[key] = value_node.start_mark.line + 1
        entry = Entry(loader.construct_mapping(node, deep=True))
        entry.where = where
        entry.lines = lines
        return entry

    Loader.add_constructor(yaml.resolver.BaseResolver.DEFAULT_MAPPING_TAG, mapping)
    return Loader


def read(path):
    try:
        with open(path, encoding="utf-8") as f:
            return yaml.load(f, Loader=_loader(path))
    except OSError as e:
        raise LoreError("%s: cannot be read: %s" % (path, e.strerror))
    except yaml.YAMLError as e:
        mark = getattr(e, "problem_mark", None)
        line = mark.line + 1 if mark else 0
        raise LoreError("%s:%d: not well-formed YAML: %s" % (os.path.basename(path), line,
                                                            getattr(e, "problem", None) or e))


def fields(entry, required, optional=(), what="entry"):
    if not isinstance(entry, Entry):
        raise LoreError("%s: expected a mapping, found %r" % (what, entry))
    for k in required:
        value = entry.get(k)
        if value is None or (isinstance(value, str) and not value.strip()):
            raise LoreError("%s: %s is missing the field %r" % (entry.where, what, k))
    for k in entry:
        if k not in required and k not in optional:
            raise LoreError("%s: %s has a field %r that nothing reads (a typo?)" % (entry.where, what, k))


def text(entry, key, russian=False, where=None):
    """A text of an entry; a fault is told at `where` (a line of its own) or else at the entry."""
    value = entry[key]
    where = where or entry.where
    if not isinstance(value, str):
        raise LoreError("%s: %s must be text, not %r" % (where, key, value))
    if russian and not CYRILLIC.search(value):
        raise LoreError("%s: %s %r has no Cyrillic letters" % (where, key, value))
    return value


def check_look(person):
    look = person["look"]
    fields(look, tuple(LOOK_CHOICES) + LOOK_COLOURS + ("marks",), what="the look of " + person["id"])
    for k, choices in LOOK_CHOICES.items():
        if look[k] not in choices:
            raise LoreError("%s: %s of %s is %r, expected one of %s"
                            % (look.at(k), k, person["id"], look[k], ", ".join(sorted(choices))))
    for k in LOOK_COLOURS:
        if not isinstance(look[k], str) or not COLOUR.match(look[k]):
            raise LoreError("%s: %s of %s is %r, expected a colour \"#rrggbb\"" % (look.at(k), k, person["id"], look[k]))
    marks = look["marks"]
    if not isinstance(marks, list):
        raise LoreError("%s: marks of %s must be a list" % (look.at("marks"), person["id"]))
    for m in marks:
        if m not in MARKS:
            raise LoreError("%s: %s has the unknown mark %r, expected some of %s"
                            % (look.at("marks"), person["id"], m, ", ".join(sorted(MARKS))))
    if len(set(marks)) != len(marks):
        raise LoreError("%s: %s has a mark twice" % (look.at("marks"), person["id"]))


class Lore:
    """The checked lore: factions, places, valley topics and characters, in file order."""

    def __init__(self, lore_dir):
        path = os.path.join(lore_dir, "characters.yaml")
        doc = read(path)
        if not isinstance(doc, Entry):
            raise LoreError("characters.yaml:1: expected factions, places, valley and characters")
        for key in ("factions", "places", "valley", "characters"):
            if not isinstance(doc.get(key), list) or not doc[key]:
                raise LoreError("%s: characters.yaml needs a non-empty list %r" % (doc.where, key))
        self.factions = self._factions(doc["factions"])
        self.places = self._places(doc["places"], "place")
        self.valley = self._places(doc["valley"], "valley topic")
        self.people = self._people(doc["characters"])
        for f in self.factions.values():
            if f["head"] not in self.by_id:
                raise LoreError("%s: the head of %s is %r, who is not among the characters"
                                % (f.where, f["id"], f["head"]))

    def _factions(self, items):
        out = {}
        for f in items:
            fields(f, FACTION_FIELDS, what="a guild")
            if f["id"] in out:
                raise LoreError("%s: the guild id %r is used twice" % (f.where, f["id"]))
            if f["motif"] not in MOTIFS:
                raise LoreError("%s: motif %r, expected one of %s" % (f.where, f["motif"], ", ".join(sorted(MOTIFS))))
            for k in ("name_ru", "seat_ru", "about_ru"):
                text(f, k, russian=True)
            out[f["id"]] = f
        return out

    def _places(self, items, what):
        out = {}
        for p in items:
            fields(p, PLACE_FIELDS, what="a " + what)
            text(p, "name_ru", russian=True)
            text(p, "about_ru", russian=True)
            if p["name_en"] in out:
                raise LoreError("%s: the %s %r is given twice" % (p.where, what, p["name_en"]))
            out[p["name_en"]] = p
        return out

    def _people(self, items):
        self.by_id = {}
        seen = {"name_en": {}, "name_ru": {}}
        for p in items:
            fields(p, CHARACTER_FIELDS, CHARACTER_OPTIONAL, what="a character")
            if p["id"] in self.by_id:
                raise LoreError("%s: the id %r is used twice (first at %s)"
                                % (p.where, p["id"], self.by_id[p["id"]].where))
            for k, names in seen.items():
                if p[k] in names:
                    raise LoreError("%s: %s %r is used twice (first at %s)" % (p.where, k, p[k], names[p[k]].where))
                names[p[k]] = p
            for k in ("name_ru", "role_ru", "fact_ru"):
                text(p, k, russian=True)
            if p["gender"] not in ("man", "woman"):
                raise LoreError("%s: gender of %s must be man or woman, not %r" % (p.where, p["id"], p["gender"]))
            if p["faction"] not in self.factions:
                raise LoreError("%s: %s is in the guild %r, which is not among the factions"
                                % (p.where, p["id"], p["faction"]))
            if p["born"] not in self.places:
                raise LoreError("%s: %s was born in %r, which is not among the places" % (p.where, p["id"], p["born"]))
            check_look(p)
            self.by_id[p["id"]] = p
        return list(items)

    def born_ru(self, person):
        return self.places[person["born"]]["name_ru"]
