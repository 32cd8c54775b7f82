"""Notices on GNOME's window manager, mutter, with its 35-pixel title bar:
the program runs on Xwayland, where mutter honours the places of X11
windows."""

import unittest

from cas import CasBureau
from pile_avis import PileAvis


class AvisMutter(PileAvis, CasBureau):
    gestionnaire, zone = "mutter", None


if __name__ == "__main__":
    unittest.main()
