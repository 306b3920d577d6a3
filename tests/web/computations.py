# SPDX-FileCopyrightText: 2026 Velmora developers
# SPDX-License-Identifier: MIT

"""Each panel filled and pressed from the keyboard, its results read from
the page and compared with the native velmora-solve's answer to the same
case: the results written, the live region's announcement, and, for a case
that fails, the failure dialog, its focus and where the focus goes after
it."""
import collections
import json

from devtools import DevToolsError
from display.checks import check

# One click: the panel, its input texts by quantity ("." stands for the
# decimal separator of the browser's language), whether the separator is
# typed with the keypad's decimal key, the key that presses the button,
# and for a case that fails, the key that closes the failure dialog.
Case = collections.namedtuple("Case", "panel inputs keypad press close",
                              defaults=(False, "Enter", None))
CASES = (
    Case(1, {"H": "13", "A": "12", "O": "5"}),
    Case(2, {"H": "10", "Ang": "30.5", "O": "4.5"}, keypad=True, press=" "),
    Case(3, {"H": "7.25", "Ang": "60", "A": "1"}),
    Case(4, {"O": "2.5", "Ang": "40", "A": "-6"}, keypad=True, press=" "),
    Case(5, {"O": "1.5", "A": "2"}),
    Case(6, {"H": "2.6", "A": "1"}, keypad=True, press=" "),
    Case(7, {"H": "17", "O": "8.125"}),
    # results beyond 10^15, written in the scientific form
    Case(8, {"A": "4", "Ang": "90"}, press=" "),
    Case(9, {"O": "3", "Ang": "30"}, keypad=True),
    Case(10, {"H": "2.5E2", "Ang": "12.5"}, press=" "),
    # a text that is no number
    Case(1, {"H": "cinco", "A": "4", "O": "3"}, close="Enter"),
    # the first result is written, the second overflows: the first stays in
    # its field and the second keeps the text it had
    Case(5, {"O": "1E20", "A": "1E20"}, press=" ", close="Escape"),
    # a division by zero before any result: no result field changes
    Case(9, {"O": "3", "Ang": "0"}, close=" "),
)

# Seconds the page may take to show what a key press did: its operation
# takes microseconds, so this only ends a wait for something that never
# comes, on a machine busy with builds too.
STEP_WAIT = 15
KEY_NAMES = {" ": "Space"}

DIALOG_SCRIPT = """(() => {
    const box = document.getElementById('failure-box');
    const part = id => { const e = document.getElementById(id); return e && e.textContent.trim(); };
    return box && {open: box.open, modal: box.matches(':modal'), title: part('failure-title'),
                   message: part('failure-message'), button: part('failure-ok'),
                   labelledBy: box.getAttribute('aria-labelledby'),
                   describedBy: box.getAttribute('aria-describedby')};
})()"""
DIALOG_OPEN = "document.getElementById('failure-box').open"
ANNOUNCEMENT = "document.getElementById('announcement').textContent.trim()"


def announcement_of(answer):
    """What the live region says of the results of one click."""
    return "; ".join(f"{quantity} = {text}" for quantity, text in answer.items()
                     if quantity not in ("failure", "quantity"))


def check_computations(page, panels, commands, solver, separator, language):
    """Runs every case of CASES in the page and compares it with the
    native answer. Once two cases in a row waited in vain for what the
    page should show, the remaining ones are left out: each would only wait
    out its deadline."""
    cases = [{"op": commands[case.panel - 1],
              **{quantity: text.replace(".", separator) for quantity, text in case.inputs.items()}}
             for case in CASES]
    answers = solver.answers(cases, separator)
    unanswered = 0
    for case, native_case, answer in zip(CASES, cases, answers):
        what = f"{language}: {json.dumps(native_case)} in GroupBox{case.panel}"
        try:
            answered = _run_case(page, panels[case.panel - 1], case, answer, separator, what)
        except DevToolsError as error:
            check(False, f"{what}: {error}")
            answered = False
            if page.evaluate(DIALOG_OPEN):  # for the cases after this one
                page.keyboard.press("Escape")
        unanswered = 0 if answered else unanswered + 1
        if unanswered == 2:
            check(False, f"{language}: two cases in a row did not show what velmora-solve "
                         f"answers within {STEP_WAIT} s; the remaining cases are left out")
            return


