// Bounded undo history for the edit fields.
#include "field_history.h"

#include <QLineEdit>

#include <algorithm>

namespace {

// Far longer than any number a user types.
constexpr qsizetype kLongText = 1000;

} // namespace

void KeepUndoHistoryShort(QLineEdit& field) {
    QObject::connect(&field, &QLineEdit::textChanged, &field,
                     [&field, previousLength = field.text().size()](const QString& text) mutable {
                         const qsizetype longest = std::max(previousLength, text.size());
                         previousLength = text.size();
                         if (longest <= kLongText || !field.isUndoAvailable())
                             return;
                         // Setting the same text clears the history without a change of
                         // text, so no second textChanged; only the cursor is put back.
                         const int cursor = field.cursorPosition();
                         field.setText(text);
                         field.setCursorPosition(cursor);
                     });
}
