// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

#include "cli/panel_fields.h"

namespace velmora::cli {

namespace {

// Returns a pointer into the caller's table, not a copy, or nullptr when no field has this
// quantity.
const PanelField* FindByQuantity(std::span<const PanelField> fields, std::string_view quantity) {
    for (const PanelField& field : fields) {
        if (field.quantity == quantity) {
            return &field;
        }
    }
    return nullptr;
}

// Searches by the field name that an operation uses, where FindByQuantity() takes the letter the
// user types.
const PanelField* FindByName(std::span<const PanelField> fields, std::string_view name) {
    for (const PanelField& field : fields) {
        if (field.field == name) {
            return &field;
        }
    }
    return nullptr;
}

} // namespace

bool PanelFields::setInput(std::string_view quantity, std::string_view text) {
    const PanelField* input = FindByQuantity(operation_.inputFields(), quantity);
    if (input == nullptr) {
        return false;
    }
    // Stored under the field name, the key text() looks up when the operation reads its input.
    texts_.insert_or_assign(std::string(input->field), std::string(text));
    return true;
}

bool PanelFields::hasInput(std::string_view quantity) const {
    const PanelField* input = FindByQuantity(operation_.inputFields(), quantity);
    // An input set to an empty text still counts as given.
    return input != nullptr && texts_.find(input->field) != texts_.end();
}

std::string PanelFields::text(std::string_view name) const {
    const auto found = texts_.find(name);
    // A field never set reads as empty, so omitted inputs need no entry.
    return found == texts_.end() ? std::string() : found->second;
}

void PanelFields::setText(std::string_view name, std::string_view text) {
    texts_.insert_or_assign(std::string(name), std::string(text));
    // Every write can be read back, but only result fields are recorded; writing one twice adds
    // two entries.
    if (const PanelField* result = FindByName(operation_.resultFields(), name)) {
        results_.emplace_back(result->quantity, std::string(text));
    }
}

} // namespace velmora::cli
