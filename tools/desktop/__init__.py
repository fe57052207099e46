"""What the integration tests, the demo and the benchmark share: an X display (display), the
local operator site (site), the client process (client), X window inspection (x11), and a
private session bus through which the client's tray icon is reached (session_bus).

Every wait is bounded. Processes started here get SIGTERM if the thread that started them dies
(setpriv --pdeathsig), so a killed run leaves no Xvfb or site behind; start them from the main
thread (or one that outlives them).
"""

from pathlib import Path

REPO = Path(__file__).resolve().parents[2]
