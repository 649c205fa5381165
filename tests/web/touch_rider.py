"""A player's fingers on the play page: taps through the menus, and level 1
ridden by touch alone (the thumb on the stick, another finger dragging the
look area or on Fire, Mount, Dismount), watching the game as the player's
eyes would through the page's reading of it (Module.patrolAsk). Nothing is
set or called in the game: every change comes from a dispatched touch."""

import math
import time

# The canvas's own points (1280 x 720, +y down) of what the fingers touch.
ACCEPT = (809, 550)
PLAY_BUTTON = (640, 300)
LEVEL_1 = (325, 230)
LEVEL_PLAY = (650, 550)
DIALOG_OK = (640, 450)
STICK = (150, 570)  # the pad's centre
STICK_RADIUS = 75   # full deflection this far from it
MOUNT = (1180, 360)
DISMOUNT = (1180, 530)  # riding; on foot the same place is Fire
FIRE = (1180, 530)
SWITCH = (1030, 590)
LOOK_FROM = (760, 260)  # a free spot of the screen to look round from

THUMB, FINGER = 1, 2
SIDE = 2.6  # metres to the vehicle's side the horse keeps


def flat(a, b):
    return math.hypot(a[0] - b[0], a[2] - b[2])


def heading_of(d):
    return math.degrees(math.atan2(d[0], d[2]))


def turn_between(a, b):
    d = math.fmod(b - a, 360.0)
    if d <= -180:
        d += 360
    if d > 180:
        d -= 360
    return d


def beside(position, heading, side, ahead):
    a = math.radians(heading)
    forward = (math.sin(a), 0.0, math.cos(a))
    right = (forward[2], 0.0, -forward[0])
    return tuple(position[i] + right[i] * side + forward[i] * ahead for i in range(3))


class TimeRanOut(AssertionError):
    """The level's clock ran out before the ride was over."""


class Fingers:
    """The fingers on the page, by id: each one down, moved or lifted, sent
    as one touch event carrying every finger still down."""

    def __init__(self, browser):
        self.browser = browser
        self.down = {}

    def _send(self, kind):
        self.browser.touch(kind, [(i, x, y) for i, (x, y) in self.down.items()])

    def press(self, ident, point):
        self.down[ident] = point
        self._send("touchStart")

    def move(self, ident, point):
        if self.down.get(ident) == point:
            return
        self.down[ident] = point
        self._send("touchMove")

    def lift(self, ident):
        if ident not in self.down:
            return
        del self.down[ident]
        self._send("touchEnd")

    def lift_all(self):
        for ident in list(self.down):
            self.lift(ident)

    def tap(self, point, ident=FINGER):
        self.press(ident, point)
        time.sleep(0.1)
        self.lift(ident)


