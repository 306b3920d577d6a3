// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The fields of one panel held in memory, for running an operation without a
// window: inputs by quantity letter, results recorded in the order written.
#pragma once

#include "solver/operations/operation.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace velmora::cli {

class PanelFields : public Fields {
public:
    explicit PanelFields(const Operation& operation) : operation_(operation) {}

    const Operation& operation() const { return operation_; }

    // Sets the text of an input by its quantity letter; false when the panel
    // has no such input.
    bool setInput(std::string_view quantity, std::string_view text);
    bool hasInput(std::string_view quantity) const;

    std::string text(std::string_view name) const override;
    void setText(std::string_view name, std::string_view text) override;

    // (quantity, text) of each result, in the order the operation wrote them.
    const std::vector<std::pair<std::string_view, std::string>>& results() const {
        return results_;
    }

private:
    const Operation& operation_;
    std::map<std::string, std::string, std::less<>> texts_;
    std::vector<std::pair<std::string_view, std::string>> results_;
};

} // namespace velmora::cli
