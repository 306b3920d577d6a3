// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The solver's view of a window: the texts of its line edits, by object name.
#pragma once

#include "solver/operations/fields.h"

#include <map>
#include <string>
#include <string_view>

class QLineEdit;
class QWidget;

namespace velmora::windows {

class FieldsOfForm : public velmora::Fields {
public:
    // Collects every QLineEdit below `window` once; the window must outlive
    // this object and keep its fields.
    explicit FieldsOfForm(const QWidget& window);

    std::string text(std::string_view name) const override;
    // Replaces the field's text and shows it from its first character.
    void setText(std::string_view name, std::string_view text) override;

    std::size_t size() const { return fields_.size(); }

private:
    QLineEdit& field(std::string_view name) const;

    std::map<std::string, QLineEdit*, std::less<>> fields_;
};

} // namespace velmora::windows
