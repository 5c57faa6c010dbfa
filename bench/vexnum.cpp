/*
 * Times Vexnum's add and multiply against a multiply and divide of cpp_int on the same random
 * digits, and reports each as a multiple of that floor.
 */
#include "base/vexnum.h"

#include "benchmarks.h"
#include "measure.h"

#include <benchmark/benchmark.h>
#include <boost/multiprecision/cpp_int.hpp>

#include <random>

namespace qv::bench {
namespace {

using boost::multiprecision::cpp_int;

constexpr int operandCount = 1024, passes = 50, rounds = 21;
constexpr std::int64_t least17Digits = 10'000'000'000'000'000;

template <class Number>
double secondsEach(const std::vector<Number>& operands, auto operation) {
    const double seconds = cpuSecondsOf([&] {
        for (int pass = 0; pass < passes; ++pass) {
            for (int i = 0; i < operandCount; ++i) {
                // The last step of a pass reads operands[operandCount], so the vector must hold
                // one more than operandCount.
                Number result = operation(operands[i], operands[i + 1]);
                benchmark::DoNotOptimize(result);
            }
        }
    });
    return seconds / (passes * operandCount);
}

} // namespace

void vexnumArithmetic() {
    // A fixed seed gives the same operands on every run.
    std::mt19937_64 random(1);
    std::uniform_int_distribution<std::int64_t> anyDigits(least17Digits, 10 * least17Digits - 1);
    std::uniform_int_distribution<int> anyExponent(0, 8);
    std::vector<Vexnum> numbers;
    std::vector<cpp_int> integers;
    for (int i = 0; i <= operandCount; ++i) {
        const std::int64_t digits = anyDigits(random);
        numbers.push_back(Vexnum::ManualFactory(digits, anyExponent(random)));
        integers.emplace_back(digits);
    }

    // Cuts the product, of up to 34 digits, back to 16 or 17.
    const cpp_int cut = 10 * least17Digits;
    Samples floor, sums, products;
    for (int round = 0; round < rounds; ++round) {
        // The spelled-out return type makes cpp_int work out the value here; otherwise the lambda
        // would return an unevaluated expression.
        floor.add(secondsEach(integers,
                              [&](const cpp_int& a, const cpp_int& b) -> cpp_int { return a * b / cut; }));
        sums.add(secondsEach(numbers, std::plus()));
        products.add(secondsEach(numbers, std::multiplies()));
    }
    // A budget of 1 means no slower than the integers.
    reportRatio("Vexnum add, 17 digits", sums.median(), floor.median(), 1);
    reportRatio("Vexnum multiply, 17 digits", products.median(), floor.median(), 1);
}

} // namespace qv::bench
