// Keeps the undo history of an edit field from growing with long texts.
#pragma once

class QLineEdit;

// QLineEdit records one undo step for every character inserted or removed,
// and forgets them only when its whole text is set. A field takes texts of
// any length, so every long text pasted in and deleted again would keep
// tens of kilobytes for as long as the program runs. This clears the field's
// history after any edit to or from a text longer than a number ever needs;
// short edits, such as typing digits, keep their undo steps.
void KeepUndoHistoryShort(QLineEdit& field);
