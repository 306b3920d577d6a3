// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// Number texts and one whole operation against the C library's conversions.
#include "solver/number_text/decimal_separator.h"
#include "solver/number_text/number_text.h"
#include "solver/numeric_model/solver_state.h"
#include "solver/operations/fields.h"
#include "solver/operations/operations.h"

#if defined(VELMORA_BENCH_BOTH_MODELS)
#include "model_operation.h"
#endif

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// What users type: short integers, decimals, exponents, a few long texts.
const std::vector<std::string> kFieldTexts = {
    "5",       "4",    "3",      "36.869897645844",
    "0.5",     "  7 ", "1e20",   "12345.678",
    "-2.5e-3", "90",   "1.5E10", "0.000123",
    "30",      "5.1",  "100",    "123456789012345678901234567890",
    "45",      "2.75",
};

// Doubles with long and short decimal forms. 0.1 + 0.2 is 0.30000000000000004 as a double, so at
// the fifteen digits BM_SnprintfLg asks for it shortens to 0.3.
const std::vector<double> kResults = {
    36.86989764584402,      5.0, 4.33012701892219,  2.5,  0.1 + 0.2,         1.0 / 3.0,
    -1.4757395258967641e20, 6.0, 5.196152422706632, 1e-5, 123456789012344.5, 4.0,
};

// The set-up stays outside the timed loop. The separator must be '.', since that is what the
// decimals in kFieldTexts use.
void BM_ParseFieldNumber(benchmark::State& state) {
    velmora::InitFloatingPoint();
    velmora::SetDecimalSeparator('.');
    for (auto _ : state) {
        for (const std::string& text : kFieldTexts) {
            benchmark::DoNotOptimize(velmora::ParseFieldNumber(text));
        }
    }
    // Counts numbers, not passes: one iteration converts all 18 texts, so the items rate compares
    // directly with BM_Strtold.
    state.SetItemsProcessed(state.iterations() * kFieldTexts.size());
}
BENCHMARK(BM_ParseFieldNumber);

void BM_Strtold(benchmark::State& state) {
    for (auto _ : state) {
        for (const std::string& text : kFieldTexts) {
            // strtold skips leading blanks and stops at the first character it cannot use, so "  7
            // " gives 7 with no look at the trailing blank.
            benchmark::DoNotOptimize(std::strtold(text.c_str(), nullptr));
        }
    }
    state.SetItemsProcessed(state.iterations() * kFieldTexts.size());
}
BENCHMARK(BM_Strtold);

void BM_FormatResult(benchmark::State& state) {
    velmora::InitFloatingPoint();
    velmora::SetDecimalSeparator('.');
    for (auto _ : state) {
        for (double value : kResults) {
            benchmark::DoNotOptimize(velmora::FormatResult(value));
        }
    }
    state.SetItemsProcessed(state.iterations() * kResults.size());
}
BENCHMARK(BM_FormatResult);

void BM_SnprintfLg(benchmark::State& state) {
    // One buffer serves every pass. The longest text %.15Lg can give is about 23 characters, well
    // within 64.
    std::array<char, 64> text{};
    for (auto _ : state) {
        for (double value : kResults) {
            // The L in the format requires a long double argument; passing the double itself would
            // be undefined behaviour.
            std::snprintf(text.data(), text.size(), "%.15Lg", static_cast<long double>(value));
            benchmark::DoNotOptimize(std::string(text.data()));
        }
    }
    state.SetItemsProcessed(state.iterations() * kResults.size());
}
BENCHMARK(BM_SnprintfLg);

// Two fields as a window would hold them, by name.
class PanelOfTwo : public velmora::Fields {
public:
    std::string text(std::string_view name) const override {
        return name == "Edit17" ? opposite_ : name == "Edit18" ? adjacent_ : std::string();
    }
    // Any name but "Edit20" lands in hypotenuse_. The two input texts are never written, so each
    // pass of the benchmark starts from the same operands.
    void setText(std::string_view name, std::string_view text) override {
        (name == "Edit20" ? angle_ : hypotenuse_).assign(text);
    }

private:
    std::string opposite_ = "3.25";
    std::string adjacent_ = "4.5";
    std::string angle_;
    std::string hypotenuse_;
};

void BM_TwoResultOperation(benchmark::State& state) {
    velmora::InitFloatingPoint();
    velmora::SetDecimalSeparator('.');
    PanelOfTwo panel;
    for (auto _ : state) {
        velmora::Button5Click(panel);
        // Makes the compiler treat the panel's memory as read here, so that the texts written to
        // it count as used.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TwoResultOperation);

#if defined(VELMORA_BENCH_BOTH_MODELS)
// The same operation on each model by name, whichever the program runs on.
void BM_TwoResultOperationX87(benchmark::State& state) {
    // No InitFloatingPoint here: the function called below runs it once, through a static, on its
    // first call. That first call falls inside the timed loop.
    PanelOfTwo panel;
    for (auto _ : state) {
        velmora::bench::TwoResultOperationOnX87(panel);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TwoResultOperationX87);

void BM_TwoResultOperationPortable(benchmark::State& state) {
    PanelOfTwo panel;
    for (auto _ : state) {
        velmora::bench::TwoResultOperationOnPortable(panel);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TwoResultOperationPortable);
#endif

} // namespace
