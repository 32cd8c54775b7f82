"""The test's mail program: registered for mailto: links, it only writes the
link it was given, one per line, into the file named first.

Usage: recevoir_mail.py FILE URL"""

import sys

with open(sys.argv[1], "a", encoding="utf-8") as f:
    f.write(sys.argv[2] + "\n")
