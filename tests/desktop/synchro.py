"""Syncthing on loopback: instances that share one folder between two
homes of the same machine, with nothing leaving it (no discovery, relays,
NAT or usage reports), driven through their REST API."""

import json
import os
import re
import signal
import socket
import subprocess
import urllib.request
import xml.etree.ElementTree as ET

from attente import attendre

CLE_API = "rappelune-essai-synchro"
DOSSIER = "carnet"


def port_libre():
    """A loopback port nobody listens on now."""
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Syncthing:
    """One instance, in a configuration folder of its own. `arreter` stops
    it whatever state it is in; it runs in a process group of its own, so
    that what it starts goes with it."""

    def __init__(self, racine, nom):
        self.nom = nom
        self.config = os.path.join(racine, f"syncthing-{nom}")
        self.journal = os.path.join(racine, f"syncthing-{nom}.log")
        self.port = port_libre()
        self.port_gui = port_libre()
        self.processus = None
        r = subprocess.run(["syncthing", "generate", f"--home={self.config}", "--no-default-folder",
                            "--skip-port-probing"], capture_output=True, text=True, timeout=120)
        if r.returncode != 0:
            raise RuntimeError(f"syncthing generate: {r.stdout}{r.stderr}")
        self.id = re.search(r"Device ID:\s*(\S+)", r.stdout + r.stderr).group(1)
        self._configurer()

    def _configurer(self):
        chemin = os.path.join(self.config, "config.xml")
        arbre = ET.parse(chemin)
        racine = arbre.getroot()
        options = racine.find("options")
        for cle, valeur in (("listenAddress", f"tcp://127.0.0.1:{self.port}"),
                            ("globalAnnounceEnabled", "false"), ("localAnnounceEnabled", "false"),
                            ("relaysEnabled", "false"), ("natEnabled", "false"),
                            ("crashReportingEnabled", "false"), ("startBrowser", "false"),
                            ("urAccepted", "-1"), ("autoUpgradeIntervalH", "0"),
                            ("reconnectionIntervalS", "5")):
            for ancien in options.findall(cle):
                options.remove(ancien)
            ET.SubElement(options, cle).text = valeur
        gui = racine.find("gui")
        for cle, valeur in (("address", f"127.0.0.1:{self.port_gui}"), ("apikey", CLE_API)):
            element = gui.find(cle)
            if element is None:
                element = ET.SubElement(gui, cle)
            element.text = valeur
        gui.set("tls", "false")
        arbre.write(chemin)

    def demarrer(self):
        env = dict(os.environ, HOME=self.config, STNODEFAULTFOLDER="1", STNOUPGRADE="1")
        with open(self.journal, "wb") as sortie:
            self.processus = subprocess.Popen(
                ["syncthing", "serve", f"--home={self.config}", "--no-browser", "--no-restart", "--no-upgrade",
                 f"--logfile={self.journal}"],
                env=env, stdout=sortie, stderr=subprocess.STDOUT, start_new_session=True)
        attendre(lambda: self.rest("GET", "/rest/system/ping").get("ping") == "pong", f"syncthing {self.nom} up", 30)
        return self

    def rest(self, methode, chemin, donnees=None):
        corps = json.dumps(donnees).encode() if donnees is not None else None
        requete = urllib.request.Request(f"http://127.0.0.1:{self.port_gui}{chemin}", data=corps, method=methode,
                                         headers={"X-API-Key": CLE_API, "Content-Type": "application/json"})
        with urllib.request.urlopen(requete, timeout=60) as reponse:
            texte = reponse.read()
        return json.loads(texte) if texte.strip() else {}

    def connaitre(self, autre):
        self.rest("POST", "/rest/config/devices", {"deviceID": autre.id, "name": autre.nom,
                                                   "addresses": [f"tcp://127.0.0.1:{autre.port}"]})

    def partager(self, chemin, autre):
        self.rest("POST", "/rest/config/folders", {
            "id": DOSSIER, "label": DOSSIER, "path": chemin, "type": "sendreceive",
            "fsWatcherEnabled": False, "rescanIntervalS": 3600,
            "devices": [{"deviceID": self.id}, {"deviceID": autre.id}]})

    def connecte(self, autre):
        connexions = self.rest("GET", "/rest/system/connections")["connections"]
        return connexions.get(autre.id, {}).get("connected", False)

    def scanner(self):
        self.rest("POST", f"/rest/db/scan?folder={DOSSIER}")

    def a_jour(self, autre):
        """Nothing left to send or fetch, as far as the engine knows."""
        etat = self.rest("GET", f"/rest/db/status?folder={DOSSIER}")
        fait = self.rest("GET", f"/rest/db/completion?folder={DOSSIER}&device={autre.id}")
        return etat.get("state") == "idle" and etat.get("needTotalItems", 0) == 0 and fait.get("completion") == 100

    def suspendre(self, autre):
        self.rest("POST", f"/rest/system/pause?device={autre.id}")

    def reprendre(self, autre):
        self.rest("POST", f"/rest/system/resume?device={autre.id}")

    def arreter(self):
        if self.processus is None:
            return
        try:
            if self.processus.poll() is None:
                self.rest("POST", "/rest/system/shutdown")
                self.processus.wait(timeout=20)
        except Exception:
            pass
        finally:
            if self.processus.poll() is None:
                try:
                    os.killpg(self.processus.pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
                self.processus.wait()
            self.processus = None


def paire(racine, dossier_a, dossier_b):
    """Two instances sharing `dossier_a` and `dossier_b` as one folder,
    started and connected. Returns them; the caller stops both whatever
    happens (they are stopped here if the set-up fails)."""
    a = Syncthing(racine, "a")
    b = Syncthing(racine, "b")
    try:
        a.demarrer()
        b.demarrer()
        a.connaitre(b)
        b.connaitre(a)
        a.partager(dossier_a, b)
        b.partager(dossier_b, a)
        attendre(lambda: a.connecte(b) and b.connecte(a), "the two engines connected", 60)
    except BaseException:
        a.arreter()
        b.arreter()
        raise
    return a, b
