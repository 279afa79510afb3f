"""What the main ring looks like on the real display: titles shown in the cells fit their band,
the close button is drawn in its dark grey, and a title popover on a server without a
compositor is light to its corners."""

import math
import os

import orvexe2e
from orvexe2e import RING, SHORTCUT

AT = (640, 400)
FRAME = (AT[0] - RING // 2, AT[1] - RING // 2, RING, RING)
TITLES = ("Launchpad", "App Store", "Terminal")
# Three cells on a 400-point ring: radius 122, each cell 100 points (the largest size), so
# the title band is 15 points high with a 13-pixel font.
RADIUS = 122
CELL = 100
BAND = 15
# A pale icon, so that the only dark pixels of a cell are its title's.
ICON = """<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64">
<rect width="64" height="64" fill="#c8e6ff"/></svg>
"""


class RingLookTest(orvexe2e.E2ETestCase):

    def start_with_items(self, **preferences):
        home = self.new_home(orvexe2e.ring_preferences(
            **{"runningAppsStyle": 1, "titleDisplay": 0, **preferences}))
        icon = os.path.join(home.root, "pale.svg")
        with open(icon, "w") as f:
            f.write(ICON)
        _, records = home.write_probe_applications(TITLES, Icon=icon)
        home.write_items(records)
        return self.start_orvex(home)

    def show_ring(self, orvex):
        self.input.move_pointer(*AT)
        self.input.key(SHORTCUT)
        orvexe2e.wait_until(
            lambda: any(orvexe2e.window_geometry(self.display, w) == FRAME
                        for w in orvex.windows()),
            timeout=5, message="the ring window")

    @staticmethod
    def cell_box(position):
        """The cell's square on the screen (x, y, width, height, as floats)."""
        angle = 2 * math.pi * (position + 0.5) / len(TITLES)
        cx = FRAME[0] + RING / 2 + RADIUS * math.sin(angle)
        cy = FRAME[1] + RING / 2 - RADIUS * math.cos(angle)
        return cx - CELL / 2, cy - CELL / 2, CELL, CELL

    def test_the_file_manager_cell_takes_the_theme_icon_when_its_application_gives_none(self):
        home = self.new_home(orvexe2e.ring_preferences(runningAppsStyle=1, titleDisplay=0,
                                                       showFinder=True))
        home.write_probe_applications(["Files"], opens={"Files": "inode/directory;"},
                                      Icon="nosuchiconanywhere")
        home.set_default_applications({"inode/directory": "orvex-files.desktop"})
        # The theme's icon for the role, in the user's own icon folder.
        icons = os.path.join(home.data, "icons", "hicolor", "scalable", "apps")
        os.makedirs(icons)
        with open(os.path.join(icons, "system-file-manager.svg"), "w") as f:
            f.write(ICON.replace("#c8e6ff", "#ff00ff"))
        home.write_items([])
        orvex = self.start_orvex(home)
        self.show_ring(orvex)
        box = tuple(FRAME)

        def magenta(screen):
            found = screen.count((255, 0, 255), box, tolerance=10)
            return None if found > 2000 else "%d magenta pixels on the ring" % found
        orvexe2e.wait_for_screen(self.display, magenta, message="the theme's file manager icon")

    def test_titles_fit_their_band_and_the_close_button_is_dark_grey(self):
        orvex = self.start_with_items(titleDisplay=1)
        self.show_ring(orvex)

        def titles_in_their_bands(screen):
            for position, title in enumerate(TITLES):
                x, y, w, h = self.cell_box(position)
                band_top, band_bottom = round(y + h - BAND), round(y + h)
                # The whole cell and a little below it: letters must stay in the band.
                ink = screen.extent((math.ceil(x), round(y), int(w), int(h) + 8))
                if ink is None:
                    return "no title under %s" % title
                top, bottom, left, right = ink
                # Letters cut off at the foot of the band would reach its last row.
                if top < band_top or bottom >= band_bottom - 1:
                    return "%s: ink in rows %d to %d, band %d to %d" % (
                        title, top, bottom, band_top, band_bottom - 1)
                if bottom - top + 1 < 9:
                    return "%s: ink only %d rows high" % (title, bottom - top + 1)
                if abs((left + right) / 2 - (x + w / 2)) > 3:
                    return "%s: not centred (columns %d to %d)" % (title, left, right)
            return None

        orvexe2e.wait_for_screen(self.display, titles_in_their_bands, message="the titles")

        def close_button_grey(screen):
            # The cross's strokes are one pixel wide: their darkest pixels carry the colour.
            cx, cy = AT
            darkest = min((screen.at(x, y) for x in range(cx - 15, cx + 15)
                           for y in range(cy - 15, cy + 15)), key=sum)
            if max(darkest) - min(darkest) > 6 or not 70 <= darkest[0] <= 110:
                return "darkest pixel of the close button %r, wanted a grey of about 85" % (
                    darkest,)
            return None

        orvexe2e.wait_for_screen(self.display, close_button_grey, message="the close button")

    def test_title_popover_is_light_to_its_corners_without_a_compositor(self):
        orvex = self.start_with_items()
        self.show_ring(orvex)
        x, y, w, h = self.cell_box(1)
        self.input.move_pointer(round(x + w / 2), round(y + h / 2))

        def popover():
            for window in orvex.windows():
                geometry = orvexe2e.window_geometry(self.display, window)
                if geometry[3] < 60 and geometry[1] > y + h:
                    return geometry
            return None

        px, py, pw, ph = orvexe2e.wait_until(popover, timeout=5, message="the title popover")

        def light_corners_and_frame(screen):
            points = {"corner": [(px, py), (px + pw - 1, py), (px, py + ph - 1),
                                 (px + pw - 1, py + ph - 1)],
                      "frame": [(px + pw // 2, py), (px, py + ph // 2)]}
            for part, where in points.items():
                for point in where:
                    colour = screen.at(*point)
                    if min(colour) < 170:
                        return "%s pixel %r is %r" % (part, point, colour)
            return None

        orvexe2e.wait_for_screen(self.display, light_corners_and_frame, message="the popover")


if __name__ == "__main__":
    orvexe2e.main()
