// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// Field access for the solver over a window's QLineEdits (UTF-8 both ways).
#include "windows/form_fields.h"

#include <QLineEdit>
#include <QWidget>

#include <stdexcept>

namespace velmora::windows {

FieldsOfForm::FieldsOfForm(const QWidget& window) {
    for (QLineEdit* edit : window.findChildren<QLineEdit*>()) {
        fields_.emplace(edit->objectName().toStdString(), edit);
    }
}

std::string FieldsOfForm::text(std::string_view name) const {
    return field(name).text().toStdString();
}

void FieldsOfForm::setText(std::string_view name, std::string_view text) {
    QLineEdit& edit = field(name);
    edit.setText(QString::fromUtf8(text.data(), qsizetype(text.size())));
    // setText leaves the cursor after the last character, and the field
    // scrolls to keep the cursor in view: a result longer than its field
    // would show its last digits, without its sign. A number is read from
    // its start, so the field shows it from there.
    edit.setCursorPosition(0);
}

QLineEdit& FieldsOfForm::field(std::string_view name) const {
    // The operations name only fields of the layout; anything else is a
    // programming error, not a user's mistake.
    const auto found = fields_.find(name);
    if (found == fields_.end()) {
        throw std::out_of_range("the window has no field named " + std::string(name));
    }
    return *found->second;
}

} // namespace velmora::windows
