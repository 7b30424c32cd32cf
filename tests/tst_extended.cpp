// The portable extended arithmetic must give the 80-bit format's results bit for bit.
#include "extended.h"

#include <QTest>

#include <cmath>
#include <random>

using namespace calc;

// Qt's meta-type system has no built-in entry for long double, so this declaration is what lets
// the rounding tests use it as a data column and read it back with QFETCH.
Q_DECLARE_METATYPE(long double)

class TestExtended : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void quotients_data();
    void quotients();
    void sumsAndProducts_data();
    void sumsAndProducts();
    void roundingToDouble_data();
    void roundingToDouble();
    void roundingToInteger_data();
    void roundingToInteger();
    void randomOperations();
};

#if JC_HAVE_NATIVE_EXTENDED
namespace {

// Turns a SoftExtended into the native type without rounding, so both results can be compared
// directly. The significand is a 64-bit whole number whose top bit has weight 2^63, hence the -
// 63. The value 1 is significand 2^63 with exponent 0, and 2^63 * 2^(0 - 63) gives 1. An 80-bit
// long double keeps all 64 bits.
long double exactly(SoftExtended x)
{
    // Zero has no leading one bit to scale by, so it is answered before the exponent is used.
    return x.isZero() ? 0.0L : std::ldexp(static_cast<long double>(x.significand()), x.exponent() - 63);
}

// Goes the other way and needs x to be zero or positive, because a negative value can't be
// converted to an unsigned integer. For 1.5, frexp gives f = 0.75 and e = 1; the significand is
// 0.75 * 2^64 = 2^63 + 2^62, and multiplying by 2^(1 - 64) restores 1.5. It relies on the class's
// own multiplication, so an error there also shows up in the rounding tests.
SoftExtended soft(long double x)
{
    // The significand as a whole number times a power of two: both factors and the product exact.
    int e = 0;
    const long double f = std::frexp(x, &e); // x = f * 2^e, 0.5 <= f < 1
    // f is below 1, so the scaled value stays below 2^64 and fits; with 64 significant bits at
    // most, the cast drops no fraction.
    const auto significand = static_cast<std::uint64_t>(std::ldexp(f, 64));
    return SoftExtended::fromUnsigned(significand) * SoftExtended::fromDouble(std::ldexp(1.0, e - 64));
}

} // namespace
#endif

void TestExtended::initTestCase()
{
#if !JC_HAVE_NATIVE_EXTENDED
    // A skip in initTestCase skips all the test functions. The same #if in their bodies keeps code
    // that uses the native helpers out of such a build.
    QSKIP("this compiler has no 80-bit long double to compare with");
#endif
}

void TestExtended::quotients_data()
{
    QTest::addColumn<int>("numerator");
    QTest::addColumn<int>("denominator");
    // Divisors 1, 2 and 64 give exact quotients, 3 and 7 endless binary fractions that must be
    // rounded, and those above 1000 quotients below one.
    for (const int d : {1, 2, 3, 7, 64, 100, 999, 4999, 5000, 9999, 10000})
        QTest::addRow("1000 / %d", d) << 1000 << d;
    QTest::newRow("large numerator") << 2147483647 << 3;
    QTest::newRow("below one") << 1 << 2147483647;
}

void TestExtended::quotients()
{
#if JC_HAVE_NATIVE_EXTENDED
    QFETCH(int, numerator);
    QFETCH(int, denominator);
    QCOMPARE(exactly(PortableArithmetic::quotient(numerator, denominator)),
             NativeArithmetic::quotient(numerator, denominator));
#endif
}

void TestExtended::sumsAndProducts_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::newRow("defaults") << 47.44 << 10.0;
    // The sum rounds back to 1e10: its last bit is worth 2^-30, and 1e-10 is less than half of
    // that.
    QTest::newRow("far apart") << 1e10 << 1e-10;
    // The operands lie 130 binary places apart, more than a 64-bit or even a 128-bit word can be
    // shifted, and the sum must still be exactly 1.
    QTest::newRow("beyond every bit") << 1.0 << 0x1p-130;
    // 1.75 + 1.5 = 3.25 and 1.75 * 1.5 = 2.625 both reach 2, so the exponent has to go up by one.
    QTest::newRow("carry out of the top") << 1.75 << 1.5;
    QTest::newRow("zero") << 0.0 << 3.25;
    QTest::newRow("same") << 405.73333333333335 << 405.73333333333335;
}

