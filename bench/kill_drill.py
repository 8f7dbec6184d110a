#!/usr/bin/env python3
"""Kill drill: the real game plays by itself from the home screen (the calendar claimed, the free
spin taken and the wheel spun, skins bought and equipped in the shop, levels won and their rewards
claimed) and is SIGKILLed at random moments, again and again on the same save.

    bench/kill_drill.py BUILD_DIR [ROUNDS] [SEED] [LONGEST_SECONDS]

Each run lives from 0.05 s to LONGEST_SECONDS (default 20) before its kill: a start reaches home
in a second or two, runs its errands there, then plays.

The game writes every change of progress to its log twice: "Change: <what>: <facts>" just before
the change commits and "Saved: <what>" once it has. The drill keeps a model of the save from the
template and the changes reported saved. After every kill:
- the save passes SQLite's integrity check and the next start reaches home;
- the save holds every change reported saved (no lost returned write), and the change in flight
  at the kill (reported, not yet saved) wholly or not at all;
- every balance a change reports is the one before it plus the change (no credit from a stale
  balance), so the money is the template's plus the credits minus the spends reported;
- no credit is given twice: each calendar day is claimed once and pays its own rewards, each
  purchase pays its skin's price once, each spin pays one spin for one prize of the wheel, each
  level's claim follows one logged end of that level, and no money moves outside these."""
import glob
import json
import os
import random
import re
import sqlite3
import subprocess
import sys
import tempfile
import time
from collections import Counter

build = sys.argv[1] if len(sys.argv) > 1 else "build"
rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 150
rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 7)
longest = float(sys.argv[4]) if len(sys.argv) > 4 else 20.0
root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
assets = os.path.join(root, "assets")
game = os.path.abspath(os.path.join(build, "quillo"))
template = os.path.join(build, "data", "GameData")
data = tempfile.mkdtemp(prefix="quillo-kill-drill-")
save = os.path.join(data, "GameData_User")
console = os.path.join(data, "console.txt")

skin_rows = json.load(open(os.path.join(assets, "skins.json")))
skins = {row["name"]: ("Model", row) for row in skin_rows["models"]}
skins.update({row["name"]: ("Background", row) for row in skin_rows["themes"]})
days = {d["day"]: d["rewards"] for d in json.load(open(os.path.join(assets, "daily.json")))}
segments = json.load(open(os.path.join(assets, "wheel.json")))
MONEY = {1: "Gold", 2: "Diamond"}


def read_state(path):
    """The tracked parts of a save: balances, spins, unlocked and equipped skins, claimed days, stars."""
    db = sqlite3.connect(path)
    try:
        state = {"Gold": 0, "Diamond": 0}
        for kind, value in db.execute("SELECT Type, Value FROM Money"):
            state[MONEY.get(kind, str(kind))] = value
        state["spins"] = db.execute("SELECT GachaCount FROM UserInfo").fetchone()[0]
        state["unlocked"] = frozenset(r[0] for r in db.execute("SELECT ID FROM Skin WHERE IsUnLock = 1"))
        state["equipped"] = frozenset(r[0] for r in db.execute("SELECT ID FROM Skin WHERE IsEquipped = 1"))
        state["days"] = frozenset(r[0] for r in db.execute("SELECT Day FROM DailyReward WHERE IsEarned = 1"))
        state["stars"] = tuple(sorted(db.execute("SELECT ID, Stars FROM Level WHERE Stars > 0")))
        return state
    finally:
        db.close()


