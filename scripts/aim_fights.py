#!/usr/bin/env python3
"""Re-aims the fight scenarios (tests/scenarios/fight_level_*.script).

A fight scenario aims the way a player does, with the look axes: each aim is
a block

    # aim: MainCamera "Enemies1/Soldier1/Torso"
    axis "Mouse X" -4.9111
    ...
    # aimed

whose look input depends on where everyone stands at that moment. After a
change to a level (a soldier moved, a route changed) the numbers go stale;
this tool replays the script through `patrol run`, recomputes every block
from the camera's yaw and pitch and the target's position as the game stands
then, and rewrites the answers that changed (times, rewards), listing them
for review. Run from the repository root:

    scripts/aim_fights.py build/release/patrol tests/scenarios/fight_level_3.script
"""
import json
import math
import subprocess
import sys
import tempfile

SENSITIVITY = 3.0  # degrees per unit of look axis, as the cameras are set
FRAMES = 6         # frames a turn is spread over


def main():
    patrol, script = sys.argv[1], sys.argv[2]
    data = tempfile.mkdtemp(prefix='aim-fights-')
    proc = subprocess.Popen([patrol, 'run', '--script', '-', '--data-dir', data],
                            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1)
    out, report = [], []
    settled = set()

    def ask(cmd):
        proc.stdin.write(cmd + '\n')
        proc.stdin.flush()
        return json.loads(proc.stdout.readline())

    def emit(cmd):
        out.append(cmd)
        return ask(cmd)

    def value(cmd):
        answer = ask(cmd)
        if not answer.get('ok'):
            raise SystemExit('%s: %s' % (cmd, answer))
        return answer['value']

    def target_point(path):
        pos = value('pos ' + path)
        if path.endswith('/Torso'):
            return pos
        if 'Gangster' in path:
            return [pos[0], pos[1] + 1.0, pos[2]]
        return [pos[0], pos[1] + 0.45, pos[2]]  # a soldier's legs

    def error(cam, path):
        # The view's centre line runs from the camera, which may stand beside
        # and above the pivot over the one it follows (over the policeman's
        # shoulder on foot). Turning moves it round the pivot with the view,
        # so the turn wanted is worked out as the camera controller aims: the
        # line passes through the pivot moved out by the camera's own offset
        # across the view and up.
        ctl = cam + '#CameraController'
        yaw, pitch = value('get %s.yaw' % ctl), value('get %s.pitch' % ctl)
        base = value('pos ' + value('get %s.character' % ctl).lstrip('@'))
        pivot = [base[0], base[1] + value('get %s.pivotHeight' % ctl), base[2]]
        eye = value('pos ' + cam)
        t = target_point(path)
        y, p = math.radians(yaw), math.radians(pitch)
        d = [eye[i] - pivot[i] for i in range(3)]
        lateral = d[0] * math.cos(y) - d[2] * math.sin(y)
        along = d[0] * math.sin(y) * math.cos(p) - d[1] * math.sin(p) + d[2] * math.cos(y) * math.cos(p)
        height = (d[1] + along * math.sin(p)) / (math.cos(p) ** 2)
        to = [t[i] - pivot[i] for i in range(3)]
        across = math.hypot(to[0], to[2])
        want_yaw = math.degrees(math.atan2(to[0], to[2]) - math.asin(max(-1.0, min(1.0, lateral / across))))
        wy = math.radians(want_yaw)
        through = [pivot[0] + math.cos(wy) * lateral, pivot[1] + height, pivot[2] - math.sin(wy) * lateral]
        v = [t[i] - through[i] for i in range(3)]
        n = math.sqrt(sum(x * x for x in v))
        want_pitch = math.degrees(math.asin(max(-1.0, min(1.0, -v[1] / n))))
        dy = (want_yaw - yaw) % 360.0
        return (dy - 360.0 if dy > 180.0 else dy), want_pitch - pitch

    def number(v):
        return ('%.4f' % v).rstrip('0').rstrip('.')

    def aim(cam, path):
        out.append('# aim: %s %s' % (cam, json.dumps(path)))
        if cam not in settled:
            settled.add(cam)
            if cam == 'MainCamera':
                emit('seconds 0.5')  # just off the horse, the camera is still gliding in
        # A grenade's blast is wide; a shot wants the man himself.
        enough = 0.25 if cam == 'MainCamera' else 0.5
        for attempt in range(12):
            dy, dp = error(cam, path)
            if abs(dy) < enough and abs(dp) < enough:
                if attempt > 0 and cam == 'MainCamera':
                    got = emit('get HUD/Crosshair#Crosshair.target')['value']
                    out.append('#> ' + json.dumps({'value': got}, separators=(',', ':')))
                    if got != '@' + path:
                        report.append('the crosshair is on %s, aimed at %s' % (got, path))
                out.append('# aimed')
                return
            if abs(dy) >= 0.05:
                emit('axis "Mouse X" %s' % number(dy / (SENSITIVITY * FRAMES)))
            if abs(dp) >= 0.05:
                emit('axis "Mouse Y" %s' % number(-dp / (SENSITIVITY * FRAMES)))
            emit('frames %d' % FRAMES)
            if abs(dy) >= 0.05:
                emit('axis "Mouse X" 0')
            if abs(dp) >= 0.05:
                emit('axis "Mouse Y" 0')
        report.append('the aim at %s did not settle' % path)
        out.append('# aimed')

    def holds(want, got):
        if isinstance(want, dict):
            return isinstance(got, dict) and all(k in got and holds(v, got[k]) for k, v in want.items())
        return want == got

    lines = open(script).read().split('\n')
    last, i = None, 0
    while i < len(lines):
        line, s = lines[i], lines[i].strip()
        i += 1
        if s.startswith('# aim: '):
            cam, path = s[len('# aim: '):].split(' ', 1)
            while i < len(lines) and lines[i].strip() != '# aimed':
                i += 1
            i += 1
            aim(cam, json.loads(path))
            last = None
        elif s.startswith('#>'):
            want = json.loads(s[2:])
            if last is not None and not holds(want, last):
                now = {k: last.get(k) for k in want}
                report.append('line %d: %s is now %s' % (i, json.dumps(want), json.dumps(now)))
                out.append('#> ' + json.dumps(now, separators=(',', ':')))
            else:
                out.append(line)
        elif not s or s.startswith('#'):
            out.append(line)
        else:
            last = emit(s)
            if not last.get('ok'):
                report.append('line %d failed: %s' % (i, json.dumps(last)))

    proc.stdin.close()
    proc.wait()
    open(script, 'w').write('\n'.join(out))
    print('\n'.join(report) if report else script + ': every answer held')


if __name__ == '__main__':
    main()
