"""Waiting for a state of the program, with a deadline instead of a sleep."""

import time


# Deadlines are written for an idle machine. On a loaded one, whose two cores
# are shared with builds and other tests, the program under the sanitizers
# takes several times as long to start and to answer: every deadline
# stretches by this factor. A state that comes returns at once all the same.
PATIENCE = 3


class Expiree(AssertionError):
    """The awaited state did not come before the deadline."""


def attendre(etat, quoi, delai=10.0, pas=0.05, montrer=None):
    """Calls `etat` until it returns something true, and returns that.

    `quoi` says what was awaited; on expiry the message names it and the
    last value seen, so that a failure shows what the program did instead.
    An exception raised by `etat` counts as "not yet" until the deadline,
    then it is reported."""
    delai *= PATIENCE
    fin = time.monotonic() + delai
    dernier = None
    erreur = None
    while True:
        try:
            dernier = etat()
            erreur = None
            if dernier:
                return dernier
        except Exception as e:  # a window not there yet, a file half written
            erreur = e
        if time.monotonic() >= fin:
            vu = f"exception {erreur!r}" if erreur is not None else f"last seen {dernier!r}"
            if montrer is not None:
                try:
                    vu += f"; {montrer()!r}"
                except Exception as e:
                    vu += f"; (could not look: {e!r})"
            raise Expiree(f"after {delai:g} s still waiting for {quoi}; {vu}")
        time.sleep(pas)