def apply(state, facts, problems):
    """The state after a change with these facts; balances that do not follow are reported."""
    s = dict(state)
    stars = dict(s["stars"])
    for fact in facts:
        if m := re.fullmatch(r"(Gold|Diamond|spins) ([+-]\d+) = (-?\d+)", fact):
            kind, delta, result = m.group(1), int(m.group(2)), int(m.group(3))
            if s[kind] + delta != result:
                problems.append(f"{fact}: the balance before was {s[kind]}")
            s[kind] = result
        elif m := re.fullmatch(r"skin (\w+) unlocked", fact):
            s["unlocked"] = s["unlocked"] | {m.group(1)}
        elif m := re.fullmatch(r"skin (\w+) equipped", fact):
            kind = skins.get(m.group(1), ("?",))[0]
            s["equipped"] = frozenset(n for n in s["equipped"] if skins.get(n, ("?",))[0] != kind) | {m.group(1)}
        elif m := re.fullmatch(r"day (\d+) claimed", fact):
            s["days"] = s["days"] | {int(m.group(1))}
        elif m := re.fullmatch(r"level (\d+) stars (\d+)", fact):
            if int(m.group(2)) > 0:
                stars[int(m.group(1))] = int(m.group(2))
            else:
                stars.pop(int(m.group(1)), None)
        else:
            problems.append(f"a fact the drill does not know: {fact}")
    s["stars"] = tuple(sorted(stars.items()))
    return s


def money_of(facts):
    """What a change did to the balances, as {"Gold": delta, "Diamond": delta}, and the skins it unlocked."""
    moved, unlocked = Counter(), []
    for fact in facts:
        if m := re.fullmatch(r"(Gold|Diamond) ([+-]\d+) = -?\d+", fact):
            moved[m.group(1)] += int(m.group(2))
        elif m := re.fullmatch(r"skin (\w+) unlocked", fact):
            unlocked.append(m.group(1))
    return moved, unlocked


def rewards_of(items):
    moved, unlocked = Counter(), []
    for item in items:
        if item["type"] == "Skin":
            unlocked.append(item["value"])
        else:
            moved[item["type"]] += int(item["value"])
    return moved, unlocked


def check_credits(what, facts, seen, ends):
    """Each kind of change pays what it should, as often as it may."""
    moved, unlocked = money_of(facts)
    moved = Counter({k: v for k, v in moved.items() if v})
    seen[what] += 1
    if m := re.fullmatch(r"claim of day (\d+)", what):
        day = int(m.group(1))
        want_money, want_skins = rewards_of(days.get(day, []))
        if seen[what] > 1:
            return f"{what} credited a second time"
        if f"day {day} claimed" not in facts or moved != want_money or sorted(unlocked) != sorted(want_skins):
            return f"{what} paid {dict(moved)} {unlocked}, not its rewards"
    elif m := re.fullmatch(r"purchase of (\w+)", what):
        name = m.group(1)
        row = skins.get(name, (None, {}))[1]
        if seen[what] > 1:
            return f"{what} made a second time"
        if moved != Counter({row.get("priceType"): -row.get("price", 0)}) or unlocked != [name]:
            return f"{what} took {dict(moved)} for {unlocked}, not its price for the skin"
    elif what == "spin":
        if [f for f in facts if f.startswith("spins")] != [f for f in facts if f.startswith("spins -1 = ")][:1] or \
                not any(f.startswith("spins -1 = ") for f in facts):
            return f"a spin that did not pay exactly one spin: {facts}"
        prizes = [rewards_of([segment]) for segment in segments]
        if not any(moved == want_money and sorted(unlocked) == sorted(want_skins) for want_money, want_skins in prizes):
            return f"a spin paid {dict(moved)} {unlocked}, which is no segment of the wheel"
    elif re.fullmatch(r"spins -\d+", what):
        return f"spins spent outside a spin, with no prize: {facts}"
    elif m := re.fullmatch(r"claim of level (\d+)", what):
        level = int(m.group(1))
        if seen[what] > ends[level]:
            return f"level {level} claimed {seen[what]} times after {ends[level]} logged ends"
        if any(v < 0 for v in moved.values()):
            return f"{what} took money: {dict(moved)}"
    elif moved:
        return f"money moved outside a claim, a purchase or a spin: {what}: {facts}"
    return None


def kind_of(what):
    for pattern, kind in ((r"claim of day \d+", "calendar claims"), (r"purchase of \w+", "purchases"),
                          (r"spin", "spins"), (r"spins \d+", "free spins"), (r"claim of level \d+", "level claims"),
                          (r"level \d+ stars \d+", "level results"), (r"skin \w+ equipped", "equips"),
                          (r"skin \w+ unlocked", "skins unlocked by fragments")):
        if re.fullmatch(pattern, what):
            return kind
    return what


