#!/usr/bin/env python3
"""Kill drill: the real game plays Level mode by itself (winning levels, claiming their rewards on
the result screen, filling skin fragments) and is SIGKILLed at random moments, again and again on
the same save. After every kill the save must pass SQLite's integrity check, the next start must
reach home, and no level's reward may have been credited twice.

    bench/kill_drill.py BUILD_DIR [ROUNDS] [SEED]

Gold and diamonds can only come from level results here, and every end of a level is logged
("Level_Completed") before its result screen opens, so the balance may never exceed the rewards
of all the ends logged so far (above level 10 a level pays a row drawn from 1 to 9, so the
richest of those counts); a kill between a win and its claim may lose that one claim (the
player never pressed it), which is counted, not failed."""
import json
import os
import random
import sqlite3
import subprocess
import sys
import tempfile
import time

build = sys.argv[1] if len(sys.argv) > 1 else "build"
rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 100
rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 7)
root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
levels = json.load(open(os.path.join(root, "assets", "levels.json")))
reward = {lv["id"]: {t: sum(int(r["value"]) for r in lv.get("rewards", []) if r["type"] == t) for t in ("Gold", "Diamond")}
          for lv in levels}
game = os.path.join(build, "quillo")
data = tempfile.mkdtemp(prefix="quillo-kill-drill-")
save = os.path.join(data, "GameData_User")

failures, wins_seen = [], 0
for n in range(rounds):
    child = subprocess.Popen([game, "--headless", "--autoplay", "--mode", "Level", "--frames", "1000000",
                              "--data-dir", data, "--seed", str(n)],
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(rng.uniform(0.05, 12.0))
    child.kill()
    child.wait()
    if not os.path.exists(save):
        continue  # killed before the first start made the save
    db = sqlite3.connect(save)
    check = db.execute("PRAGMA integrity_check").fetchone()[0]
    if check != "ok":
        failures.append(f"round {n}: integrity check says {check}")
        break
    won = [row[0] for row in db.execute("SELECT ID FROM Level WHERE Stars > 0")]
    money = dict(db.execute("SELECT Type, Value FROM Money"))
    db.close()
    wins_seen = len(won)
    ends = []
    log = os.path.join(data, "analytics.jsonl")
    if os.path.exists(log):
        for line in open(log, encoding="utf-8", errors="replace"):
            try:
                event = json.loads(line)
            except ValueError:
                continue  # the line a kill cut short
            if event.get("event") == "Level_Completed":
                ends.append(int(event["params"]["Level"]))
    for kind, column in (("Gold", 1), ("Diamond", 2)):
        # Above level 10 a level plays (and pays) a row drawn from 1 to 9: count the richest.
        drawn = max(reward.get(i, {}).get(kind, 0) for i in range(1, 10))
        most = sum(reward.get(i, {}).get(kind, 0) if i <= 10 else drawn for i in ends)
        have = money.get(column, 0)
        if have < 0 or have > most:
            failures.append(f"round {n}: {kind} {have} is outside 0..{most}, the rewards of the ends logged")
    boot = subprocess.run([game, "--headless", "--frames", "3", "--data-dir", data], capture_output=True, text=True)
    if boot.returncode != 0 or "cannot be used" in boot.stderr:
        failures.append(f"round {n}: the next start failed: {boot.stderr.strip()[-300:]}")

print(f"{rounds} kills, {wins_seen} levels won by the end, every save sound and booting home, "
      f"no balance above the rewards of the ends logged: {'yes' if not failures else 'NO'}")
for f in failures:
    print("FAIL:", f)
sys.exit(1 if failures else 0)
