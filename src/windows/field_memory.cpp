// Memory given back after long texts in the fields.
#include "field_memory.h"

#include "memory_release.h"

#include <QLineEdit>

namespace velmora::windows {

// Each call adds a connection whose lambda keeps the last length, starting from the text already
// there.
void ReleaseMemoryAfterLongTexts(QLineEdit& field) {
    QObject::connect(&field, &QLineEdit::textChanged, &field,
                     [previousLength = field.text().size()](const QString& text) mutable {
                         // Going from 500 characters to 20 reports 500; a replacement of equal
                         // length reports nothing.
                         if (text.size() < previousLength)
                             velmora::shell::ReleaseFreedMemoryAfter(previousLength);
                         previousLength = text.size();
                     });
}

} // namespace velmora::windows