def level_ends():
    ends = Counter()
    path = os.path.join(data, "analytics.jsonl")
    if os.path.exists(path):
        for line in open(path, encoding="utf-8", errors="replace"):
            try:
                event = json.loads(line)
            except ValueError:
                continue  # the line a kill cut short
            if event.get("event") == "Level_Completed":
                ends[int(event["params"]["Level"])] += 1
    return ends


def take_reports():
    """The change lines written since the last call, in order (the log files are taken away)."""
    lines = []
    # The rolled-over files first, oldest (highest number) first, then the current one.
    rolled = glob.glob(os.path.join(data, "quillo.[0-9]*.log"))
    rolled.sort(key=lambda p: int(re.search(r"\.(\d+)\.log$", p).group(1)), reverse=True)
    for path in rolled + [os.path.join(data, "quillo.log"), console]:
        if os.path.exists(path):
            lines += open(path, encoding="utf-8", errors="replace").read().splitlines()
            os.remove(path)
    reports = []
    for line in lines:
        if m := re.search(r"\b(Change|Saved): (.*)$", line):
            reports.append((m.group(1), m.group(2)))
    return reports


model = read_state(template)
failures, seen, figures = [], Counter(), Counter()
for n in range(rounds):
    with open(console, "a") as out:
        child = subprocess.Popen([game, "--headless", "--autoplay", "--frames", "1000000", "--data-dir", data,
                                  "--seed", str(n)], stdout=out, stderr=subprocess.STDOUT)
        time.sleep(rng.uniform(0.05, longest))
        child.kill()
        child.wait()
    figures["kills"] += 1
    if not os.path.exists(save):
        take_reports()
        continue  # killed before the first start made the save
    db = sqlite3.connect(save)
    check = db.execute("PRAGMA integrity_check").fetchone()[0]
    db.close()
    if check != "ok":
        failures.append(f"round {n}: integrity check says {check}")
        break

    problems, in_flight = [], None
    ends = level_ends()
    for kind, text in take_reports():
        if kind == "Change":
            if in_flight:
                problems.append(f"the change {in_flight[0]} was never reported saved")
            what, _, facts = text.partition(": ")
            in_flight = (what, facts.split("; "))
        else:
            if not in_flight or in_flight[0] != text:
                problems.append(f"saved {text} without its change")
                continue
            what, facts = in_flight
            model = apply(model, facts, problems)
            if why := check_credits(what, facts, seen, ends):
                problems.append(why)
            figures[kind_of(what)] += 1
            in_flight = None
    have = read_state(save)
    if in_flight:
        figures["kills with a change in flight"] += 1
        whole = apply(model, in_flight[1], problems)
        if have == whole:
            figures["changes in flight found saved"] += 1
            model = whole
            if why := check_credits(in_flight[0], in_flight[1], seen, ends):
                problems.append(why)
        elif have != model:
            problems.append(f"the change in flight ({in_flight[0]}: {in_flight[1]}) is in the save in part")
    if have != model:
        for key in model:
            if have[key] != model[key]:
                problems.append(f"the save has {key} {have[key]}, the reported changes make {model[key]}")
    failures += [f"round {n}: {p}" for p in problems]

    boot = subprocess.run([game, "--headless", "--frames", "3", "--data-dir", data], capture_output=True, text=True)
    take_reports()
    if boot.returncode != 0 or "cannot be used" in boot.stderr:
        failures.append(f"round {n}: the next start failed: {boot.stderr.strip()[-300:]}")
    if failures:
        break

final = read_state(save) if os.path.exists(save) else model
print(f"{figures['kills']} kills; changes reported saved: " +
      ", ".join(f"{k} {v}" for k, v in sorted(figures.items()) if k not in ("kills",)))
print(f"final save: {final['Gold']} gold, {final['Diamond']} diamonds, {final['spins']} spins, "
      f"{len(final['stars'])} levels won, skins {sorted(final['unlocked'])}, days claimed {sorted(final['days'])}")
print("every save sound and booting home, every reported change kept, the one in flight whole or not at all, "
      f"no credit twice: {'yes' if not failures else 'NO'}")
for f in failures:
    print("FAIL:", f)
print("save folder:", data)
sys.exit(1 if failures else 0)
