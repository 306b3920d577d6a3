// Keeps the undo history of an edit field from growing with long texts.
#pragma once

class QLineEdit;

namespace velmora::windows {

// QLineEdit records one undo step for every character inserted or removed,
// and forgets them only when its whole text is set; even then it keeps the
// storage they took. A field takes texts of any length, so every long text
// pasted in or deleted would keep tens of kilobytes for as long as the
// program runs.
//
// So an edit that inserts or removes more characters than a number ever
// needs (a paste, a cut, deleting or typing over a selection, deleting to
// the end of the line or a word, pasting the selection with the middle
// button, and the Cut, Paste and Delete of the context menu) sets the
// field's whole text instead, with the text, cursor and clipboard that the
// field's own edit would leave. Any other edit to or from a long text, such
// as a drop, clears the history afterwards. Short edits, such as typing
// digits, keep their undo steps.
void KeepUndoHistoryShort(QLineEdit& field);

} // namespace velmora::windows
