"""page_games: the campus raid and the crafting game played by touch in the page, and a reload
in the middle of a raid. Objects are found by their paths through the page's probes, never by
pixels, and the player is steered to world points by reading where it is, so the checks hold
while the art and the layout change and on a slow machine."""
import json
import math
import time

from page_server import Failure

STICK_REACH = 110  # drawable pixels from a stick's centre to a full push

# The primary school (Map1) from its start point: out of the west door and down the corridor
# to the box at the south-west corner, then back up and west to the exit passage at the
# north-west corner. World units, y up; each leg runs along one axis between walls.
TO_THE_BOX = [(10.6, 20.5), (10.6, 6.7), (7.4, 6.7)]
TO_THE_EXIT = [(10.6, 6.7), (10.6, 20.8), (1.4, 21.0), (1.4, 36.7)]
RAID_PLAYER = "Objects/Player"
# The crafting store's first card: the first recipe of the stone pickaxe.
FIRST_CARD = "OptionList/Viewport/Content/石镐_1"


def item_count(backpack_text):
    """How many items a stored backpack holds (0 for none or an unreadable one)."""
    try:
        items = json.loads(backpack_text or "{}").get("items", [])
    except ValueError:
        return 0
    return sum(max(0, int(item.get("count", 0))) for item in items)


