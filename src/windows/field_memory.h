// Gives back the memory that a long text took once it leaves a field.
#pragma once

class QLineEdit;

namespace velmora::windows {

// Whenever the field's text gets shorter, says how long it was, so that the
// memory a long text and its layout took is given back to the system rather
// than kept for the rest of the session.
void ReleaseMemoryAfterLongTexts(QLineEdit& field);

} // namespace velmora::windows
