"""Failures the user would not see otherwise: an item that cannot be opened once the ring has
closed is told of as a desktop notification (a stand-in service on a private session bus),
with the reason in words, or in Orvex's own alert where no notification service answers."""

import os

import orvexe2e


def link(name, url):
    return {"class": "LinkMenuItem", "name": name, "imageKey": "", "url": url}


class FailuresTest(orvexe2e.E2ETestCase):

    def setUp(self):
        super().setUp()
        self.home = self.new_home(orvexe2e.ring_preferences(runningAppsStyle=1))
        # No system applications at all: no web browser either.
        self.empty = os.path.join(self.home.root, "nothing")
        os.makedirs(self.empty)
        self.home.write_items([link("Site", "https://example.org/"),
                               link("Nowhere", "orvex-nohandler://x")])

    def start_notifications(self):
        """The stand-in notification service on a private session bus; answers its address."""
        self.notices = os.path.join(self.home.root, "notifications.log")
        return orvexe2e.start_stand_in_service(self, "fake_notifications.py", self.notices)

    def start(self, **env):
        return self.start_orvex(self.home, env=dict(
            XDG_DATA_DIRS=self.empty, XDG_CONFIG_DIRS=self.empty, **env))

    def click_cell(self, position):
        frame = self.show_main_ring(self.orvex)[1]
        self.input.click(at=orvexe2e.cell_centre(frame, 2, position))

    def told(self, count):
        def read():
            if not os.path.exists(self.notices):
                return None
            with open(self.notices) as f:
                lines = f.read().splitlines()
            return lines if len(lines) >= count else None
        return orvexe2e.wait_until(read, timeout=10, message="%d notifications" % count)

    def test_a_link_that_cannot_open_is_told_of_with_the_reason_in_words(self):
        address = self.start_notifications()
        self.orvex = self.start(DBUS_SESSION_BUS_ADDRESS=address)
        self.click_cell(0)
        self.assertEqual(self.told(1), ["\u201cSite\u201d could not be opened\t"
                                        "No web browser is set on this computer."])
        self.wait_main_ring_gone(self.orvex)
        self.click_cell(1)
        self.assertEqual(self.told(2)[1], "\u201cNowhere\u201d could not be opened\t"
                         "No application is set to open \u201corvex-nohandler:\u201d addresses.")

    def test_without_a_notification_service_orvex_shows_its_own_alert(self):
        self.orvex = self.start()
        self.click_cell(1)
        alert = orvexe2e.wait_for_window(self.display, name="Nowhere.*could not be opened$",
                                         timeout=10)
        orvexe2e.wait_until(lambda: orvexe2e.focus_window(self.display) == alert,
                            message="the alert to have the keyboard")
        self.input.key("Return")
        orvexe2e.wait_for_no_window(self.display, name="could not be opened$", timeout=5)


if __name__ == "__main__":
    orvexe2e.main()
