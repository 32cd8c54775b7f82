"""Notices on a loaded machine: the program started hidden, again and
again, while every core is busy with other work. The window manager then
frames each notice late, and the notices must still land whole in their
place every time."""

import unittest

from cas import CasBureau
from pile_avis import OutilsAvis, entree

DEMARRAGES = 4


class AvisMachineChargee(OutilsAvis, CasBureau):
    def test_demarrer_cache(self):
        self.charger_processeurs()
        livre = [
            entree("Marie", "Durand", "marie.durand@example.org", "", "5", "2 jours avant"),
            entree("Paul", "Martin", "", "01 23 45 67 89", "3", "Le jour même", action="Téléphoner à Tel 1"),
        ]
        for demarrage in range(1, DEMARRAGES + 1):
            with self.subTest(demarrage=demarrage):
                self.session.ecrire("st.txt", b"*\r\n")
                p = self.demarrer_le_3_mars(livre)
                try:
                    self.attendre_pile(p, 2)
                    self.assertIsNone(p.fenetre_x(), "the main window stays hidden")
                except Exception:
                    self.rapporter()
                    raise
                finally:
                    # The next start would hand over to this copy.
                    p.processus.arreter()


if __name__ == "__main__":
    unittest.main()
