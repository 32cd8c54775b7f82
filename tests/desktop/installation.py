"""The program as a user installs it: `cmake --install` of the build into a
temporary prefix, once per test run."""

import atexit
import functools
import os
import shutil
import subprocess
import tempfile


def dossier_construction():
    chemin = os.environ.get("RAPPELUNE_CONSTRUCTION")
    if not chemin:
        raise RuntimeError("RAPPELUNE_CONSTRUCTION must name the build folder (CTest sets it)")
    return chemin


@functools.lru_cache(maxsize=None)
def prefixe():
    """The installation prefix; raises if the build has nothing to install."""
    dossier = tempfile.mkdtemp(prefix="rappelune-prefixe-")
    atexit.register(shutil.rmtree, dossier, True)
    # An ordinary user must be able to run it too.
    os.chmod(dossier, 0o755)
    r = subprocess.run(["cmake", "--install", dossier_construction(), "--prefix", dossier],
                       capture_output=True, text=True, timeout=120)
    if r.returncode != 0:
        raise RuntimeError(f"cmake --install failed:\n{r.stdout}{r.stderr}")
    return dossier


def programme():
    """Path of the installed program; raises when the build installs none."""
    chemin = os.path.join(prefixe(), "bin", "rappelune")
    if not os.access(chemin, os.X_OK):
        raise RuntimeError(f"cmake --install of {dossier_construction()} put no program at {chemin}")
    return chemin
