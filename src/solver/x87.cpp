#include "x87.h"

#include "failure.h"

namespace velmora::x87 {

namespace {

// Leaves no flag pending, so the next operation starts clean.
[[noreturn]] void ThrowFault(FailureKind kind, const char* message) {
    ClearFlags();
    throw Failure(kind, message);
}

} // namespace

std::uint16_t ControlWord() {
    std::uint16_t word;
    asm volatile("fnstcw %0" : "=m"(word));
    return word;
}

void SetControlWord(std::uint16_t word) {
    asm volatile("fldcw %0" : : "m"(word));
}

std::uint16_t StatusWord() {
    std::uint16_t status;
    asm volatile("fnstsw %0" : "=a"(status));
    return status;
}

void ClearFlags() {
    asm volatile("fnclex");
}

void Reset() {
    ClearFlags();
    SetControlWord(kControlWord);
}

void ThrowIfFaulted(std::uint16_t status) {
    if (status & kInvalid) {
        ThrowFault(FailureKind::InvalidOperation, "Invalid floating point operation");
    }
    if (status & kZeroDivide) {
        ThrowFault(FailureKind::DivisionByZero, "Floating point division by zero");
    }
    if (status & kOverflow) {
        ThrowFault(FailureKind::Overflow, "Floating point overflow");
    }
}

// In the steps below, "t" is st(0) and "u" st(1). The two-operand forms with
// st(0) as destination are used on purpose: the popping forms are written
// with reversed operands in AT&T syntax for subtraction and division.

long double Add(long double a, long double b) {
    long double r;
    std::uint16_t status;
    asm volatile("fnclex\n\tfadd %%st(1), %%st\n\tfnstsw %1"
                 : "=t"(r), "=a"(status)
                 : "0"(a), "u"(b));
    ThrowIfFaulted(status);
    return r;
}

long double Subtract(long double a, long double b) {
    long double r;
    std::uint16_t status;
    asm volatile("fnclex\n\tfsub %%st(1), %%st\n\tfnstsw %1"
                 : "=t"(r), "=a"(status)
                 : "0"(a), "u"(b));
    ThrowIfFaulted(status);
    return r;
}

long double Multiply(long double a, long double b) {
    long double r;
    std::uint16_t status;
    asm volatile("fnclex\n\tfmul %%st(1), %%st\n\tfnstsw %1"
                 : "=t"(r), "=a"(status)
                 : "0"(a), "u"(b));
    ThrowIfFaulted(status);
    return r;
}

long double Divide(long double a, long double b) {
    long double r;
    std::uint16_t status;
    asm volatile("fnclex\n\tfdiv %%st(1), %%st\n\tfnstsw %1"
                 : "=t"(r), "=a"(status)
                 : "0"(a), "u"(b));
    ThrowIfFaulted(status);
    return r;
}

float StoreSingle(long double value) {
    float stored;
    std::uint16_t status;
    asm volatile("fnclex\n\tfsts %0\n\tfnstsw %1" : "=m"(stored), "=a"(status) : "t"(value));
    ThrowIfFaulted(status);
    return stored;
}

double StoreDouble(long double value) {
    double stored;
    std::uint16_t status;
    asm volatile("fnclex\n\tfstl %0\n\tfnstsw %1" : "=m"(stored), "=a"(status) : "t"(value));
    ThrowIfFaulted(status);
    return stored;
}

long double NaturalLog(long double x) {
    long double r;
    std::uint16_t status;
    // fldln2 pushes ln 2, fxch puts x back on top, fyl2x leaves ln2 × log2(x).
    asm volatile("fnclex\n\tfldln2\n\tfxch %%st(1)\n\tfyl2x\n\tfnstsw %1"
                 : "=t"(r), "=a"(status)
                 : "0"(x)
                 : "st(7)");
    ThrowIfFaulted(status);
    return r;
}

long double Log2e() {
    long double r;
    asm volatile("fldl2e" : "=t"(r));
    return r;
}

long double RoundToInteger(long double x) {
    long double r;
    std::uint16_t status;
    asm volatile("fnclex\n\tfrndint\n\tfnstsw %1" : "=t"(r), "=a"(status) : "0"(x));
    ThrowIfFaulted(status);
    return r;
}

long double TwoToXMinusOne(long double x) {
    long double r;
    std::uint16_t status;
    asm volatile("fnclex\n\tf2xm1\n\tfnstsw %1" : "=t"(r), "=a"(status) : "0"(x));
    ThrowIfFaulted(status);
    return r;
}

long double ScaleByPowerOfTwo(long double x, long double n) {
    long double r;
    std::uint16_t status;
    asm volatile("fnclex\n\tfscale\n\tfnstsw %1" : "=t"(r), "=a"(status) : "0"(x), "u"(n));
    ThrowIfFaulted(status);
    return r;
}

long double ArcTangent(long double y, long double x) {
    long double r;
    std::uint16_t status;
    // fpatan: st(1) = atan(st(1) / st(0)), then pops.
    asm volatile("fnclex\n\tfpatan\n\tfnstsw %1"
                 : "=t"(r), "=a"(status)
                 : "0"(x), "u"(y)
                 : "st(1)");
    ThrowIfFaulted(status);
    return r;
}

long double Sine(long double x) {
    long double r;
    std::uint16_t status;
    asm volatile("fnclex\n\tfsin\n\tfnstsw %1" : "=t"(r), "=a"(status) : "0"(x));
    // C2 set: |x| >= 2^63, the argument was left as it was.
    if (status & kC2) {
        return 0.0L;
    }
    ThrowIfFaulted(status);
    return r;
}

long double Cosine(long double x) {
    long double r;
    std::uint16_t status;
    asm volatile("fnclex\n\tfcos\n\tfnstsw %1" : "=t"(r), "=a"(status) : "0"(x));
    if (status & kC2) {
        return 0.0L;
    }
    ThrowIfFaulted(status);
    return r;
}

} // namespace velmora::x87
