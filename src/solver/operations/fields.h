// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// What an operation needs of a window: the text of a field, by name.
#pragma once

#include <string>
#include <string_view>

namespace velmora {

// Field texts are UTF-8. Names are the window's object names ("Edit1" ...).
class Fields {
public:
    virtual ~Fields() = default;
    virtual std::string text(std::string_view name) const = 0;
    virtual void setText(std::string_view name, std::string_view text) = 0;
};

} // namespace velmora
