// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The arithmetic the solver runs on, chosen when the program is configured
// (VELMORA_ARITHMETIC): the processor's own x87 unit, or the portable model
// that gives the same bits on any processor. The code built on it lives in an
// inline namespace named after the model, so that one test program can hold
// the solver twice, once on each, and compare them.
//
// In that namespace `fpu` names the model's steps, `fpu::Unit` its unit's
// state (model_contract.h) and `Extended` its 80-bit value type.
#pragma once

#if defined(VELMORA_ARITHMETIC_PORTABLE)
#include "solver/numeric_model/portable/conversion.h"
#include "solver/numeric_model/portable/steps.h"
#define VELMORA_MODEL portable_model
namespace velmora {
inline namespace portable_model {
namespace fpu = velmora::portable;
} // namespace portable_model
} // namespace velmora
#elif defined(VELMORA_ARITHMETIC_X87)
#include "solver/numeric_model/x87/conversion.h"
#include "solver/numeric_model/x87/steps.h"
#define VELMORA_MODEL x87_model
namespace velmora {
inline namespace x87_model {
namespace fpu = velmora::x87;
} // namespace x87_model
} // namespace velmora
#else
#error "configure the arithmetic: VELMORA_ARITHMETIC_X87 or VELMORA_ARITHMETIC_PORTABLE"
#endif

namespace velmora {
inline namespace VELMORA_MODEL {
using Extended = fpu::Extended;
} // namespace VELMORA_MODEL
} // namespace velmora