class GameChecks:
    """Mixed into PageTest: needs its browser (self.b), probe, point, tap, check and shot."""

    def hold(self, stick, finger, dx, dy):
        x, y = self.point(stick)
        self.b.touch("touchStart", [(finger, x, y)])
        self.b.pump(0.05)
        x, y = self.point(stick, dx, dy)
        self.b.touch("touchMove", [(finger, x, y)])

    def release(self):
        self.b.touch("touchEnd", [])
        self.b.pump(0.2)

    def walk(self, body, waypoints, near=0.45, seconds_per_leg=30, fire=False):
        """Holds a finger on the move stick and steers the body through the world points; with
        fire, a second finger aims the same way, so whoever stands in the way is shot. A body
        held up (by someone in the way) steps aside for a moment and goes on."""
        fingers = [(5, "MoveJoystick")] + ([(6, "AimJoystick")] if fire else [])
        self.b.touch("touchStart", [(finger, *self.point(stick)) for finger, stick in fingers])
        try:
            side = 1
            for wx, wy in waypoints:
                deadline = time.time() + seconds_per_leg
                best, progressed, aside = float("inf"), time.time(), 0
                while True:
                    at = self.probe("position", body)
                    if at is None:
                        raise Failure("%s is gone while walking" % body)
                    dx, dy = wx - at["x"], wy - at["y"]
                    distance = math.hypot(dx, dy)
                    if distance < near:
                        break
                    now = time.time()
                    if now > deadline:
                        raise Failure("%s did not reach (%.1f, %.1f); it stands at (%.1f, %.1f)"
                                      % (body, wx, wy, at["x"], at["y"]))
                    if distance < best - 0.2:
                        best, progressed = distance, now
                    elif now - progressed > 1.2:
                        aside, progressed, side = now + 0.6, now, -side
                    ux, uy = dx / distance, dy / distance
                    if now < aside:
                        ux, uy = -uy * side, ux * side
                    self.b.touch("touchMove", [(finger, *self.point(stick, STICK_REACH * ux,
                                                                    STICK_REACH * uy))
                                               for finger, stick in fingers])
                    self.b.pump(0.04)
        finally:
            self.release()

    def quick_slot_of(self, item_id):
        """The crafting quick bar's slot that shows the backpack's entry of this item."""
        backpack = self.probe("pref", "Player_Backpack_WeaponUpgrade") or "{}"
        try:
            items = json.loads(backpack).get("items", [])
        except ValueError:
            items = []
        for index, item in enumerate(items):
            if item.get("itemID") == item_id:
                return "QuickSlot%d" % index
        raise Failure("no %s in the backpack: %s" % (item_id, backpack))

    def tap_until(self, path, expression, what, seconds=30, per_tap=3):
        """Taps the object until the page shows what the tap opens: a tap while the curtain
        of a scene change still covers the screen reaches nothing. A tap that toggles (a
        second one undoes the first) waits longer before the next, so that on a loaded
        machine a late first tap is not undone by the retry."""
        self.b.wait_for("trioPoint(%s) !== null" % json.dumps(path), seconds, path)
        deadline = time.time() + seconds
        while True:
            self.tap(path)
            try:
                self.b.wait_for(expression, per_tap, what)
                return
            except Failure:
                if time.time() > deadline:
                    raise

    def enter_raid(self):
        self.b.wait_for("trioProbe('scene') === 'Main'", 60, "the menu")
        self.tap_until("startBtn", "trioPoint('rookieBtn') !== null", "the map selection")
        self.tap("rookieBtn")
        self.tap_until("primarySchoolBtn", "trioProbe('scene') === 'Game'", "the raid")
        self.b.wait_for("trioProbe('scene') === 'Game' && trioPoint('MoveJoystick') !== null &&"
                        "trioProbe('position', %s) !== null" % json.dumps(RAID_PLAYER), 60,
                        "the raid on the primary school")
        self.b.pump(2.0)  # the curtain lifts

    def open_the_box(self):
        """Walks to the box, opens it with the search button and takes everything."""
        self.walk(RAID_PLAYER, TO_THE_BOX, fire=True)
        self.b.wait_for("trioPoint('HUDView/searchBtn') !== null", 10, "the search button by the box")
        self.tap_until("HUDView/searchBtn", "trioPoint('pickAllBtn') !== null", "the box's panel")
        self.shot("raid-box-open")
        self.check(True, "a touch on the search button opened the box")
        self.tap_until("pickAllBtn", "trioPoint('pickAllBtn') === null && "
                       "trioPoint('HUDView/searchBtn') === null", "the box to be emptied")
        self.check(True, "take all emptied the box")

    def raid_by_touch(self):
        """The raid from the map selection: move, fire, open a box, take all, extract, and
        the result in the menu."""
        carried = item_count(self.probe("pref", "Player_Backpack"))
        self.enter_raid()
        self.check(True, "the map selection started the raid by touch")
        self.shot("raid")
        start = self.probe("position", RAID_PLAYER)

        self.hold("AimJoystick", 6, STICK_REACH, 0)
        try:
            self.b.wait_for("trioProbe('count', 'BulletPool') > 0", 5, "a shot")
            self.shot("raid-firing")
        finally:
            self.release()
        self.check(True, "a finger on the aim stick fired")

        self.open_the_box()
        moved = self.probe("position", RAID_PLAYER)
        self.check(abs(moved["x"] - start["x"]) + abs(moved["y"] - start["y"]) > 5,
                   "the move stick walked the player to the box (%.1f, %.1f) -> (%.1f, %.1f)"
                   % (start["x"], start["y"], moved["x"], moved["y"]))
        self.walk(RAID_PLAYER, TO_THE_EXIT, fire=True)
        self.b.wait_for("trioPoint('HUDView/exitTimeText') !== null", 5, "the exit countdown")
        self.shot("raid-extracting")
        self.b.wait_for("trioProbe('scene') === 'Main'", 60, "the menu after extracting")
        self.b.wait_for("trioPoint('RaidResultCard') !== null", 10, "the raid's result card")
        self.b.pump(1.5)
        title = self.probe("text", "RaidResultCard/Panel/Header/Title")
        self.shot("menu-raid-result")
        self.check(title == "撤离成功", "the menu shows the raid's result: %s" % title)
        kept = item_count(self.probe("pref", "Player_Backpack"))
        self.check(kept > carried, "the loot came home: %d items in the backpack, %d before the raid"
                   % (kept, carried))
        self.tap("RaidResultCard")
        self.b.wait_for("trioPoint('RaidResultCard') === null", 10, "the result card to close")

    def reload_mid_raid(self):
        """A reload in the middle of a raid comes back to the menu, which says the raid was
        left, and what was taken in the raid left that way is not kept (only extracting keeps
        loot)."""
        before = item_count(self.probe("pref", "Player_Backpack"))
        self.enter_raid()
        self.open_the_box()
        self.b.pump(1.0)
        lines = len(self.b.console)
        self.start_page(self.url, "the game reloaded mid-raid")
        self.b.wait_for("trioProbe('scene') === 'Main'", 60, "the menu after the reload")
        self.b.pump(1.0)
        after = item_count(self.probe("pref", "Player_Backpack"))
        self.shot("menu-after-reload-mid-raid")
        self.check(any("上次淘珑未撤离" in line for line in self.b.console[lines:]),
                   "the reloaded game says the raid was left without extracting")
        self.check(after <= before,
                   "a reload mid-raid kept none of the raid's loot (%d items before, %d after)"
                   % (before, after))

    def crafting_by_touch(self):
        """The crafting game: swing until a craft can be paid, craft it, equip it from the
        quick bar."""
        self.b.wait_for("trioProbe('scene') === 'Main'", 60, "the menu")
        self.tap_until("weaponUpgradeStartBtn", "trioProbe('scene') === 'WeaponUpgrade'",
                       "the crafting game")
        self.b.wait_for("trioPoint('AimJoystick') !== null", 60, "the crafting game's sticks")
        self.b.pump(2.0)
        self.hold("MoveJoystick", 5, STICK_REACH, 0)  # up to the first block
        self.b.pump(1.0)
        self.release()
        self.hold("AimJoystick", 6, STICK_REACH, 0)
        try:
            deadline = time.time() + 40
            while item_count(self.probe("pref", "Player_Backpack_WeaponUpgrade")) == 0:
                if time.time() > deadline:
                    raise Failure("40 s of swinging broke no block")
                self.b.pump(0.5)
            self.shot("crafting-swinging")
        finally:
            self.release()
        self.check(True, "swinging by touch broke blocks for materials")
        # The store lists the crafts; the first one is paid for once enough is gathered.
        deadline = time.time() + 90
        while True:
            self.tap_until("storeBtn", "trioPoint(%s) !== null" % json.dumps(FIRST_CARD),
                           "the store")
            if self.probe("text", FIRST_CARD + "/MarkText") == "✓":
                break
            if time.time() > deadline:
                raise Failure("no craft became affordable: %s"
                              % self.probe("pref", "Player_Backpack_WeaponUpgrade"))
            self.tap_until("StoreView/closeBtn", "trioPoint('StoreView/closeBtn') === null",
                           "the store to close")
            self.hold("AimJoystick", 6, STICK_REACH, 0)
            self.b.pump(3.0)
            self.release()
        self.shot("crafting-store")
        before = self.probe("pref", "Player_Backpack_WeaponUpgrade")
        self.tap(FIRST_CARD)
        self.b.pump(0.5)
        owned = self.probe("text", FIRST_CARD + "/OwnedText") or ""
        self.check("已有" in owned, "a touch on the affordable craft made it (%s)" % owned)
        self.tap_until("StoreView/closeBtn", "trioPoint('StoreView/closeBtn') === null",
                       "the store to close")
        self.check(self.probe("pref", "Player_Backpack_WeaponUpgrade") != before,
                   "the craft took the materials and put the weapon in the backpack")
        # The quick bar shows the backpack's entries in order: the pickaxe is in the first slot
        # when the craft used every ingot up, in the second when some were left.
        # The kept choice tells what is held (the page's console shows only warnings and
        # errors). The damage text is no sign: pills still dropping from the last blocks
        # raise it meanwhile. Nor is the slot's outline: the quick bar redraws on every change
        # of the backpack, and a second tap puts the weapon away.
        self.tap_until(self.quick_slot_of("石镐"),
                       "trioProbe('pref', 'weaponUpgradeEquipped') === '石镐'",
                       "the stone pickaxe in hand", seconds=60, per_tap=15)
        held = self.probe("pref", "weaponUpgradeEquipped")
        self.check(held == "石镐", "a touch on the quick bar equipped the weapon (%s)" % held)
        self.shot("crafting-equipped")
        self.tap_until("backHomeBtn", "trioProbe('scene') === 'Main'", "the menu after crafting")
