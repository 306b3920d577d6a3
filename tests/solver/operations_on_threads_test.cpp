// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The solver on several threads at once: each thread has its own record and
// its own unit, so every thread gets, case by case, the texts and failures
// that one thread alone gets.
#include "failure/failure.h"
#include "solver/numeric_model/solver_state.h"
#include "solver/operations/operations.h"
#include "support/fake_fields.h"
#include "support/separator_scope.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <thread>
#include <vector>

using namespace velmora;

namespace {

struct Case {
    const Operation* operation;
    std::vector<std::string> inputs; // in reading order
};

struct Outcome {
    std::vector<std::pair<std::string, std::string>> writes;
    std::string failure;
    std::string quantity;
    bool operator==(const Outcome&) const = default;
};

// Texts as users type them, with some that fail: no number, a value that
// overflows single precision, a zero that divides.
std::string Text(std::mt19937& random) {
    switch (random() % 10) {
    case 0:
        return "abc";
    case 1:
        return "1e39";
    case 2:
        return "0";
    default:
        return std::to_string(1 + random() % 89) + "." + std::to_string(random() % 1000);
    }
}

std::vector<Case> ThreadCases() {
    std::mt19937 random(20261213);
    std::vector<Case> cases;
    for (int round = 0; round < 300; ++round) {
        for (const Operation& operation : Operations()) {
            Case c{&operation, {}};
            for (std::size_t i = 0; i < operation.inputFields().size(); ++i) {
                c.inputs.push_back(Text(random));
            }
            cases.push_back(std::move(c));
        }
    }
    return cases;
}

Outcome Run(const Case& c) {
    FakeFields fields;
    const auto inputs = c.operation->inputFields();
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        fields.Put(inputs[i].field, c.inputs[i]);
    }
    Outcome outcome;
    try {
        c.operation->run(fields);
    } catch (const Failure& failure) {
        outcome.failure = failure.message();
        outcome.quantity = failure.quantity();
    }
    outcome.writes = std::move(fields.writes);
    return outcome;
}

// Every case on this thread, starting at `first` and going round.
std::vector<Outcome> RunAll(const std::vector<Case>& cases, std::size_t first) {
    InitFloatingPoint();
    std::vector<Outcome> outcomes(cases.size());
    for (std::size_t n = 0; n < cases.size(); ++n) {
        const std::size_t i = (first + n) % cases.size();
        outcomes[i] = Run(cases[i]);
    }
    return outcomes;
}

} // namespace

TEST(OperationsOnThreads, EveryThreadGetsWhatOneThreadAloneGets) {
    const SeparatorScope point('.');
    const std::vector<Case> cases = ThreadCases();
    const std::vector<Outcome> alone = RunAll(cases, 0);

    constexpr std::size_t kThreads = 4;
    std::vector<std::vector<Outcome>> together(kThreads);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < kThreads; ++t) {
        // Each starts elsewhere in the cases, so that different operations,
        // failing and not, run at the same time.
        threads.emplace_back([&, t] { together[t] = RunAll(cases, t * cases.size() / kThreads); });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }

    int failures = 0;
    for (std::size_t t = 0; t < kThreads; ++t) {
        for (std::size_t i = 0; i < cases.size() && failures < 10; ++i) {
            if (together[t][i] != alone[i]) {
                ++failures;
                ADD_FAILURE() << "thread " << t << ", case " << i << " ("
                              << cases[i].operation->command << "): "
                              << (together[t][i].failure.empty() ? "texts differ"
                                                                 : together[t][i].failure);
            }
        }
    }
    // The cases reach every kind of outcome, so the comparison means something.
    int failed = 0;
    for (const Outcome& outcome : alone) {
        failed += !outcome.failure.empty();
    }
    EXPECT_GT(failed, 0);
    EXPECT_LT(failed, static_cast<int>(alone.size()));
}
