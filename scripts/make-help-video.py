#!/usr/bin/env python3
"""Draws the help clip of the three-finger rest and encodes it with ffmpeg.

Usage: make-help-video.py [OUTPUT]   (default: resources/video/ThreeFingerRest.mp4)

Three fingertips come down on a touchpad, rest there while a ring fills to show the
0.3 s hold, then lift off again. Frames are drawn in plain Python and piped to ffmpeg
as raw RGB, so the clip can be remade on any machine with ffmpeg.
"""
import math
import os
import subprocess
import sys

WIDTH, HEIGHT, FPS, SECONDS = 282, 360, 20, 3.0
BACKGROUND = (236, 238, 242)
PAD = (200, 204, 212)
PAD_EDGE = (170, 175, 186)
FINGER = (226, 184, 150)
FINGER_EDGE = (186, 140, 108)
NAIL = (244, 214, 196)
TOUCH = (50, 120, 220)

PAD_RECT = (26, 40, 256, 250)  # left, top, right, bottom
TIPS_X = (96, 141, 186)  # centre of each fingertip
REST_Y = 150  # fingertip centre while resting
FINGER_W, TIP_H = 34, 44


def rounded_rect_contains(x, y, rect, radius):
    left, top, right, bottom = rect
    if x < left or x > right or y < top or y > bottom:
        return False
    cx = min(max(x, left + radius), right - radius)
    cy = min(max(y, top + radius), bottom - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius


def finger_offset(t):
    """How far above its resting place the hand is at time t (pixels)."""
    down, up = 0.6, 2.4
    if t < down:
        return 90 * (1 - math.sin(t / down * math.pi / 2))
    if t > up:
        return 90 * math.sin(min(1.0, (t - up) / (SECONDS - up)) * math.pi / 2)
    return 0.0


def draw_frame(t):
    rows = []
    lift = finger_offset(t)
    resting = lift < 0.5
    hold = max(0.0, min(1.0, (t - 0.75) / 0.6)) if resting else 0.0
    for y in range(HEIGHT):
        row = bytearray()
        for x in range(WIDTH):
            colour = BACKGROUND
            if rounded_rect_contains(x, y, PAD_RECT, 18):
                inner = rounded_rect_contains(x, y, (28, 42, 254, 248), 16)
                colour = PAD if inner else PAD_EDGE
            if resting:
                for tx in TIPS_X:
                    d = math.hypot(x - tx, y - REST_Y + 6)
                    if 22 <= d <= 26 and math.atan2(y - REST_Y + 6, x - tx) + math.pi <= hold * 2 * math.pi:
                        colour = TOUCH
            for tx in TIPS_X:
                top = REST_Y - TIP_H / 2 - lift
                rect = (tx - FINGER_W / 2, top, tx + FINGER_W / 2, HEIGHT + 40)
                if rounded_rect_contains(x, y, rect, FINGER_W / 2):
                    edge = not rounded_rect_contains(x, y, (rect[0] + 2, rect[1] + 2, rect[2] - 2, rect[3]), FINGER_W / 2 - 2)
                    nail = rounded_rect_contains(x, y, (tx - 9, top + 5, tx + 9, top + 24), 8)
                    colour = FINGER_EDGE if edge else (NAIL if nail else FINGER)
            row += bytes(colour)
        rows.append(bytes(row))
    return b"".join(rows)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    output = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        here, "..", "resources", "video", "ThreeFingerRest.mp4")
    encoder = subprocess.Popen(
        ["ffmpeg", "-loglevel", "error", "-y", "-f", "rawvideo", "-pix_fmt", "rgb24",
         "-s", f"{WIDTH}x{HEIGHT}", "-r", str(FPS), "-i", "-",
         "-c:v", "libx264", "-profile:v", "baseline", "-pix_fmt", "yuv420p",
         "-crf", "28", "-movflags", "+faststart", "-an", output],
        stdin=subprocess.PIPE)
    for i in range(int(FPS * SECONDS)):
        encoder.stdin.write(draw_frame(i / FPS))
    encoder.stdin.close()
    sys.exit(encoder.wait())


if __name__ == "__main__":
    main()
