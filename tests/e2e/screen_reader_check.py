"""The calculator as a screen reader meets it: through the accessibility bus
(AT-SPI), with real key events from xdotool.

Run by screen_reader_test.sh once the program shows its window after a first
start (a round pipe, every box empty, the alloy list shown):
    screen_reader_check.py XDOTOOL OPENED_LINKS_FILE
Exits 1 with a message at the first check that fails.
"""

import subprocess
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

# Debian 12's binding offers no other way to read an action's name.
warnings.filterwarnings("ignore", "Atspi.Action.get_action_name is deprecated",
                        DeprecationWarning)

XDOTOOL = sys.argv[1]
OPENED_LINKS = sys.argv[2]

MAIN_TITLE = "Масса и площадь AL труб"
ABOUT_TITLE = "О программе"


def fail(message):
    print(f"FAILED: {message}", file=sys.stderr)
    sys.exit(1)


def wait_until(check, what, seconds=5.0):
    """Polls until check() gives something true, and returns it."""
    deadline = time.monotonic() + seconds
    while True:
        result = check()
        if result:
            return result
        if time.monotonic() > deadline:
            fail(what)
        time.sleep(0.05)


def fresh(accessible):
    # The client library keeps names and states it has seen; the program
    # changes them between two looks.
    accessible.clear_cache()
    return accessible


def descendants(accessible):
    for index in range(fresh(accessible).get_child_count()):
        child = accessible.get_child_at_index(index)
        if child is not None:
            yield child
            yield from descendants(child)


def find(root, role, name):
    for accessible in descendants(root):
        if accessible.get_role_name() == role and accessible.get_name() == name:
            return accessible
    return None


def application():
    desktop = Atspi.get_desktop(0)
    for index in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(index)
        if app is not None and app.get_name() == "Vemlo":
            return app
    return None


def window(role, title):
    """The program's window of that role and title, or None."""
    app = application()
    for index in range(fresh(app).get_child_count()):
        child = app.get_child_at_index(index)
        if child.get_role_name() == role and child.get_name() == title:
            return child
    return None


def control(root, role, name):
    return wait_until(lambda: find(root, role, name), f"no {role} named {name!r}")


def has_state(accessible, state):
    return fresh(accessible).get_state_set().contains(state)


def text_of(accessible):
    return Atspi.Text.get_text(accessible, 0, Atspi.Text.get_character_count(accessible))


def act(accessible, action_name):
    names = [Atspi.Action.get_action_name(accessible, i)
             for i in range(Atspi.Action.get_n_actions(accessible))]
    if action_name not in names:
        fail(f"{accessible.get_name()!r} offers {names}, not {action_name}")
    Atspi.Action.do_action(accessible, names.index(action_name))


def keys(*names):
    subprocess.run([XDOTOOL, "key", "--delay", "30", *names], check=True)


def type_text(text):
    subprocess.run([XDOTOOL, "type", "--delay", "30", text], check=True)


def expect_focus(accessible, what):
    wait_until(lambda: has_state(accessible, Atspi.StateType.FOCUSED), f"{what} has no focus")


def focus(accessible):
    act(accessible, "SetFocus")
    expect_focus(accessible, repr(accessible.get_name()))


def width(accessible):
    return fresh(accessible).get_extents(Atspi.CoordType.SCREEN).width


# Both windows in their roles, and every control by its name and role.
main = wait_until(lambda: application() and window("frame", MAIN_TITLE),
                  "the calculator window is no frame on the accessibility bus")
for role, name in [
    ("panel", "Форма сечения"),
    ("radio button", "Круглая труба"),
    ("radio button", "Квадратная труба"),
    ("radio button", "Прямоугольная труба"),
    ("radio button", "Площадь сечения"),
    ("push button", "О программе"),
    ("push button", "Очистить параметры"),
    ("push button", "Скрыть список сплавов"),
    ("combo box", "Знаков после запятой"),
    ("list", "Список сплавов"),
    ("text", "Диаметр, мм"),
    ("text", "Стенка, мм"),
    ("text", "Длина, мм"),
    ("text", "Количество труб"),
    ("text", "S бок, мм.кв."),
    ("text", "Масса, кг"),
]:
    control(main, role, name)

pictures = [control(main, "radio button", name) for name in
            ("Круглая труба", "Квадратная труба", "Прямоугольная труба", "Площадь сечения")]


def expect_shape(shape, what):
    def selected():
        return [has_state(p, Atspi.StateType.CHECKED) for p in pictures]
    wanted = [i == shape for i in range(4)]
    wait_until(lambda: selected() == wanted, f"{what}: the pictures checked are {selected()}")


# A shape chosen through a picture's press action, as a click chooses it.
expect_shape(0, "at the start")
act(pictures[3], "Press")
expect_shape(3, "pressing the given area's picture")
control(main, "label", "Площадь сеч., мм.кв.")
act(pictures[0], "Press")
expect_shape(0, "pressing the round picture")

