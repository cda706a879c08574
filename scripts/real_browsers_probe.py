"""The probe behind scripts/check-real-browsers: starts each browser on a
local page, reads its accessibility tree through AT-SPI and prints what the
program's reading of the address field depends on."""

import functools
import http.server
import os
import re
import subprocess
import sys
import threading
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

# get_text_iface is marked deprecated, but Debian 12's bindings have no
# other way to the text of an element.
warnings.filterwarnings("ignore", category=DeprecationWarning)

WORK = sys.argv[1]
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PAGE = """<!doctype html><html lang="pl"><head><meta charset="utf-8">
<title>Strona testowa</title></head><body><h1>Strona testowa</h1>
<form><input name="q" aria-label="Szukaj na stronie" value="w stronie"></form></body></html>"""

EDITABLE_ROLES = {Atspi.Role.ENTRY, Atspi.Role.COMBO_BOX, Atspi.Role.TEXT, Atspi.Role.PASSWORD_TEXT}
DOCUMENT_ROLES = {Atspi.Role.DOCUMENT_WEB, Atspi.Role.DOCUMENT_FRAME}


def name_table():
    """The names of monitor/address_field_names.cpp, as patterns."""
    text = open(os.path.join(ROOT, "monitor", "address_field_names.cpp"), encoding="utf-8").read()
    patterns = []
    for literal in re.findall(r'\{"[^"]+", L"((?:[^"\\]|\\.)*)"\}', text):
        patterns.append(re.compile("^" + re.escape(literal).replace(r"\*", ".+") + "$"))
    return patterns


def fold(name):
    return " ".join(re.split(r"[\s\u00a0\u1680\u2000-\u200a\u2028\u2029\u202f\u205f\u3000]+", name)).strip()


TABLE = name_table()


def known(name):
    return any(p.match(fold(name)) for p in TABLE)