void TestExtended::sumsAndProducts()
{
#if JC_HAVE_NATIVE_EXTENDED
    QFETCH(double, a);
    QFETCH(double, b);
    const long double third = NativeArithmetic::quotient(1, 3);
    const SoftExtended softThird = PortableArithmetic::quotient(1, 3);
    const auto sa = SoftExtended::fromDouble(a), sb = SoftExtended::fromDouble(b);
    // One operand is widened first; otherwise the expected value would be computed as a double and
    // lose bits.
    QCOMPARE(exactly(sa + sb), static_cast<long double>(a) + b);
    // The swapped order checks that the sum doesn't depend on which operand is the larger.
    QCOMPARE(exactly(sb + sa), static_cast<long double>(b) + a);
    QCOMPARE(exactly(sa * sb), static_cast<long double>(a) * b);
    // With a full 64-bit operand the sum and the product need rounding.
    QCOMPARE(exactly(sa + softThird), a + third);
    QCOMPARE(exactly(sa * softThird), a * third);
#endif
}

void TestExtended::roundingToDouble_data()
{
    QTest::addColumn<long double>("value");
    const long double one = 1.0L;
    QTest::newRow("exact double") << one;
    // Doubles just above 1 are 2^-52 apart, so 2^-53 is a tie. Here it falls to the even neighbour
    // 1; in the next row it rises to 1 + 2^-51.
    QTest::newRow("half an ulp, even stays") << one + 0x1p-53L;
    QTest::newRow("half an ulp, odd goes up") << one + 0x1p-52L + 0x1p-53L;
    // 2^-63 is the last bit of the extended format at 1, the smallest amount that can break the
    // tie, upwards here and downwards in the next row.
    QTest::newRow("above half an ulp") << one + 0x1p-53L + 0x1p-63L;
    QTest::newRow("below half an ulp") << one + 0x1p-53L - 0x1p-63L;
    // All 64 bits are set, so rounding to 53 carries through the whole significand and gives 2.
    QTest::newRow("rounds up to the next power") << 2.0L - 0x1p-63L;
    QTest::newRow("a third") << 1.0L / 3;
}

void TestExtended::roundingToDouble()
{
#if JC_HAVE_NATIVE_EXTENDED
    QFETCH(long double, value);
    QCOMPARE(soft(value).toDouble(), static_cast<double>(value));
#endif
}

void TestExtended::roundingToInteger_data()
{
    QTest::addColumn<long double>("value");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("zero") << 0.0L << qint64(0);
    QTest::newRow("below a half") << 0.4999L << qint64(0);
    // Ties go to the even integer: 0.5 to 0, 1.5 to 2, 2.5 to 2.
    QTest::newRow("half to zero") << 0.5L << qint64(0);
    QTest::newRow("just above a half") << 0.5L + 0x1p-60L << qint64(1);
    QTest::newRow("one and a half to two") << 1.5L << qint64(2);
    QTest::newRow("two and a half to two") << 2.5L << qint64(2);
    QTest::newRow("whole") << 574400.0L << qint64(574400);
    QTest::newRow("large half") << 1142100000.5L << qint64(1142100000);
    QTest::newRow("beyond the fraction bits") << 0x1p61L << (qint64(1) << 61);
}

void TestExtended::roundingToInteger()
{
#if JC_HAVE_NATIVE_EXTENDED
    QFETCH(long double, value);
    QFETCH(qint64, expected);
    // Both implementations are held against a literal here, so the native rounding is itself under
    // test and not the reference.
    QCOMPARE(soft(value).roundToInteger(), expected);
    QCOMPARE(NativeArithmetic::roundToInteger(value), expected);
#endif
}

void TestExtended::randomOperations()
{
#if JC_HAVE_NATIVE_EXTENDED
    // The fixed seed repeats the same operands on each run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937_64 random(20261216);
    std::uniform_int_distribution<int> numerator(1, 1 << 30), denominator(1, 1 << 30);
    std::uniform_real_distribution<double> magnitude(-20, 20);
    for (int i = 0; i < 200000; ++i) {
        const int n = numerator(random), d = denominator(random);
        const double x = std::exp2(magnitude(random));
        const long double q = NativeArithmetic::quotient(n, d);
        const SoftExtended sq = PortableArithmetic::quotient(n, d);
        const SoftExtended sx = SoftExtended::fromDouble(x);
        // The != operators demand exact equality. The first difference ends the test and reports
        // its three operands, x with 17 digits, enough to restore the same double.
        if (exactly(sq) != q || exactly(sq + sx) != q + x || exactly(sq * sx) != q * x
            || (sq * sx).toDouble() != static_cast<double>(q * x))
            QFAIL(qPrintable(QStringLiteral("differs for %1 / %2 and %3").arg(n).arg(d).arg(x, 0, 'g', 17)));
    }
#endif
}

QTEST_APPLESS_MAIN(TestExtended)
#include "tst_extended.moc"