def _announced(page, condition, wanted, what):
    """Whether the live region came to say what `condition` asks for."""
    try:
        page.wait_until(f"{ANNOUNCEMENT}{condition}", "the announcement", STEP_WAIT)
        check(True, f"{what}: the live region announces {wanted}")
        return True
    except DevToolsError:
        check(False, f"{what}: the live region announces {page.evaluate(ANNOUNCEMENT)!r}, "
                     f"not {wanted}")
        return False


def _run_case(page, panel, case, answer, separator, what):
    """Fills the panel, presses its button and checks what follows; false
    when the page did not announce the answer within the deadline."""
    results = [field.name for field in panel.results]
    before = page.values(results)
    _fill(page, panel, case, separator, what)
    announced = _press(page, panel, case, answer, what)
    after = page.values(results)
    # A result the answer has not written keeps the text it had.
    expected = {field.name: answer.get(field.quantity, before[field.name])
                for field in panel.results}
    check(after == expected, f"{what}: results as velmora-solve answers {json.dumps(answer)}"
          + ("" if after == expected else
             f"\n          the page shows {after}, expected {expected}"))
    if "failure" in answer:
        _check_failure_dialog(page, panel, case, answer["failure"], what)
    return announced


def _fill(page, panel, case, separator, what):
    """Types the case's texts over the panel's input fields."""
    keypad_character = ("." if separator == "," else ",") if case.keypad else None
    typed, wanted = {}, {}
    for field in panel.inputs:
        text = case.inputs[field.quantity]
        page.type_over(field.name, text, separator, keypad_character)
        typed[field.name] = page.value(field.name)
        wanted[field.name] = text.replace(".", separator)
    how = " with the keypad's decimal key" if keypad_character and any(
        "." in text for text in case.inputs.values()) else ""
    check(typed == wanted, f"{what}: typed over the fields' texts{how}: {typed}")


def _press(page, panel, case, answer, what):
    """Presses the panel's button from the keyboard and waits for the live
    region's announcement, and for a failure, the failure dialog."""
    page.move_focus(panel.button)
    page.keyboard.press(case.press)
    if "failure" in answer:
        page.wait_until(DIALOG_OPEN, "the failure dialog to open", STEP_WAIT)
        return _announced(page, f".endsWith({json.dumps(answer['failure'])})", "the failure",
                          what)
    dialog = page.evaluate(DIALOG_SCRIPT)
    check(not dialog["open"], f"{what}: {KEY_NAMES.get(case.press, case.press)} on "
                              f"{panel.button}, no failure"
          + (f" (the page shows the failure {dialog['message']!r})" if dialog["open"] else ""))
    if dialog["open"]:  # closed, for the cases after this one
        page.keyboard.press("Escape")
    expected = announcement_of(answer)
    return _announced(page, f" === {json.dumps(expected)}", repr(expected), what)


def _check_failure_dialog(page, panel, case, failure, what):
    dialog = page.evaluate(DIALOG_SCRIPT)
    expected = {"open": True, "modal": True, "title": "Velmora", "message": failure,
                "button": "Aceptar", "labelledBy": "failure-title",
                "describedBy": "failure-message"}
    check(dialog == expected, f"{what}: the failure dialog shows {failure!r}"
          + ("" if dialog == expected else f"\n          dialog: {dialog}"))
    check(page.focused() == "failure-ok",
          f"{what}: the dialog's button has the focus (it is on {page.focused()!r})")
    page.keyboard.press(case.close)
    key_name = KEY_NAMES.get(case.close, case.close)
    page.wait_until(f"!{DIALOG_OPEN}", f"the failure dialog to close on {key_name}", STEP_WAIT)
    check(page.focused() == panel.button,
          f"{what}: {key_name} closes the dialog and the focus is back on {panel.button} "
          f"(it is on {page.focused()!r})")