def serve():
    folder = os.path.join(WORK, "site")
    os.makedirs(folder, exist_ok=True)
    for page in ("index.html", "page.html"):
        with open(os.path.join(folder, page), "w", encoding="utf-8") as f:
            f.write(PAGE)
    class Quiet(http.server.SimpleHTTPRequestHandler):
        def log_message(self, *args):
            pass

    handler = functools.partial(Quiet, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server.server_address[1]


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=False, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def frames(app_name):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is None or app_name.lower() not in (app.get_name() or "").lower():
            continue
        for j in range(app.get_child_count()):
            frame = app.get_child_at_index(j)
            if frame is not None and frame.get_role() == Atspi.Role.FRAME:
                yield frame


def text_of(element):
    try:
        text = element.get_text_iface()
        if text is not None:
            return text.get_text(0, text.get_character_count())
    except Exception:  # noqa: BLE001 - a dying element answers nothing
        pass
    return ""


def value_of(element):
    """The text a field shows; a combo box shows its inner entry's."""
    text = text_of(element)
    if text or element.get_role() != Atspi.Role.COMBO_BOX:
        return text
    for i in range(element.get_child_count()):
        child = element.get_child_at_index(i)
        if child is not None and child.get_role() in EDITABLE_ROLES:
            return text_of(child)
    return ""


def editable_fields(frame, with_page=False):
    """Editable fields, depth first; those inside the page only with_page
    (the program does not enter documents)."""
    found = []

    def walk(element, depth, in_page):
        if element is None or depth > 60:
            return
        try:
            role = element.get_role()
            states = element.get_state_set()
        except Exception:  # noqa: BLE001 - a dying element answers nothing
            return
        if role in DOCUMENT_ROLES:
            if not with_page:
                return
            in_page = True
        editable = role == Atspi.Role.COMBO_BOX or (
            role in EDITABLE_ROLES and states.contains(Atspi.StateType.EDITABLE))
        if editable and states.contains(Atspi.StateType.SHOWING):
            found.append((element, in_page))
            return
        for i in range(element.get_child_count()):
            walk(element.get_child_at_index(i), depth + 1, in_page)

    walk(frame, 0, False)
    return found


def describe(fields):
    lines = []
    position = 0
    for field, in_page in fields:
        name = field.get_name() or ""
        focused = field.get_state_set().contains(Atspi.StateType.FOCUSED)
        if in_page:
            place = "   in the page:"
        else:
            position += 1
            place = f"    {position}."
        lines.append(
            f"{place} {field.get_role_name()} {name!r} value {value_of(field)!r}"
            + (" focused" if focused else "")
            + (" [name in the table]" if known(name) else ""))
    return lines


def address_field(frame):
    for field, _ in editable_fields(frame):
        if known(field.get_name() or ""):
            return field
    return None


def wait_for(condition, timeout):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        result = condition()
        if result:
            return result
        time.sleep(0.02)
    return None


def browser_command(browser, language, profile, url):
    env = dict(os.environ, LANGUAGE=language, LANG=f"{language}_{'PL' if language == 'pl' else 'US'}.UTF-8",
               GNOME_ACCESSIBILITY="1", NO_AT_BRIDGE="0", ACCESSIBILITY_ENABLED="1")
    if browser == "chromium":
        command = ["chromium", f"--user-data-dir={profile}", "--no-first-run", "--no-default-browser-check",
                   "--force-renderer-accessibility", f"--lang={language}", "--no-sandbox",
                   "--disable-gpu", "--password-store=basic", url]
        return command, env
    os.makedirs(profile, exist_ok=True)
    with open(os.path.join(profile, "user.js"), "w", encoding="utf-8") as prefs:
        prefs.write(f'user_pref("intl.locale.requested", "{language if language == "pl" else "en-US"}");\n')
        for pref in ('"extensions.autoDisableScopes", 0', '"browser.shell.checkDefaultBrowser", false',
                     '"browser.aboutwelcome.enabled", false', '"datareporting.policy.dataSubmissionEnabled", false',
                     '"browser.startup.homepage_override.mstone", "ignore"', '"accessibility.force_disabled", -1',
                     '"browser.tabs.warnOnClose", false', '"trailhead.firstrun.didSeeAboutWelcome", true'):
            prefs.write(f"user_pref({pref});\n")
    return ["firefox-esr", "--no-remote", "--profile", profile, url], env


def focus_delay(frame, field):
    """Seconds from Ctrl+L until the field reports the keyboard focus."""
    xdotool("key", "--clearmodifiers", "Escape")
    time.sleep(0.3)
    started = time.monotonic()
    xdotool("key", "--clearmodifiers", "ctrl+l")
    focused = wait_for(lambda: field.get_state_set().contains(Atspi.StateType.FOCUSED), 5)
    return time.monotonic() - started if focused else None


def probe(browser, language, port, report, differences):
    url = f"http://127.0.0.1:{port}/page.html?q=1#f"
    profile = os.path.join(WORK, f"{browser}-{language}")
    command, env = browser_command(browser, language, profile, url)
    log_path = profile + ".log"
    log = open(log_path, "w", encoding="utf-8")
    process = subprocess.Popen(command, env=env, stdout=log, stderr=subprocess.STDOUT, start_new_session=True)
    try:
        app = "chromium" if browser == "chromium" else "firefox"
        frame = wait_for(lambda: next(frames(app), None), 120)
        if frame is None:
            report.append("  no frame on the accessibility bus; the browser said:")
            with open(log_path, encoding="utf-8", errors="replace") as said:
                report.extend("    " + line.rstrip() for line in said.readlines()[-8:])
            return
        field = wait_for(lambda: address_field(frame), 30)
        time.sleep(2)  # the page loads, the title settles
        report.append(f"  window title: {frame.get_name()!r}")
        report.append("  editable fields, depth first (numbered: outside the page, as the program walks):")
        report.extend(describe(editable_fields(frame, with_page=True)))
        if field is None:
            report.append("  DIFFERS: no field with a name of the table")
            differences.append(f"{browser}, {language}: no address field with a name of the table")
            return
        report.append(f"  address field: {field.get_role_name()} {field.get_name()!r}, value {value_of(field)!r}")
        delays = [focus_delay(frame, field) for _ in range(5)]
        shown = ", ".join("none" if d is None else f"{d * 1000:.0f} ms" for d in delays)
        report.append(f"  focus after Ctrl+L: {shown}")
        report.append(f"  value while focused: {value_of(field)!r}")
        xdotool("key", "--clearmodifiers", "Escape")
        time.sleep(0.3)
        xdotool("key", "--clearmodifiers", "ctrl+f")
        time.sleep(1.5)
        report.append("  with the find bar open (Ctrl+F):")
        report.extend(describe(editable_fields(frame, with_page=True)))
        xdotool("key", "--clearmodifiers", "Escape")
        time.sleep(1)
        report.append("  after it closed:")
        report.extend(describe(editable_fields(frame, with_page=True)))
        if browser == "firefox":
            xdotool("key", "--clearmodifiers", "ctrl+d")
            time.sleep(1.5)
            report.append("  with the bookmark panel open (Ctrl+D):")
            report.extend(describe(editable_fields(frame, with_page=True)))
            xdotool("key", "--clearmodifiers", "Escape")
    finally:
        # The browser's own process group: its helpers go with it.
        os.killpg(process.pid, 15)
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, 9)
        time.sleep(2)


def main():
    subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1)
    port = serve()
    versions = []
    for command in (["chromium", "--version"], ["firefox-esr", "--version"]):
        versions.append(subprocess.run(command, capture_output=True, text=True).stdout.strip())
    print("Browsers: " + "; ".join(versions))
    chosen = sys.argv[2:] or ["chromium", "firefox"]
    differences = []
    for browser in chosen:
        for language in ("en", "pl"):
            report = []
            try:
                probe(browser, language, port, report, differences)
            except Exception as error:  # noqa: BLE001 - one browser's failure ends only its own report
                report.append(f"  failed: {error!r}")
                differences.append(f"{browser}, {language}: the probe failed")
            print(f"\n{browser}, {language}:")
            print("\n".join(report), flush=True)
    print("\nCompared with the program's name table:")
    print("\n".join("  " + d for d in differences) if differences else "  every address field has a name of the table")


main()
