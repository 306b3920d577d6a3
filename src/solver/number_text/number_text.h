// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// Conversion between field texts and numbers, with the user's decimal
// separator. Both directions follow fixed rounding steps in extended
// precision so that every text is reproducible to the last digit.
#pragma once

#include "solver/numeric_model/arithmetic.h"

#include <string>
#include <string_view>

namespace velmora {
inline namespace VELMORA_MODEL {

// The field text as an extended value; throws the conversion Failure, whose
// message quotes the whole text, when it is no number.
Extended ParseFieldNumber(std::string_view text);

// The text of a result field: at most 15 significant digits, plain or
// scientific, at most 23 characters.
std::string FormatResult(Extended value);

// The same text for a double widened to extended, which is what the results
// are; it reads the double's bits directly instead of the extended ones.
std::string FormatResult(double value);

} // namespace VELMORA_MODEL
} // namespace velmora
