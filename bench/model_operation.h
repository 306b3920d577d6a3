// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// "Calcular: ANG y H" on each arithmetic model, for timing them side by side.
#pragma once

#include "solver/operations/fields.h"

namespace velmora::bench {

void TwoResultOperationOnX87(Fields& panel);
void TwoResultOperationOnPortable(Fields& panel);

} // namespace velmora::bench
