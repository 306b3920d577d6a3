// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// Fields held in a map, recording every write in order.
#pragma once

#include "solver/operations/fields.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

class FakeFields : public velmora::Fields {
public:
    FakeFields() = default;
    FakeFields(std::initializer_list<std::pair<const std::string, std::string>> texts)
        : texts_(texts) {}

    // Sets a field's text as a user types it: not an operation's write.
    void Put(std::string_view name, std::string_view text) { texts_[std::string(name)] = text; }

    std::string text(std::string_view name) const override {
        const auto found = texts_.find(std::string(name));
        return found == texts_.end() ? std::string() : found->second;
    }
    void setText(std::string_view name, std::string_view text) override {
        texts_[std::string(name)] = std::string(text);
        writes.emplace_back(std::string(name), std::string(text));
    }

    std::vector<std::pair<std::string, std::string>> writes;

private:
    std::map<std::string, std::string> texts_;
};