class Rider:
    """Plays the page by touch. `log` keeps what happened, for a failure's
    message. The level's own clock decides whether the ride was quick
    enough (the level fails when it runs out); the timeouts on the wall
    clock only stop a ride that has gone nowhere, and are generous, since a
    page short of frames plays the game slower than real time."""

    def __init__(self, browser):
        self.browser = browser
        self.fingers = Fingers(browser)
        self.log = []
        self.bar_seen = False  # the fill bar showed while riding beside the vehicle

    def ask(self, *lines):
        return self.browser.ask(*lines)

    def value(self, line):
        answer = self.ask(line)
        if not answer.get("ok"):
            raise AssertionError("%s: %s" % (line, answer))
        return answer["value"]

    def note(self, text):
        self.log.append("%.1f s: %s" % (time.time() - self.started, text))

    def tap_until(self, point, condition, what, timeout=30, patience=1.0):
        """Taps at a point, again after `patience` seconds, until the
        condition holds: a tap under a fading screen does nothing, as for a
        player."""
        deadline = time.time() + timeout
        while True:
            self.fingers.tap(point)
            end = time.time() + patience
            while time.time() < end:
                if condition():
                    self.note(what)
                    return
                time.sleep(0.1)
            if time.time() > deadline:
                raise AssertionError("no %s after tapping %s for %d s; %s" % (what, point, timeout, self.log))

    def check_not_failed(self, failed):
        """Fails at once, with the reason the game gives, once the level is lost."""
        if failed.get("value"):
            self.fingers.lift_all()
            reason = self.ask("text Menus/LevelFailPanel/Reason").get("value")
            raise (TimeRanOut if reason == "Time is up" else AssertionError)(
                "the level failed: %s; %s" % (reason, self.log))

    def scene(self):
        return self.ask("scene").get("scene")

    def active(self, path):
        return self.ask("active " + path).get("value") is True

    # The menus, from the first screen of a first launch to level 1's start.
    def start_level_1(self):
        self.started = time.time()
        deadline = time.time() + 30
        while self.scene() != "MainMenu":
            if time.time() > deadline:
                raise AssertionError("no main menu after 30 s")
            time.sleep(0.1)
        if self.active("PrivacyCanvas/PrivacyPanel"):
            self.tap_until(ACCEPT, lambda: not self.active("PrivacyCanvas/PrivacyPanel"),
                           "the privacy question accepted")
        self.tap_until(PLAY_BUTTON, lambda: self.scene() == "LevelSelection", "the level selection")
        self.tap_until(LEVEL_1, lambda: self.active("UI/PlayPanel"), "level 1 chosen")
        self.tap_until(LEVEL_PLAY, lambda: self.scene() == "GamePlay", "level 1 loaded")
        self.tap_until(DIALOG_OK, lambda: self.active("HUD/PauseButton") and not self.active("Menus/ObjectiveDialog"),
                       "the briefing closed")

    def push_stick(self, horizontal, vertical):
        """The thumb on the stick, pushed this far (-1 to 1 each way; up is +)."""
        length = math.hypot(horizontal, vertical)
        if length > 1:
            horizontal, vertical = horizontal / length, vertical / length
        point = (round(STICK[0] + horizontal * STICK_RADIUS * 0.98), round(STICK[1] - vertical * STICK_RADIUS * 0.98))
        if THUMB in self.fingers.down:
            self.fingers.move(THUMB, point)
        else:
            self.fingers.press(THUMB, STICK)
            self.fingers.move(THUMB, point)

    def player(self):
        for path in self.value("find ThirdPersonController"):
            if self.active(path):
                return path
        raise AssertionError("no policeman in the level")

    def mount(self, timeout=120):
        """Walks the policeman up to the horse's left flank with the stick
        until the Mount button shows, then taps it."""
        me = self.player()
        deadline = time.time() + timeout
        while not self.active("HUD/MountButton"):
            if time.time() > deadline:
                raise AssertionError("no Mount button after %d s; %s" % (timeout, self.log))
            horse, body, camera = self.ask("pos Horse", "pos " + me, "pos MainCamera")
            flank = beside(horse["value"], horse["euler"][1], -1.2, 0)
            if flat(flank, body["value"]) < 0.4:
                self.push_stick(0, 0)
            else:
                a = math.radians(turn_between(camera["euler"][1], heading_of(
                    [flank[i] - body["value"][i] for i in range(3)])))
                self.push_stick(math.sin(a) * 0.6, math.cos(a) * 0.6)
            time.sleep(0.05)
        self.fingers.lift(THUMB)
        # Getting up takes its moment (more on a page short of frames): a
        # second tap waits for it.
        self.tap_until(MOUNT, lambda: self.active("HUD/HorseControls"), "in the saddle", timeout=60, patience=6)

    def glance(self):
        """While the thumb keeps the stick where it is, another finger drags
        the look area sideways in one sweep: answers how far the riding
        camera then looks away from the horse's heading (degrees). The
        sweep goes on without a pause, as the camera swings back behind
        the horse a second after the finger rests."""
        self.fingers.press(FINGER, LOOK_FROM)
        for i in range(1, 11):
            self.fingers.move(FINGER, (LOOK_FROM[0] + 30 * i, LOOK_FROM[1]))
            time.sleep(0.05)
        turned = abs(self.value("get HorseCamera#RidingCamera.lookYaw"))
        self.fingers.lift(FINGER)
        return turned

    def chase(self, vehicle, timeout=300):
        """Rides up beside the vehicle and keeps there, steering with the
        stick, until the level's next briefing comes up (the bar is full)."""
        deadline = time.time() + timeout
        last, moved_at = None, 0.0
        car_was, speed = None, 0.0
        side = SIDE
        while True:
            horse, car, dialog, bar, failed, clock = self.ask(
                "pos Horse", "pos " + vehicle, "active Menus/ObjectiveDialog", "active HUD/RadialBar",
                "active Menus/LevelFailPanel", "get Timer#Timer.timeLeft")
            self.check_not_failed(failed)
            if dialog.get("value"):
                self.fingers.lift(THUMB)
                self.note("the next briefing")
                return self.bar_seen
            if bar.get("value") and not self.bar_seen:
                self.bar_seen = True
                self.note("beside the vehicle: the bar fills")
            if time.time() > deadline:
                raise AssertionError("the chase took over %d s; %s" % (timeout, self.log))
            at, facing = horse["value"], horse["euler"][1]
            now = -clock["value"]  # the game's clock, which a page short of frames slows
            # Its pace over the last third of a second or so of the game.
            if car_was is None:
                car_was = (car["value"], now)
            elif now - car_was[1] >= 0.3:
                speed = flat(car["value"], car_was[0]) / (now - car_was[1])
                car_was = (car["value"], now)
            heading = car["euler"][1]
            target = beside(car["value"], heading, side, 0)
            gap = flat(target, at)
            # A horse that makes no headway for a while of the game's time
            # (a page starved of frames makes none either) while pushed on
            # far from the vehicle has run into something: back off, try
            # the other side.
            if last is None or gap < 10 or flat(at, last) > 0.3:
                last, moved_at = at, now
            elif now - moved_at > 1.5:
                side = -side
                self.note("stuck: backing off to the other side")
                self.push_stick(1 if side > 0 else -1, -1)
                time.sleep(0.8)
                last = None
                continue
            forward = beside((0, 0, 0), heading, 0, 1)
            if gap > 10:
                lead = tuple(target[i] + forward[i] * min(gap * 0.25, 10) for i in range(3))
                steer = turn_between(facing, heading_of([lead[i] - at[i] for i in range(3)])) / 20
                self.push_stick(max(-1, min(1, steer)), 1)
            elif speed < 0.5:
                # Close to a vehicle standing still: up to its side and stay.
                steer = turn_between(facing, heading_of([target[i] - at[i] for i in range(3)])) / 20
                self.push_stick(max(-1, min(1, steer)) if gap > 1.5 else 0, min(0.6, 0.2 + gap * 0.1) if gap > 1.5 else 0)
            else:
                # Close to it on the move: hold the line beside it, matching
                # its pace (pushed on while behind, let walk when ahead).
                offset = [at[i] - target[i] for i in range(3)]
                along = offset[0] * forward[0] + offset[2] * forward[2]
                pursuit = tuple(target[i] + forward[i] * 6 for i in range(3))
                steer = turn_between(facing, heading_of([pursuit[i] - at[i] for i in range(3)])) / 20
                self.push_stick(max(-1, min(1, steer)), max(0, min(1, 0.35 - 0.25 * along)))
            time.sleep(0.03)

    def close_dialog(self):
        self.tap_until(DIALOG_OK, lambda: not self.active("Menus/ObjectiveDialog"), "the briefing closed")

    def dismount(self):
        self.tap_until(DISMOUNT, lambda: not self.active("HUD/HorseControls") and self.active("HUD/MainControls"),
                       "dismounted")

    def gang(self, level):
        """The level's gangsters: the other levels' gangs wait in the scene
        too, and a released gang leaves its vehicle (and its path)."""
        return [path for path in self.value("find EnemyAI")
                if not path.startswith("Levels/") or path.startswith("Levels/Level%d/" % level)]

    def fight(self, level, timeout=200):
        """On foot: the gun out (Switch), then the nearest enemy standing:
        the look area dragged until the crosshair is on him, Fire held while
        it is, and so on to the last."""
        me = self.player()
        self.tap_until(SWITCH, lambda: self.value("get %s#ThirdPersonController.currentWeapon" % me) == 1,
                       "the gun out")
        sensitivity = self.value("get MainCamera#CameraHandler.sensitivity") * 0.1  # degrees a canvas unit dragged
        deadline = time.time() + timeout
        gang, found_at = self.gang(level), time.time()
        firing = False
        while True:
            if time.time() - found_at > 2:
                gang, found_at = self.gang(level), time.time()
            # One look at everything between two frames.
            lines = ["active Menus/LevelCompletePanel", "active Menus/LevelFailPanel", "pos MainCamera",
                     "get MainCamera#CameraController.yaw", "get MainCamera#CameraController.pitch",
                     "get HUD/Crosshair#Crosshair.onTarget"]
            for path in gang:
                lines += ["active " + path, "get %s#EnemyAI.isDead" % path, "pos %s/Torso" % path]
            answers = self.ask(*lines)
            complete, failed, camera, yaw, pitch, on = answers[:6]
            if complete.get("value"):
                self.fingers.lift_all()
                self.note("the level complete")
                return
            self.check_not_failed(failed)
            if time.time() > deadline:
                raise AssertionError("the fight took over %d s; %s" % (timeout, self.log))
            standing = []
            for k, path in enumerate(gang):
                active, dead, body = answers[6 + 3 * k:9 + 3 * k]
                if active.get("value") is True and dead.get("value") is False and body.get("ok"):
                    standing.append((flat(body["value"], camera["value"]), path, body["value"]))
            if not standing:
                if firing:
                    self.fingers.lift(THUMB)
                    firing = False
                self.fingers.lift(FINGER)
                time.sleep(0.2)
                continue
            _, target, at = min(standing)
            to = [at[i] - camera["value"][i] for i in range(3)]
            yaw_error = turn_between(yaw["value"], heading_of(to))
            pitch_error = -math.degrees(math.atan2(to[1], math.hypot(to[0], to[2]))) - pitch["value"]
            aimed = on.get("value") or (abs(yaw_error) < 2 and abs(pitch_error) < 2)
            if aimed and not firing:
                self.fingers.press(THUMB, FIRE)
                firing = True
                self.note("fire at " + target.split("/")[-1])
            elif not aimed and firing:
                self.fingers.lift(THUMB)
                firing = False
            dx = max(-150, min(150, yaw_error / sensitivity * 0.8))
            dy = max(-150, min(150, pitch_error / sensitivity * 0.8))
            if FINGER not in self.fingers.down:
                self.fingers.press(FINGER, LOOK_FROM)
            x, y = self.fingers.down[FINGER]
            if abs(dx) >= 1 or abs(dy) >= 1:
                # Back to the middle of the free screen before a drag runs off it.
                if not (250 < x + dx < 950 and 100 < y + dy < 420):
                    self.fingers.lift(FINGER)
                    self.fingers.press(FINGER, LOOK_FROM)
                    x, y = LOOK_FROM
                self.fingers.move(FINGER, (round(x + dx), round(y + dy)))
            time.sleep(0.03)