# The shape panel with the arrow keys; the focus stays in it.
panel = control(main, "panel", "Форма сечения")
focus(panel)
for key, shape in [("Right", 1), ("Right", 2), ("End", 3), ("Right", 3), ("Home", 0),
                   ("Left", 0)]:
    keys(key)
    expect_shape(shape, f"{key} in the shape panel")
    expect_focus(panel, f"the shape panel after {key}")

# Ctrl+H deletes like Backspace.
length = control(main, "text", "Длина, мм")
focus(length)
type_text("123")
keys("ctrl+h")
wait_until(lambda: text_of(length) == "12", f"Ctrl+H left {text_of(length)!r} of 123")

# The keys of the three buttons, from every kind of control.
count = control(main, "text", "Количество труб")
alloys = control(main, "list", "Список сплавов")


def focus_alloys():
    focus(length)
    keys("Tab")  # the alloy list is no target of SetFocus
    expect_focus(alloys, "the alloy list after Tab from the length")


focusers = {
    "a text box": lambda: focus(length),
    "a result box": lambda: focus(control(main, "text", "Масса, кг")),
    "the decimals box": lambda: focus(control(main, "combo box", "Знаков после запятой")),
    "the alloy list": focus_alloys,
    "the shape panel": lambda: focus(panel),
    "a button": lambda: focus(control(main, "push button", "Очистить параметры")),
}
full_width = width(main)
for where, focus_there in focusers.items():
    focus_there()
    keys("F9")
    wait_until(lambda: width(main) < full_width, f"F9 in {where} did not hide the alloy list")
    keys("F9")
    wait_until(lambda: width(main) == full_width, "F9 did not show the alloy list again")

    focus(length)
    type_text("7")
    focus_there()
    keys("ctrl+shift+Delete")
    wait_until(lambda: text_of(length) == "" and text_of(count) == "1",
               f"Ctrl+Shift+Delete in {where} left the length {text_of(length)!r}"
               f" and the count {text_of(count)!r}")

    focus_there()
    keys("F1")
    wait_until(lambda: window("dialog", ABOUT_TITLE), f"F1 in {where} opened no about dialog")
    keys("Escape")
    wait_until(lambda: not window("dialog", ABOUT_TITLE), "Escape did not close the about window")

# The about window's addresses: links that Tab reaches and Enter or Space opens.
keys("F1")
about = wait_until(lambda: window("dialog", ABOUT_TITLE), "F1 opened no about dialog")
first = control(about, "link", "vemlo@example.org")
second = control(about, "link", "support@example.org")


def opened_links():
    with open(OPENED_LINKS, encoding="utf-8", errors="replace") as links:
        return links.read()


for key, link, address in [("Tab", first, "vemlo"), ("Tab", second, "support")]:
    keys(key)
    expect_focus(link, f"the address {address} after {key}")
keys("Tab", "Return")
wait_until(lambda: "mailto:vemlo@example.org" in opened_links(),
           "Enter on the first address opened no mail link")
keys("Tab", "space")
wait_until(lambda: "mailto:support@example.org" in opened_links(),
           "Space on the second address opened no mail link")
keys("Escape")
wait_until(lambda: not window("dialog", ABOUT_TITLE), "Escape did not close the about window")

# "Подобрать по массе…" (Ctrl+Shift+M) on a pipe with results: a dialog whose
# boxes are named by their captions, the count read as a text, and Escape.
MASS_ORDER_TITLE = "Подобрать по массе"
for name, text in [("Диаметр, мм", "20"), ("Стенка, мм", "2"), ("Длина, мм", "1000")]:
    focus(control(main, "text", name))
    type_text(text)
wait_until(lambda: text_of(control(main, "text", "Масса, кг")), "the pipe 20 × 2 has no mass")
keys("ctrl+shift+m")
order = wait_until(lambda: window("dialog", MASS_ORDER_TITLE), "Ctrl+Shift+M opened no dialog")
wanted = control(order, "text", "Масса заказа, кг или т")
expect_focus(wanted, "the wanted mass as the dialog opens")
type_text("10")
pieces = control(order, "text", "Количество, шт")
wait_until(lambda: text_of(pieces) == "33", f"10 kg gave {text_of(pieces)!r} pieces, not 33")
for role, name in [("text", "Длина одной трубы, мм"), ("text", "Длина всего, м"),
                   ("text", "Масса, кг"), ("push button", "Добавить в смету"),
                   ("push button", "Отмена")]:
    control(order, role, name)
keys("Tab")
expect_focus(control(order, "text", "Длина одной трубы, мм"), "the piece's length after Tab")
keys("Escape")
wait_until(lambda: not window("dialog", MASS_ORDER_TITLE), "Escape did not close the dialog")

print("passed: the windows' roles, every control's name, the pictures' press action, the"
      " shape panel's keys, the buttons' keys and the mass dialog through the accessibility bus")
