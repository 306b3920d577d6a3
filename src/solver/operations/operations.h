// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The ten solving operations of the main window, one per button.
#pragma once

#include "solver/numeric_model/arithmetic.h"
#include "solver/operations/operation.h"

#include <span>
#include <string_view>

namespace velmora {
inline namespace VELMORA_MODEL {

// Each reads its panel's input fields in a fixed order, stores them in
// solverState and writes one or two result fields, one after the other. A
// Failure ends the operation where it arises; what was written stays.
void Button1Click(Fields& form);  // Calcular: ANG
void Button2Click(Fields& form);  // Calcular: A
void Button3Click(Fields& form);  // Calcular: O
void Button4Click(Fields& form);  // Calcular H
void Button5Click(Fields& form);  // Calcular: ANG y H
void Button6Click(Fields& form);  // Calcular: ANG y O
void Button7Click(Fields& form);  // Calcular: ANG y A
void Button8Click(Fields& form);  // Calcular: H y O
void Button9Click(Fields& form);  // Calcular: H y A
void Button10Click(Fields& form); // Calcular: A y O

// The ten operations in button order.
std::span<const Operation> Operations();

// The operation with that command name, or nullptr.
const Operation* FindOperation(std::string_view command);

} // namespace VELMORA_MODEL
} // namespace velmora
