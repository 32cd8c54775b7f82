"""Processes started by the tests: each one is stopped by its id and reaped.

The test process becomes a child subreaper, so that what our children leave
behind (a bus service started on demand, a mail handler started by xdg-open)
is handed to us rather than to init, and can be found and reaped too."""

import ctypes
import os
import signal
import subprocess

from attente import PATIENCE

_PR_SET_CHILD_SUBREAPER = 36


def devenir_faucheur():
    libc = ctypes.CDLL(None, use_errno=True)
    if libc.prctl(_PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0:
        raise OSError(ctypes.get_errno(), "prctl(PR_SET_CHILD_SUBREAPER)")


class Processus:
    """One started program. `arreter` sends SIGTERM, then SIGKILL after a
    grace delay, and always reaps it."""

    def __init__(self, nom, args, env=None, **options):
        self.nom = nom
        # Should the tests be killed outright (a CTest timeout), what they
        # started goes with them instead of living on.
        args = list(args)
        self.args = ["setpriv", "--pdeathsig", "TERM"] + (args[1:] if args[0] == "setpriv" else ["--"] + args)
        self.popen = subprocess.Popen(self.args, env=env, **options)
        self.pid = self.popen.pid

    def vivant(self):
        return self.popen.poll() is None

    def code(self):
        return self.popen.poll()

    def attendre_fin(self, delai):
        """The exit code, or None if it is still running after `delai`
        (stretched as every deadline is, see attente.py)."""
        try:
            return self.popen.wait(timeout=delai * PATIENCE)
        except subprocess.TimeoutExpired:
            return None

    def arreter(self, grace=5.0):
        if self.popen.poll() is None:
            self.popen.send_signal(signal.SIGTERM)
            try:
                self.popen.wait(timeout=grace)
            except subprocess.TimeoutExpired:
                self.popen.kill()
                self.popen.wait()
        return self.popen.returncode

    def __repr__(self):
        return f"<{self.nom} pid {self.pid}>"


def enfants_orphelins():
    """Ids of processes handed to us as subreaper (ours, but not started by
    a Processus), found through /proc."""
    moi = os.getpid()
    trouves = []
    for entree in os.listdir("/proc"):
        if not entree.isdigit():
            continue
        try:
            with open(f"/proc/{entree}/stat", "rb") as f:
                champs = f.read().rsplit(b")", 1)[1].split()
        except OSError:
            continue
        if int(champs[1]) == moi:
            trouves.append(int(entree))
    return trouves


def faucher_orphelins(connus, grace=5.0):
    """Stops and reaps every child of ours that is not in `connus` (pids)."""
    import time
    restants = [p for p in enfants_orphelins() if p not in connus]
    for pid in restants:
        try:
            os.kill(pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
    fin = time.monotonic() + grace
    for pid in restants:
        while True:
            try:
                fini, _ = os.waitpid(pid, os.WNOHANG)
            except ChildProcessError:
                break
            if fini:
                break
            if time.monotonic() > fin:
                os.kill(pid, signal.SIGKILL)
                os.waitpid(pid, 0)
                break
            time.sleep(0.02)
    return restants
