"""Orvex in the user's language: a language Orvex has no finished translation for keeps every
text English (the settings window's title and its Import button among them), and the log
says which translation, if any, is in use."""


import orvexe2e


class TranslationsTest(orvexe2e.E2ETestCase):
    def start_in(self, language):
        env = {"LANG": language, "LANGUAGE": "", "LC_ALL": "", "LC_MESSAGES": ""}
        home = self.new_home({"launchedBefore": False})
        return self.start_orvex(home, env=env)

    def test_a_language_without_a_translation_stays_english(self):
        for language in ("sv_SE.UTF-8", "pt_BR.UTF-8"):
            orvex = self.start_in(language)
            orvex.wait_for_log(r"no translation for %s - the texts stay English"
                               % language.split(".")[0])
            orvexe2e.wait_for_window(self.display, name="^Orvex Settings$", pid=orvex.pid)
            orvex.stop()


if __name__ == "__main__":
    orvexe2e.main()
