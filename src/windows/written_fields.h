// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// Fields that remember which of them an operation wrote, in order: what a
// button has to tell a screen reader once it has run, also when its
// operation failed midway.
#pragma once

#include "solver/operations/fields.h"

#include <string>
#include <string_view>
#include <vector>

namespace velmora::windows {

class WrittenFields : public velmora::Fields {
public:
    // Reads and writes through `fields`, which must outlive this object.
    explicit WrittenFields(velmora::Fields& fields) : fields_(fields) {}

    std::string text(std::string_view name) const override { return fields_.text(name); }
    void setText(std::string_view name, std::string_view text) override {
        fields_.setText(name, text);
        written_.emplace_back(name);
    }

    // The names of the fields written, first written first.
    const std::vector<std::string>& written() const { return written_; }

private:
    velmora::Fields& fields_;
    std::vector<std::string> written_;
};

} // namespace velmora::windows
